// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: start-up, page switching, closing.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <optional>

#include "FormFixtures.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"

using platform::ssAlt;
using platform::ssCtrl;
using platform::ssShift;

// The tests drive the real form through clicks, keys and direct calls to its handlers, then read
// both its controls and the program's global state, such as Closing or PhaseName. Since that state
// outlives a form, init() has to renew it. Tests that need the whole start-up use StartedForm or
// TForm2::Create(); those about layout or a single handler construct TForm2 directly.
class TestShell : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace() destroys the world of the previous test before it builds the new one, so no
        // cleanup() is needed.
        world_.emplace();
        // Drops a handler left by an earlier test; otherwise the check that a failed start-up
        // installs none could see the old one.
        platform::SetIdleHandler({});
    }

    // clang-format off
    void startUpFillsDateFields_data()
    {
        // The columns are fetched by name in the test, so these names and types must match its
        // QFETCH lines.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("yearText");
        QTest::newRow("14.12.2024") << 2024 << 12 << 14 << "14.12." << "2024";
        // Day and month are written without leading zeros: "1.3.", not "01.03.".
        QTest::newRow("1.3.2025") << 2025 << 3 << 1 << "1.3." << "2025";
    }
    // clang-format on

    void startUpFillsDateFields()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, key);
        QFETCH(QString, yearText);
        // The clock must be replaced before the form is started, because start-up reads the date
        // fields' values and PhaseStart from it.
        ClockOverride clock(EncodeDate(year, month, day) + EncodeTime(9, 5, 3, 0));
        StartedForm started;
        std::unique_ptr<TForm2>& form = started.form;
        const DialogRecorder& dialogs = started.dialogs;

        QCOMPARE(QString::fromStdString(form->Edit1.Text()), key);
        QCOMPARE(QString::fromStdString(form->Edit2.Text()), yearText);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Tatvy"));
        QCOMPARE(form->TabSet1.TabIndex(), 1);
        QVERIFY(dialogs.errors.empty());
        // Both limits are set after the bitmaps are loaded;
        // missingBitmapStopsStartUpButWindowOpens finds them still 0.
        QCOMPARE(BreathLimit, 7);
        QCOMPARE(HoldLimit, 7);
        // LeapYear stays off in the row for 2024 too: start-up does not tick it by itself for a
        // leap year.
        QVERIFY(!Running && !Paused && !Closing && !LeapYear);
        QVERIFY(PhaseName.empty());
        QCOMPARE(PhaseStart, clock.now);
        // Filling the date fields sets this flag, so a complete start-up has to clear it again
        // afterwards.
        QVERIFY(!DateEdited);
        QVERIFY(platform::HasIdleHandler());
        // A reference into the form, so the checks after FormDestroy see the same pointers once
        // they are freed. The form itself must stay alive until then.
        const DigitImages& images = form->Digits();
        for (const auto& bitmap : images.DigitBitmaps)
            QVERIFY(bitmap && !bitmap->Empty());
        QVERIFY(images.SegmentBlank && images.SegmentCell);
        // Image1 holds the empty cell from the start.
        QCOMPARE(form->Image1.Picture(), images.SegmentBlank->Image());

        form->FormDestroy(form.get());  // frees the bitmaps, as closing the window does
        QVERIFY(!images.SegmentBlank && !images.SegmentCell);
        for (const auto& bitmap : images.DigitBitmaps)
            QVERIFY(!bitmap);
    }

    void missingBitmapStopsStartUpButWindowOpens()
    {
        ClockOverride clock(EncodeDate(2024, 12, 14));
        bool removed = false;
        // The function gets the scratch folder before the form is started, so the file is already
        // gone when the bitmaps are loaded. `removed` guards against a wrong name, with which the
        // test would prove nothing.
        StartedForm started([&removed](ScratchDir& dir) { removed = QFile::remove(dir.file("5.bmp")); });
        QVERIFY(removed);
        std::unique_ptr<TForm2>& form = started.form;
        const DialogRecorder& dialogs = started.dialogs;

        const std::vector<std::string> expected = {"Cannot open file 5.bmp."};
        // Exactly one message: loading stops at the first failure and does not go on to report
        // other files.
        QCOMPARE(dialogs.errors, expected);
        // The digits are loaded in the order 1 to 9, then 0, and the array is indexed by the
        // digit. With 5.bmp missing, 1 to 4 are filled; the rest exist as objects but stay empty.
        for (int d = 1; d <= 4; ++d)
            QVERIFY(!form->Digits().DigitBitmaps[static_cast<std::size_t>(d)]->Empty());
        for (int d : {5, 6, 7, 8, 9, 0})
            QVERIFY(form->Digits().DigitBitmaps[static_cast<std::size_t>(d)]->Empty());
        // The steps after the bitmaps did not run.
        QCOMPARE(BreathLimit, 0);
        QCOMPARE(HoldLimit, 0);
        QVERIFY(!platform::HasIdleHandler());
        QVERIFY(DateEdited);  // set by filling the date fields, never cleared
        // The date fields were filled before the bitmaps.
        QCOMPARE(form->Edit1.Text(), std::string("14.12."));
        // The failure ends start-up, not the program: the window can still be shown.
        QVERIFY(started.Show());
        form.reset();  // frees only what was created
    }

    void ctrlTabSwitchesPagesFromDechButtons()
    {
        StartedForm started;
        QVERIFY(started.Show(true));
        const std::unique_ptr<TForm2>& form = started.form;
        const DialogRecorder& dialogs = started.dialogs;

        // Tab 0 is "Dech" and tab 1 is "Tatvy"; the notebook's page and the tab index must move
        // together.
        form->TabSet1.UserSelect(0);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Dech"));
        form->Button1.SetFocus();
        QTest::keyClick(form->Button1.Widget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Tatvy"));
        QCOMPARE(form->TabSet1.TabIndex(), 1);
        // The switch also moves the focus to a button of the new page, from which the next
        // Ctrl+Tab leads back.
        QVERIFY(form->Button10.Focused());
        QTest::keyClick(form->Button10.Widget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Dech"));
        QCOMPARE(form->TabSet1.TabIndex(), 0);

        // Ctrl+Shift+Tab and plain Tab do not switch.
        form->Button5.SetFocus();
        // Qt reports Tab with Shift as Key_Backtab, so that is the key to send here.
        QTest::keyClick(form->Button5.Widget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Dech"));
        // Plain Tab may move the focus, but the page must stay.
        QTest::keyClick(form->Button5.Widget(), Qt::Key_Tab);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Dech"));

        // Ctrl+Tab in Edit1 does nothing.
        form->TabSet1.UserSelect(1);
        form->Edit1.SetFocus();
        QTest::keyClick(form->Edit1.Widget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Tatvy"));
        QVERIFY(form->Edit1.Focused());
        QVERIFY(dialogs.errors.empty());
    }

    void keyDownRulesOfButton10KeyDown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<unsigned>("shift");
        QTest::addColumn<bool>("switches");
        // The modifiers are a set of bits, and only Ctrl alone switches. Each further bit, be it
        // Shift, Alt or a mouse button, makes the handler ignore the key.
        QTest::newRow("ctrl+tab") << 9 << unsigned(ssCtrl) << true;
        QTest::newRow("tab") << 9 << 0u << false;
        QTest::newRow("ctrl+shift+tab") << 9 << unsigned(ssCtrl | ssShift) << false;
        QTest::newRow("ctrl+alt+tab") << 9 << unsigned(ssCtrl | ssAlt) << false;
        QTest::newRow("ctrl+tab+mouse") << 9 << unsigned(ssCtrl | platform::ssLeft) << false;
        QTest::newRow("ctrl+enter") << 13 << unsigned(ssCtrl) << false;
    }

    void keyDownRulesOfButton10KeyDown()
    {
        QFETCH(int, key);
        QFETCH(unsigned, shift);
        QFETCH(bool, switches);
        // Without start-up the form already stands on "Tatvy", tab 1, which is what the rows that
        // do not switch expect.
        TForm2 form;
        // A variable of its own, so that a change made by the handler to the key code would show
        // in the check below.
        std::uint16_t code = static_cast<std::uint16_t>(key);
        form.Button10KeyDown(nullptr, code, shift);
        QCOMPARE(code, static_cast<std::uint16_t>(key));  // never changed
        QCOMPARE(form.Notebook1.ActivePage(), std::string(switches ? "Dech" : "Tatvy"));
        QCOMPARE(form.TabSet1.TabIndex(), switches ? 0 : 1);
    }

    void altAcceleratorsSelectTabs()
    {
        StartedForm started;
        QVERIFY(started.Show(true));
        const std::unique_ptr<TForm2>& form = started.form;
        // The key goes to the form, not to a tab or button, so the accelerator must work wherever
        // the focus is.
        QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Dech"));
        QCOMPARE(form->TabSet1.TabIndex(), 0);
        QTest::keyClick(form.get(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(form->Notebook1.ActivePage(), std::string("Tatvy"));
        QCOMPARE(form->TabSet1.TabIndex(), 1);
    }

    void konecEndsTheProgramAndStopsTheIdleHandler()
    {
        StartedForm started;
        QVERIFY(started.Show());
        const std::unique_ptr<TForm2>& form = started.form;
        // The end is asked for from the "Dech" page after a click on Button1, so that the idle
        // handler has state it could still change.
        form->TabSet1.UserSelect(0);
        form->Button1.Click();
        form->Button10.Click();
        QVERIFY(Closing);
        QVERIFY(!form->isVisible());
        // Copies taken after closing. One more idle pass must leave both globals as they are and
        // report that it is done, or the program would keep working behind a closed window.
        const std::string phase = PhaseName;
        const DateStamp tick = TickTime;
        platform::RunIdleOnce();
        QVERIFY(platform::IdleDone());
        QCOMPARE(PhaseName, phase);
        QCOMPARE(TickTime, tick);
    }

    // The window opens with the focus in Edit1, and the first Enter there
    // analyses the day and shows its table, where it would press "Konec".
    void focusStartsInTheDayKeyAndEnterAnalyses()
    {
        ScratchDir dir;
        // Start-up loads its bitmaps from the scratch folder, so the data must be there before
        // Create().
        dir.copyData();
        DialogRecorder dialogs;
        ClockOverride clock(EncodeDate(2024, 12, 14) + EncodeTime(9, 5, 3, 0));
        auto form = TForm2::Create();
        form->show();
        // Keyboard focus is given only to an active window, so the check of the focus widget has
        // to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Edit1.Widget());

        // Sent to whichever widget has the focus, as a real key press would be, and not straight
        // to Edit1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QVERIFY(form->isVisible());
        QVERIFY(!Closing);
        QVERIFY(form->Memo1.Visible());
        // The file name is the day key without its dots: "14.12." becomes 1412.txt.
        QCOMPARE(DayFileName, std::string("1412.txt"));
        QVERIFY(QFile::exists(dir.file(QStringLiteral("1412.txt"))));
        QVERIFY(dialogs.messages.empty() && dialogs.errors.empty());
    }

    // The preset buttons' captions and hints, as written on the page.
    // clang-format off
    void presetButtonsNameTheirRhythm_data()
    {
        // The index is the place in the test's array of buttons, so Button5 is 0 and Button9 is 4.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        // The caption gives the seconds of inhale, hold and exhale in that order, and the hint
        // must repeat the same three numbers.
        QTest::newRow("Button5") << 0 << "8x8x8" << "Základní cvik - 8 s nádech, 8 s zádrž a 8 s výdech";
        QTest::newRow("Button6") << 1 << "10x10x10" << "Pokročilý cvik - 10 s nádech, 10 s zádrž a 10 s výdech";
        QTest::newRow("Button7") << 2 << "15x10x15" << "Pokročilý cvik - 15 s nádech, 10 s zádrž a 15 s výdech";
        QTest::newRow("Button8") << 3 << "20x10x20" << "Pokročilý cvik - 20 s nádech, 10 s zádrž a 20 s výdech";
        QTest::newRow("Button9") << 4 << "26x8x26" << "Pokročilý cvik - 26 s nádech, 8 s zádrž a 26 s výdech";
    }
    // clang-format on

    void presetButtonsNameTheirRhythm()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        TForm2 form;
        const std::array<platform::Button*, 5> buttons = {&form.Button5, &form.Button6, &form.Button7, &form.Button8,
                                                          &form.Button9};
        const platform::Button& button = *buttons[static_cast<std::size_t>(index)];
        // Captions are held in the program's own encoding and need ToUtf8 before the comparison;
        // the tooltip is already a QString.
        QCOMPARE(QString::fromStdString(ToUtf8(button.Caption())), caption);
        QCOMPARE(button.Widget()->toolTip(), hint);
    }

    void layoutHasTheDesignedGeometryAndTexts()
    {
        TForm2 form;
        QCOMPARE(form.size(), QSize(451, 398));
        QCOMPARE(form.windowTitle(), QStringLiteral("Ombrava"));
        QCOMPARE(form.Edit1.Widget()->geometry(), QRect(114, 281, 47, 24));
        // Six characters just fit the longest day key, such as "14.12.", and four fit the year.
        QCOMPARE(static_cast<QLineEdit*>(form.Edit1.Widget())->maxLength(), 6);
        QCOMPARE(static_cast<QLineEdit*>(form.Edit2.Widget())->maxLength(), 4);
        // The twelfth place in a column with a step of 17: 41 + 11 * 17 = 228.
        QCOMPARE(form.Button21.Widget()->geometry(), QRect(409, 41 + 11 * 17, 27, 18));
        QCOMPARE(form.Button21.Caption(), std::string("XII."));
        QCOMPARE(form.Label1.Caption(), std::string("Label1"));
        QVERIFY(!form.Memo1.Visible());
        QVERIFY(!form.Gauge3.Visible());
        QCOMPARE(form.Label5.FocusControl(), &form.Edit1);
        QCOMPARE(form.Label13.FocusControl(), &form.Edit3);
        QCOMPARE(form.Label14.FocusControl(), &form.Edit4);
        // The colon pictures: blue, with a yellow rim around a red centre.
        const QImage& colon = form.Image14.Picture();
        QCOMPARE(colon.size(), QSize(4, 28));
        // Rows run from 0 to 27, and the picture is the same from above and below: the dots cover
        // rows 5 to 22 at their outer edges, with blue at 4 and 23. Red at 6 mirrors red at 21, as
        // 6 + 21 = 27.
        QCOMPARE(colon.pixelColor(0, 4), QColor(0, 0, 255));
        QCOMPARE(colon.pixelColor(0, 5), QColor(255, 255, 0));
        QCOMPARE(colon.pixelColor(1, 6), QColor(255, 0, 0));
        QCOMPARE(colon.pixelColor(2, 21), QColor(255, 0, 0));
        QCOMPARE(colon.pixelColor(3, 22), QColor(255, 255, 0));
        QCOMPARE(colon.pixelColor(1, 23), QColor(0, 0, 255));
        // QImage compares the pixels, so the two colons need not share one image.
        QCOMPARE(form.Image17.Picture(), colon);
        // Tab order of the "Tatvy" page.
        QCOMPARE(form.Edit2.Widget()->nextInFocusChain(), form.CheckBox1.Widget());
    }

private:
    // Optional, so that init() can replace the world for each test while the test object lives on.
    std::optional<TestWorld> world_;
};

// Supplies main() and the application object; the moc output follows because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
