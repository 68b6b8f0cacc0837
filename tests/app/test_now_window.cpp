// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Nyní window, its tray icon and its notices at a fixed clock, on the
// sample almanac (Praha) in the zone Europe/Prague, through recording seams.

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <vector>

#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/now/NowSeams.h"
#include "app/place/PlaceDialog.h"
#include "app/views/Symbols.h"
#include "app/window/Unit2.h"
#include "platform/CueOutput.h"
#include "platform/Place.h"
#include "platform/Settings.h"
#include "zones/TimeZones.h"

namespace {

// Stands in for the tray and keeps what it is given. A test sets available before Start and plays
// the user's clicks by calling onCommand itself.
class TrayRecorder : public app::TraySeam {
public:
    bool Available() override { return available; }
    void Show(const QIcon& icon, const QString& toolTip) override
    {
        // Called again with later updates, so toolTips.last() is the current text and an empty
        // list proves that nothing was shown.
        shown = true;
        this->icon = icon;
        toolTips << toolTip;
    }
    // The icon and the texts stay, so a test can still read them after the tray has gone.
    void Hide() override { shown = false; }
    // Title and text are joined by '|' so that one list comparison checks both and their order.
    void Message(const QString& title, const QString& text) override { messages << title + '|' + text; }

    bool available = true;
    bool shown = false;
    QIcon icon;
    QStringList toolTips;
    QStringList messages;
};

class NoticeRecorder : public app::NoticeSeam {
public:
    // Returns true, the answer for a notice that was shown.
    bool Notify(const QString& title, const QString& text) override
    {
        notices << title + '|' + text;
        return true;
    }
    QStringList notices;
};

// The cue output: the bells rung, and whether each came in a stream of its own.
class Bells : public platform::CueOutput {
public:
    void Open(DateStamp) override { ++opened; }
    // Cues other than the bell leave the count as it is.
    void Play(platform::Cue cue, DateStamp) override { played += cue == platform::Cue::Bell ? 1 : 0; }
    void Close() override { ++closed; }
    void SetVolume(int) override {}
    int played = 0;
    int opened = 0;
    int closed = 0;
};

// Saturday 28.3.2026: sunrise 5:47, Tejas from 14:35, Jupiter's day hour 9 from 14:11.
DateStamp At(int hour, int minute, int second = 0)
{
    // The day is fixed and the time varies. Callers carry minutes past 59 into the hour
    // themselves.
    return EncodeDate(2026, 3, 28) + EncodeTime(hour, minute, second, 0);
}

}  // namespace

// Qt Test calls init before and cleanup after each test function and each of its data rows, so a
// test starts with a fresh sample, empty recorders and the clock at 14:37. A test's own
// NowCompanion is a local and is gone before cleanup takes the seams away.
class TestNowWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        sample_.emplace(At(14, 37));
        bells_.emplace();
        // The scoped objects hold on to the recorders, so each recorder is made before the object
        // that puts it to use.
        cueOutput_.emplace(*bells_);
        tray_.emplace();
        notices_.emplace();
        trayInUse_.emplace(*tray_);
        noticesInUse_.emplace(*notices_);
    }
    void cleanup()
    {
        // The scoped objects go first, while their recorders still exist. The recorders themselves
        // stay until the next init replaces them, when nothing refers to them any more.
        cueOutput_.reset();
        noticesInUse_.reset();
        trayInUse_.reset();
        sample_.reset();
    }

    void windowShowsWhatIsInForce();
    void trayShowsTheTattvaAndTheMinutesLeft();
    void noticesAtTheChosenChanges_data();
    void noticesAtTheChosenChanges();
    void updatesAtTheNextMinuteOnlyWhileInUse();
    void noAlmanacGivesTheSentence();
    void withoutATrayNothingIsShown();
    void startWorksOutOnlyWhatIsShown_data();
    void startWorksOutOnlyWhatIsShown();
    void choicesAreRemembered();
    void buttonOpensAndHidesTheWindow();
    void noticesFallBackToTheTray_data();
    void noticesFallBackToTheTray();
    void pictureFollowsADarkPalette();
    void placeIsChangedFromTheWindowAndTheTray();
    void beforeMainInstallsTheSeamsNothingReachesOut();

private:
    // Members are destroyed in reverse order, so the scoped objects have to stand below the
    // recorders they refer to.
    std::optional<SampleInPrague> sample_;
    std::optional<TrayRecorder> tray_;
    std::optional<NoticeRecorder> notices_;
    std::optional<app::ScopedTray> trayInUse_;
    std::optional<app::ScopedNotices> noticesInUse_;
    std::optional<Bells> bells_;
    std::optional<platform::ScopedCueOutput> cueOutput_;
};

void TestNowWindow::windowShowsWhatIsInForce()
{
    app::NowCompanion now(nullptr);
    now.Start();
    now.ShowWindow();
    const app::NowWindow& window = now.Window();
    QCOMPARE(window.TattvaText(), QStringLiteral("Tejas"));
    QCOMPARE(window.TattvaLeftText(), QStringLiteral("zbývá 22 min (14:35–14:59)"));
    QCOMPARE(window.Symbol().Shown(), Tattva::Tejas);
    QCOMPARE(window.Bar().Colour(), app::TattvaColor(Tattva::Tejas));
    // Tejas began at 14:35 and lasts 24 minutes: at 14:37 two are over and 22 are left.
    QCOMPARE(window.Bar().Fraction(), 2.0 / 24);
    QCOMPARE(window.HourText(), QStringLiteral("Jupiter"));
    QCOMPARE(window.HourLeftText(), QStringLiteral("denní hodina 9, zbývá 37 min (14:11–15:14)"));
    // The day view's caption without its underscore.
    QCOMPARE(window.RulerText(), QStringLiteral("Vládce dne 28.3.2026: Sobota, planeta: Saturn, tatva: Akáša"));
    // Two sequences merged by time: the tattvas follow every 24 minutes (14:59, 15:23, 15:47,
    // 16:11), and the planetary hour's change at 15:14 falls between the first two.
    QCOMPARE(window.ChangeTexts(), (QStringList{"14:59 Prithivi", "15:14 Mars (denní hodina 10)", "15:23 Apas",
                                                "15:47 Akaša", "16:11 Wayu"}));
    QCOMPARE(window.PlaceText(), QStringLiteral("Praha · almanach 2024"));
    QCOMPARE(window.FailureText(), QString());
    // The picture: from the sunrise 5:47, now 530 minutes in, sunset at 18:28.
    const rows::TableDay& day = window.Picture().Day();
    QCOMPARE(day.ClockText(0), QStringLiteral("5:47"));
    // Both times in minutes of the day: 877 - 347 = 530. A failed comparison leaves the test here,
    // so now can be dereferenced below.
    QCOMPARE(day.now, std::optional<int>(14 * 60 + 37 - (5 * 60 + 47)));
    QCOMPARE(day.ClockText(day.sunset), QStringLiteral("18:28"));
    QCOMPARE(day.TattvaAt(*day.now)->tattva, Tattva::Tejas);
    // The clocks go forward in this table's night.
    QVERIFY(day.clockChangeAt.has_value());
    // Positive when the clocks go forward, in minutes.
    QCOMPARE(day.clockShift, 60);

    // A minute later the window follows.
    sample_->clock.now = At(14, 38);
    // The test calls Update itself instead of waiting for the timer; moving the sample's clock
    // alone changes nothing on the window.
    now.Update();
    QCOMPARE(window.TattvaLeftText(), QStringLiteral("zbývá 21 min (14:35–14:59)"));
    QCOMPARE(window.Bar().Fraction(), 3.0 / 24);
}

void TestNowWindow::trayShowsTheTattvaAndTheMinutesLeft()
{
    app::NowCompanion now(nullptr);
    now.Start();
    // The window has not been opened: with the default settings Start alone puts the icon up.
    QVERIFY(tray_->shown);
    QCOMPARE(tray_->toolTips.last(),
             QStringLiteral("Tatva Tejas, zbývá 22 min\nJupiter, denní hodina 9, zbývá 37 min"));
    const QImage icon = tray_->icon.pixmap(QSize(32, 32)).toImage();
    // The middle column, a little below the centre of the 32 by 32 picture: a point that the Tejas
    // symbol has to cover.
    QCOMPARE(icon.pixelColor(16, 20), app::TattvaColor(Tattva::Tejas));
    // A click shows the window, another hides it.
    tray_->onCommand(app::TrayCommand::ToggleNow);
    QVERIFY(now.Window().isVisible());
    tray_->onCommand(app::TrayCommand::ToggleNow);
    QVERIFY(!now.Window().isVisible());
}

void TestNowWindow::noticesAtTheChosenChanges_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QStringList>("notices");
    // The clock steps minute by minute from 14:57 to 15:15: Prithivi begins at
    // 14:59, Mars's hour at 15:14.
    const QString tattva = QStringLiteral("Nyní: Prithivi|Tatva Prithivi do 15:23");
    // Daylight from 5:47 to 18:28 is 761 minutes, a twelfth of it about 63, so the hour that
    // begins at 15:14 ends at 16:17.
    const QString hour = QStringLiteral("Nyní: Mars|Mars, denní hodina 10 do 16:17");
    // The sound is on here to show that it rings nothing by itself: without a notice there is no
    // bell.
    QTest::newRow("off") << 0 << true << QStringList{};
    QTest::newRow("tattva") << 1 << false << QStringList{tattva};
    QTest::newRow("hour") << 2 << false << QStringList{hour};
    // In the order of the clock: the tattva changes at 14:59, the hour at 15:14.
    QTest::newRow("both, with sound") << 3 << true << QStringList{tattva, hour};
}

void TestNowWindow::noticesAtTheChosenChanges()
{
    QFETCH(int, choice);
    QFETCH(bool, sound);
    QFETCH(QStringList, notices);
    // Stored before the companion is made, so that it starts with these choices.
    platform::AppSettings().Set(platform::settings::kNowNotices, choice);
    platform::AppSettings().Set(platform::settings::kNowSound, sound);
    sample_->clock.now = At(14, 57);
    app::NowCompanion now(nullptr);
    // What is already in force at 14:57 gives no notice; the expected lists hold just the later
    // changes.
    now.Start();
    for (int minute = 58; minute < 76; ++minute) {
        // Minutes run on past the hour: 75 gives 14 + 1 and 15, so the last step is 15:15, one
        // minute after the hour's change.
        sample_->clock.now = At(14 + minute / 60, minute % 60);
        now.Update();
    }
    QCOMPARE(notices_->notices, notices);
    // The list's size is a qsizetype, and QCOMPARE wants both sides of one type, hence the int.
    QCOMPARE(bells_->played, sound ? int(notices.size()) : 0);
    // No exercise runs: each bell in a stream of its own, closed after it.
    QCOMPARE(bells_->opened, bells_->played);
    // A stream left open after its bell would leave this count behind the other two.
    QCOMPARE(bells_->closed, bells_->played);
}

void TestNowWindow::updatesAtTheNextMinuteOnlyWhileInUse()
{
    // With the tray off, the notices off by default and the window closed, nobody uses the answer.
    platform::AppSettings().Set(platform::settings::kNowTray, false);
    sample_->clock.now = At(14, 37, 30);
    app::NowCompanion now(nullptr);
    now.Start();
    // Nothing shows the answer: no timer at all.
    QCOMPARE(now.MsUntilNextUpdate(), -1);
    now.ShowWindow();
    // From 14:37:30 to the next minute are 30000 ms; the 20 ms more put the update just past the
    // boundary, inside the new minute.
    QCOMPARE(now.MsUntilNextUpdate(), 30000 + 20);
    now.Window().hide();
    // Hiding the window directly, without a call to the companion, has to stop the timer too.
    QCOMPARE(now.MsUntilNextUpdate(), -1);
}

void TestNowWindow::noAlmanacGivesTheSentence()
{
    // Taken away before the companion starts, so even the first answer fails. The check also
    // proves that the file was there.
    QVERIFY(QFile::remove(sample_->scratch.driveC() + QStringLiteral("/dech/s.dat")));
    platform::AppSettings().Set(platform::settings::kNowNotices, 3);
    app::NowCompanion now(nullptr);
    now.Start();
    now.ShowWindow();
    const QString sentence =
        QStringLiteral("Almanach nelze přečíst: ") + sample_->scratch.driveC() + QStringLiteral("/dech/s.dat");
    // The place stays readable under the failure, after an empty line, so the user still sees
    // which place is set.
    QCOMPARE(now.Window().FailureText(), sentence + QStringLiteral("\n\nPraha · almanach 2024"));
    QCOMPARE(tray_->toolTips.last(), QStringLiteral("Ombrava\n") + sentence);
    // Prithivi begins at 14:59 and both kinds of notice are on, so a notice would be due here if
    // there were an answer.
    sample_->clock.now = At(14, 59);
    now.Update();
    // No box and no notice, however often it is asked.
    QVERIFY(sample_->world.dialogs.messages.empty());
    QVERIFY(notices_->notices.isEmpty());
}

void TestNowWindow::withoutATrayNothingIsShown()
{
    tray_->available = false;
    // One line at start, none with the updates.
    QTest::ignoreMessage(QtWarningMsg, "Ombrava: není oblast oznámení, ikona Nyní se nezobrazí.");
    app::NowCompanion now(nullptr);
    now.Start();
    for (int minute = 38; minute < 41; ++minute) {
        sample_->clock.now = At(14, minute);
        now.Update();
    }
    QVERIFY(!tray_->shown);
    QVERIFY(tray_->toolTips.isEmpty());
    QCOMPARE(now.MsUntilNextUpdate(), -1);
}

void TestNowWindow::startWorksOutOnlyWhatIsShown_data()
{
    // The answered column stands for two things checked together: that Start worked out an answer
    // and that a timer runs for the next minute.
    QTest::addColumn<bool>("tray");
    QTest::addColumn<int>("notices");
    QTest::addColumn<bool>("answered");
    QTest::newRow("the tray shows it") << true << int(app::NoticeChoice::Off) << true;
    QTest::newRow("nothing shows it") << false << int(app::NoticeChoice::Off) << false;
    QTest::newRow("the notices need the first answer") << false << int(app::NoticeChoice::Hour) << true;
}

// The window is made when it first opens; at start the answer is worked out
// only for the tray or the notices.
void TestNowWindow::startWorksOutOnlyWhatIsShown()
{
    QFETCH(bool, tray);
    QFETCH(int, notices);
    QFETCH(bool, answered);
    tray_->available = tray;
    if (!tray)
        QTest::ignoreMessage(QtWarningMsg, "Ombrava: není oblast oznámení, ikona Nyní se nezobrazí.");
    platform::AppSettings().Set(platform::settings::kNowNotices, notices);
    // Other top-level widgets give a null cast and are not counted. The test compares with the
    // count taken before, so windows that exist already do not matter.
    const auto nowWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += dynamic_cast<app::NowWindow*>(widget) ? 1 : 0;
        return count;
    };
    const int before = nowWindows();
    app::NowCompanion now(nullptr);
    now.Start();
    // Counted before any call of Window(), because that call gives a window even when none has
    // been opened.
    QCOMPARE(nowWindows(), before);
    QCOMPARE(now.Answer().has_value(), answered);
    QCOMPARE(tray_->shown, tray);
    QCOMPARE(now.MsUntilNextUpdate() >= 0, answered);
    // Opening the window makes it and shows the answer of the minute.
    now.ShowWindow();
    QCOMPARE(nowWindows(), before + 1);
    QVERIFY(now.Answer().has_value());
    QCOMPARE(now.Window().TattvaText(), QStringLiteral("Tejas"));
}

void TestNowWindow::choicesAreRemembered()
{
    {
        // The scope ends the first companion before the second is made, so the second can know the
        // choices just from the settings.
        app::NowCompanion now(nullptr);
        now.Start();
        app::NowWindow::Choices choices = now.Window().CurrentChoices();
        // The defaults give the program as it was: no notices, no sound, not at start.
        QCOMPARE(int(choices.notices), 0);
        QVERIFY(!choices.sound && !choices.openAtStart && choices.tray);
        choices.notices = app::NoticeChoice::Hour;
        choices.openAtStart = true;
        choices.tray = false;
        // Called as the window does when the user changes a choice. It takes effect at once,
        // without an Update: the icon goes.
        now.Window().onChoices(choices);
        QVERIFY(!tray_->shown);
    }
    app::NowCompanion again(nullptr);
    again.Start();
    // No ShowWindow here: the stored choice to open at start did it.
    QVERIFY(again.Window().isVisible());
    QCOMPARE(int(again.Window().CurrentChoices().notices), int(app::NoticeChoice::Hour));
    QVERIFY(!again.Window().CurrentChoices().tray);
}

void TestNowWindow::buttonOpensAndHidesTheWindow()
{
    const std::unique_ptr<TForm2> form = TForm2::Create();
    QCOMPARE(form->NowButton.Widget()->geometry(), QRect(352, 368, 89, 25));
    QCOMPARE(qobject_cast<QPushButton*>(form->NowButton.Widget())->text(), QStringLiteral("&Nyní"));
    QCOMPARE(form->NowButton.Widget()->size(), form->Button10.Widget()->size());
    // Last in the tab order: after Konec, and back to the start after it.
    QCOMPARE(form->Button10.Widget()->nextInFocusChain(), form->NowButton.Widget());
    // The form owns a companion of its own, whose window stays hidden at start because opening at
    // start is off by default.
    QVERIFY(!form->Now().Window().isVisible());
    QTest::mouseClick(form->NowButton.Widget(), Qt::LeftButton);
    QVERIFY(form->Now().Window().isVisible());
    QCOMPARE(form->Now().Window().TattvaText(), QStringLiteral("Tejas"));
    QTest::mouseClick(form->NowButton.Widget(), Qt::LeftButton);
    QVERIFY(!form->Now().Window().isVisible());
}

void TestNowWindow::noticesFallBackToTheTray_data()
{
    // The service column is what the desktop service answers; shown is what Notify has to return
    // for it.
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("trayMessages");
    // clang-format off
    QTest::newRow("desktop service")   << true  << true  << true  << QStringList{};
    QTest::newRow("tray's message")    << false << true  << true  << QStringList{"Nyní: Wayu|Tatva Wayu do 7:53"};
    QTest::newRow("neither")           << false << false << false << QStringList{};
    // clang-format on
}

void TestNowWindow::noticesFallBackToTheTray()
{
    QFETCH(bool, service);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, shown);
    QFETCH(QStringList, trayMessages);
    tray_->available = trayAvailable;
    QStringList sent;
    // The service is asked first, and its answer decides whether the tray is tried.
    app::FallbackNotices notices(
        [&](const QString& title, const QString& text) {
            sent << title + '|' + text;
            return service;
        },
        *tray_);
    QCOMPARE(notices.Notify(QStringLiteral("Nyní: Wayu"), QStringLiteral("Tatva Wayu do 7:53")), shown);
    // Asked exactly once in every row, also when it refuses.
    QCOMPARE(sent, QStringList{"Nyní: Wayu|Tatva Wayu do 7:53"});
    QCOMPARE(tray_->messages, trayMessages);
}

// The window's own parts take the system's colours: a dark palette gives a
// dark picture, with the tattva colours unchanged.
void TestNowWindow::pictureFollowsADarkPalette()
{
    app::NowCompanion now(nullptr);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    now.Window().setPalette(dark);
    now.Start();
    now.ShowWindow();
    // Gives the window the size its layout asks for; the pixel positions below need the picture at
    // its full height.
    now.Window().adjustSize();
    app::DayPicture* const picture = &now.Window().Picture();
    QVERIFY(picture->height() >= picture->minimumSizeHint().height());
    const QImage image = picture->grab().toImage();
    // A point in the margin, outside the drawing, where the window's own colour shows.
    QCOMPARE(image.pixelColor(1, 1), QColor(30, 30, 30));
    // The picture keeps 6 pixels free on each side, so the day's length spreads over the width
    // less 12. Eight minutes are added to get clear of the present minute: 530 + 8 is 14:45, still
    // in Tejas, which ends at 14:59.
    const int x = int(6 + (*picture->Day().now + 8) * (picture->width() - 12.0) / picture->Day().length);
    // The height of a line of text plus 6 and 14 pixels has to land in the tattvas' band. This
    // follows the picture's layout, so a change of its margins needs a change here.
    QCOMPARE(image.pixelColor(x, picture->fontMetrics().height() + 6 + 14), app::TattvaColor(Tattva::Tejas));
}

// "Změnit místo…" and the tray's "Místo…" open the place dialog; a place
// installed there shows in the open window at once.
void TestNowWindow::placeIsChangedFromTheWindowAndTheTray()
{
    std::vector<QWidget*> openedOver;
    // The opener replaces the place dialog and notes the parent it is given. The vector is
    // declared first, so it outlives the lambda that refers to it.
    const app::ScopedPlaceOpener opener([&openedOver](QWidget* parent) { openedOver.push_back(parent); });
    app::NowCompanion now(nullptr);
    now.Start();
    now.ShowWindow();
    QCOMPARE(now.Window().ChangePlaceButton().text(), QStringLiteral("Změnit &místo…"));
    QVERIFY(!now.Window().ChangePlaceButton().accessibleName().isEmpty());
    now.Window().ChangePlaceButton().click();
    tray_->onCommand(app::TrayCommand::ChangePlace);
    // The tray's command also opens the dialog over the Nyní window, not without a parent.
    QCOMPARE(openedOver, (std::vector<QWidget*>{&now.Window(), &now.Window()}));

    // Stored before the signal goes out: placeChanged carries no data, so the new place has to be
    // there already when the window looks it up.
    platform::RememberPlace({QStringLiteral("Brno"), 49.195, 16.608, QStringLiteral("Europe/Prague"), 2026, true});
    emit CurrentPlaceEvents().placeChanged();
    QCOMPARE(now.Window().PlaceText(), QStringLiteral("Brno · almanach 2026"));
}

// Before main installs the real tray, notices and place dialog, Nyní works
// on its own: no tray (one line, as on a desktop without one), the notices
// dropped, and "Změnit místo…" opens no window.
void TestNowWindow::beforeMainInstallsTheSeamsNothingReachesOut()
{
    // Takes the recorders out of use but keeps them, so they can show below that nothing reached
    // them. The resets in cleanup then find empty optionals and do nothing.
    noticesInUse_.reset();
    trayInUse_.reset();
    platform::AppSettings().Set(platform::settings::kNowNotices, int(app::NoticeChoice::Both));
    QTest::ignoreMessage(QtWarningMsg, "Ombrava: není oblast oznámení, ikona Nyní se nezobrazí.");
    app::NowCompanion now(nullptr);
    now.Start();
    now.ShowWindow();
    // Counted with the Nyní window already open, so a difference can come just from what the
    // button opens.
    const qsizetype windows = QApplication::topLevelWidgets().size();

    now.Window().ChangePlaceButton().click();
    sample_->clock.now = At(15, 30);  // past the planetary hour and the tattva
    now.Update();

    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(notices_->notices.isEmpty());
    QVERIFY(!tray_->shown);
    QVERIFY(sample_->world.dialogs.messages.empty());
}

// The main made here creates the application object that the widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestNowWindow)
#include "test_now_window.moc"
