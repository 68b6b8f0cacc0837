// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The placement rule at scale 2 on a screen of 1024 × 768 (512 × 384
// device-independent pixels): every window's frame lies within the screen;
// the main window and Nyní, larger than the screen, open at its top-left
// corner and scroll, so that Konec, Nyní and Nyní's choices can be reached
// and clicked (the rule itself: tests/platform/test_placement_rule.cpp).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

#include "FormFixtures.h"
#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/now/NowWindow.h"
#include "app/place/PlaceDialog.h"
#include "platform/Placement.h"
#include "zones/Cities.h"
#include "zones/TimeZones.h"

namespace {

// The window's frame lies within the screen's available area.
bool FrameOnScreen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!area.contains(frame))
        qWarning() << window.windowTitle() << frame << "is not within" << area;
    return area.contains(frame);
}

// Scrolls `control` into view in its window's scroll area and clicks it.
bool ScrollToAndClick(QWidget& window, QAbstractButton& control)
{
    auto* area = qobject_cast<QScrollArea*>(platform::ScrollingContent(&window));
    if (area == nullptr)
        return false;
    area->ensureWidgetVisible(&control, 0, 0);
    const QRect inWindow(control.mapTo(&window, QPoint(0, 0)), control.size());
    if (!window.rect().contains(inWindow) || !area->viewport()->geometry().contains(inWindow)) {
        qWarning() << control.text() << inWindow << "not shown in" << area->viewport()->geometry();
        return false;
    }
    QTest::mouseClick(&control, Qt::LeftButton);
    return true;
}

}  // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void screenIsSmall();
    void mainWindowScrollsToKonecAndNyni();
    void nowScrollsToItsChoices();
    void placeFitsTheScreen();
};

void TestPlacement::screenIsSmall()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(512, 384));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

void TestPlacement::mainWindowScrollsToKonecAndNyni()
{
    const TestWorld world;
    StartedForm started;
    TForm2& form = *started.form;
    QVERIFY(started.Show(true));
    QVERIFY(FrameOnScreen(form));
    const QRect area = form.screen()->availableGeometry();
    // At the corner (the offscreen screen nudges it in by the frame's width).
    const QPoint fromCorner = form.frameGeometry().topLeft() - area.topLeft();
    const QMargins frame = form.windowHandle()->frameMargins();
    QVERIFY(fromCorner.x() >= 0 && fromCorner.x() <= frame.left() && fromCorner.y() >= 0 &&
            fromCorner.y() <= frame.top());
    QVERIFY(platform::ScrollingContent(&form) != nullptr);
    // Its controls keep their places and sizes within the content.
    QCOMPARE(form.Button10.Widget()->geometry(), QRect(177, 368, 89, 25));
    QCOMPARE(form.Button10.Widget()->parentWidget()->size(), QSize(451, 398));

    auto* now = static_cast<QPushButton*>(form.NowButton.Widget());
    QVERIFY(ScrollToAndClick(form, *now));
    QVERIFY(form.Now().Window().isVisible());
    auto* konec = static_cast<QPushButton*>(form.Button10.Widget());
    QVERIFY(ScrollToAndClick(form, *konec));
    QTRY_VERIFY(!form.isVisible());
}

void TestPlacement::nowScrollsToItsChoices()
{
    ShownNow shown(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    app::NowWindow& window = shown.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(FrameOnScreen(window));
    QVERIFY(platform::ScrollingContent(&window) != nullptr);
    int clicked = 0;
    window.onChangePlace = [&] { ++clicked; };
    QVERIFY(ScrollToAndClick(window, window.ChangePlaceButton()));
    QCOMPARE(clicked, 1);
}

void TestPlacement::placeFitsTheScreen()
{
    const SampleWithoutCities sample;
    PlaceDialog dialog;
    dialog.move(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(FrameOnScreen(dialog));
}

// The screen of 1024 × 768 at scale 2, before the application is made. The
// screen file is named relative to the current folder: Qt splits the
// platform's arguments at every ':', a drive letter's too ("C:/...").
int main(int argc, char** argv)
{
    QTemporaryDir dir(QStringLiteral("placement-screen-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (!dir.isValid() || config.contains(QLatin1Char(':')) || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "test_placement: no screen file %s in the current folder\n", qPrintable(config));
        return 2;
    }
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placement.moc"
