// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The placement rule on the screen the tests have: a window that fits keeps
// its place and size, one partly off the screen moves just onto it, one
// larger than the screen opens at its top-left corner, no larger than the
// screen, its controls where they were in a content that scrolls.

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "platform/Placement.h"

class TestPlacementRule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::InstallPlacement(); }
    void windowThatFitsStays_data();
    void windowThatFitsStays();
    void windowLargerThanTheScreenScrolls();
};

// Where a frame is asked for and where it is placed: a coordinate, or the
// screen's near edge (kLow) or far edge (kHigh) for the frame's size.
constexpr int kLow = -10000;
constexpr int kHigh = 10000;

void TestPlacementRule::windowThatFitsStays_data()
{
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QPoint>("placed");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // clang-format off
    QTest::newRow("within")        << QPoint(147, 68)                << QPoint(147, 68);
    QTest::newRow("at the corner") << area.topLeft()                 << QPoint(kLow, kLow);
    QTest::newRow("off right")     << QPoint(area.right() - 99, 68)  << QPoint(kHigh, 68);
    QTest::newRow("off bottom")    << QPoint(10, area.bottom() - 9)  << QPoint(10, kHigh);
    QTest::newRow("off left, top") << QPoint(-50, -40)               << QPoint(kLow, kLow);
    QTest::newRow("off both far")  << QPoint(area.right(), area.bottom()) << QPoint(kHigh, kHigh);
    // clang-format on
}

void TestPlacementRule::windowThatFitsStays()
{
    QFETCH(QPoint, asked);
    QFETCH(QPoint, placed);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Konec"), &window);
    button->setGeometry(10, 10, 80, 25);
    window.setFixedSize(300, 200);
    window.move(asked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    auto at = [](int wanted, int low, int high) { return wanted == kLow ? low : wanted == kHigh ? high : wanted; };
    const QPoint expected(at(placed.x(), area.left(), area.right() + 1 - frame.width()),
                          at(placed.y(), area.top(), area.bottom() + 1 - frame.height()));
    // The offscreen screen nudges a frame asked for at its very corner in by
    // the frame's width; anywhere else it is where it was asked for.
    const QMargins m = window.windowHandle()->frameMargins();
    QVERIFY2(frame.left() - expected.x() >= 0 && frame.left() - expected.x() <= (placed.x() == kLow ? m.left() : 0),
             qPrintable(QStringLiteral("%1 for %2").arg(frame.left()).arg(expected.x())));
    QVERIFY2(frame.top() - expected.y() >= 0 && frame.top() - expected.y() <= (placed.y() == kLow ? m.top() : 0),
             qPrintable(QStringLiteral("%1 for %2").arg(frame.top()).arg(expected.y())));
    QVERIFY(area.contains(frame));
    QCOMPARE(window.size(), QSize(300, 200));
    QVERIFY(platform::ScrollingContent(&window) == nullptr);
    QCOMPARE(button->parentWidget(), &window);
}

void TestPlacementRule::windowLargerThanTheScreenScrolls()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.move(100, 100);
    window.setFixedSize(area.width() + 100, area.height() + 50);
    auto* first = new QPushButton(QStringLiteral("První"), &window);
    first->setGeometry(5, 5, 80, 25);
    auto* last = new QPushButton(QStringLiteral("Poslední"), &window);
    last->setGeometry(area.width() + 10, area.height() + 10, 80, 25);
    auto* hidden = new QLabel(QStringLiteral("skrytý"), &window);
    hidden->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(area.contains(window.frameGeometry()));
    QCOMPARE(window.frameGeometry().topLeft(), area.topLeft());
    auto* scroll = qobject_cast<QScrollArea*>(platform::ScrollingContent(&window));
    QVERIFY(scroll != nullptr);
    QWidget* content = scroll->widget();
    QCOMPARE(content->size(), QSize(area.width() + 100, area.height() + 50));
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(last), static_cast<QWidget*>(hidden)})
        QCOMPARE(w->parentWidget(), content);
    QCOMPARE(last->geometry(), QRect(area.width() + 10, area.height() + 10, 80, 25));
    QVERIFY(first->isVisible());
    QVERIFY(hidden->isHidden());
    // The last control can be scrolled to.
    scroll->ensureWidgetVisible(last, 0, 0);
    QVERIFY(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
}

QTEST_MAIN(TestPlacementRule)
#include "test_placement_rule.moc"
