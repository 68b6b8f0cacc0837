// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The watch of a start measured as a user sees it: the window is closed by
// the event loop right after its first paint, not before it and not in the
// middle of the painting, and only once.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "platform/FirstPaint.h"

namespace {

// A window that counts what reaches it.
class CountingWindow : public QWidget {
public:
    int paints = 0;
    int closes = 0;
    bool shownWhilePainting = false;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        ++paints;
        shownWhilePainting = isVisible();
    }
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// Holds back the paint events of a window until opened.
class PaintGate : public QObject {
public:
    explicit PaintGate(QWidget& window) { window.installEventFilter(this); }
    bool open = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return (event->type() == QEvent::Paint && !open) || QObject::eventFilter(watched, event);
    }
};

// A paint as the window system's expose brings it.
void Paint(QWidget& window)
{
    QPaintEvent paint(window.rect());
    QCoreApplication::sendEvent(&window, &paint);
}

}  // namespace

class TestFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void closesAfterTheFirstPaintOnly();
    void hiddenWindowStaysOpenUntilPainted();
};

void TestFirstPaint::closesAfterTheFirstPaintOnly()
{
    CountingWindow window;
    window.resize(200, 100);
    platform::CloseAfterFirstPaint(window);
    // Installed after the watch, so it sees the paints first: none gets through.
    PaintGate gate(window);
    window.show();
    // The event loop has run, but nothing was painted: the window stays open.
    QCoreApplication::processEvents();
    QCOMPARE(window.paints, 0);
    QCOMPARE(window.closes, 0);
    QVERIFY(window.isVisible());
    // Painted: the painting ends with the window open, the queue then closes it.
    gate.open = true;
    Paint(window);
    QCOMPARE(window.paints, 1);
    QVERIFY(window.shownWhilePainting);
    QVERIFY(window.isVisible());
    QCOMPARE(window.closes, 0);
    QCoreApplication::processEvents();
    QCOMPARE(window.closes, 1);
    QVERIFY(!window.isVisible());

    // The watch has ended: shown and painted again, the window stays open.
    window.show();
    Paint(window);
    QCoreApplication::processEvents();
    QCOMPARE(window.closes, 1);
    QVERIFY(window.isVisible());
}

void TestFirstPaint::hiddenWindowStaysOpenUntilPainted()
{
    CountingWindow window;
    window.resize(200, 100);
    platform::CloseAfterFirstPaint(window);
    // A paint sent while the window is hidden is not its first paint on the screen.
    Paint(window);
    QCoreApplication::processEvents();
    QCOMPARE(window.closes, 0);
    // Shown, the window system exposes it, it is painted and then closed.
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(window.closes, 1, 10000);
    QVERIFY(window.paints >= 2);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestFirstPaint)
#include "test_first_paint.moc"
