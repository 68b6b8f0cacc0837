// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Event semantics of the platform controls: a change made from code runs the
// bound handler directly and a failure reaches the caller; a user action runs
// it through the guard, which shows the error box, and the program goes on.

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "text/Cp1250.h"
#include "text/Failure.h"

using namespace platform;

namespace {

// Records the progress that a gauge shows at each of its paints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(Gauge& gauge) : gauge_(gauge) { gauge.Widget()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(gauge_.Progress());
        return false;
    }
    std::vector<int> painted;

private:
    Gauge& gauge_;
};

}  // namespace

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void editSetTextRunsChangeOnlyOnRealChange()
    {
        QWidget host;
        Edit edit(&host);
        int changes = 0;
        edit.OnChange = [&] { ++changes; };
        edit.SetText("1.1.");
        edit.SetText("1.1.");
        QCOMPARE(changes, 1);
        edit.SetText("");
        QCOMPARE(changes, 2);
        QCOMPARE(edit.Text(), std::string());
    }

    void editKeepsWindows1250Text()
    {
        QWidget host;
        Edit edit(&host);
        edit.SetText("Přestupný"_cp);
        QCOMPARE(static_cast<QLineEdit*>(edit.Widget())->text(), QStringLiteral("Přestupný"));
        QCOMPARE(edit.Text(), "Přestupný"_cp);
    }

    // The length limit holds for typing and pasting only: a longer text the
    // program sets is shown whole, typing cannot make it longer, and once it
    // is shorter the limit holds again.
    void editLimitHoldsForTypingOnly()
    {
        QWidget host;
        Edit edit(&host);
        edit.SetMaxLength(6);
        auto* line = static_cast<QLineEdit*>(edit.Widget());
        host.show();
        int changes = 0;
        edit.OnChange = [&] { ++changes; };

        edit.SetText("31.10. ");
        QCOMPARE(edit.Text(), std::string("31.10. "));
        QCOMPARE(changes, 1);
        line->setFocus();
        line->end(false);
        QTest::keyClicks(line, "x");
        QCOMPARE(edit.Text(), std::string("31.10. "));
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(edit.Text(), std::string("31.10"));
        QTest::keyClicks(line, "xyz");
        QCOMPARE(edit.Text(), std::string("31.10x"));
        QCOMPARE(changes, 4);

        // Set shorter, the limit is the typing limit again.
        edit.SetText("1.1.");
        line->end(false);
        QTest::keyClicks(line, "2026");
        QCOMPARE(edit.Text(), std::string("1.1.20"));
        QCOMPARE(line->maxLength(), 6);
    }

    void failureInProgrammaticChangeReachesCaller()
    {
        DialogRecorder dialogs;
        QWidget host;
        Edit edit(&host);
        CheckBox box(&host);
        TabSet tabs(&host);
        tabs.SetTabs({"&A", "&B"});
        edit.OnChange = [] { throw ConversionError("'x' is not a valid integer value"); };
        box.OnClick = [] { throw ConversionError("bad"); };
        tabs.OnClick = [] { throw ConversionError("bad"); };
        QVERIFY_THROWS_EXCEPTION(ConversionError, edit.SetText("x"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, box.SetChecked(true));
        QVERIFY_THROWS_EXCEPTION(ConversionError, tabs.SetTabIndex(1));
        // The state was changed before the handler ran, as with the old controls.
        QCOMPARE(edit.Text(), std::string("x"));
        QVERIFY(box.Checked());
        QCOMPARE(tabs.TabIndex(), 1);
        QVERIFY(dialogs.errors.empty());
    }

    void programmaticCheckAndTabChangesRunHandlersOnce()
    {
        QWidget host;
        CheckBox box(&host);
        TabSet tabs(&host);
        tabs.SetTabs({"&Dech", "&Tatvy"});
        int clicks = 0, tabClicks = 0;
        box.OnClick = [&] { ++clicks; };
        tabs.OnClick = [&] { ++tabClicks; };
        box.SetChecked(true);
        box.SetChecked(true);
        box.SetChecked(false);
        QCOMPARE(clicks, 2);
        tabs.SetTabIndex(1);
        tabs.SetTabIndex(1);
        tabs.SetTabIndex(7);  // no such tab
        QCOMPARE(tabClicks, 1);
    }

    void userActionFailureShowsErrorBoxAndGoesOn()
    {
        DialogRecorder dialogs;
        QWidget host;
        Edit edit(&host);
        Button button(&host);
        CheckBox box(&host);
        int after = 0;
        edit.OnChange = [] { throw ConversionError("'20a4' is not a valid integer value"); };
        button.OnClick = [] { throw ConversionError("Cannot open file 5.bmp"); };
        box.OnClick = [&] { ++after; };
        host.show();

        QTest::keyClicks(edit.Widget(), "2");
        button.Click();
        QTest::mouseClick(box.Widget(), Qt::LeftButton);

        const std::vector<std::string> expected = {"'20a4' is not a valid integer value.", "Cannot open file 5.bmp."};
        QCOMPARE(dialogs.errors, expected);
        QCOMPARE(after, 1);  // the program went on handling input
        QVERIFY(box.Checked());
    }

    // clang-format off
    void errorBoxFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'1.3.' is not a valid date" << "'1.3.' is not a valid date.";
        QTest::newRow("quote") << "'20a4' is not a valid integer value'" << "'20a4' is not a valid integer value'";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("exclamation") << "Datum nenalezen !" << "Datum nenalezen !";
        QTest::newRow("digit") << "Cannot open file 5" << "Cannot open file 5.";
        QTest::newRow("accented") << "Chyba: soubor ž" << "Chyba: soubor ž.";
    }
    // clang-format on

    void errorBoxFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        DialogRecorder dialogs;
        RunGuarded([&] { throw ConversionError(ToCp1250(message.toStdString())); });
        QCOMPARE(dialogs.errors.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ToUtf8(dialogs.errors[0])), shown);
    }

    void disabledButtonIgnoresClicks()
    {
        QWidget host;
        Button button(&host);
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        button.SetEnabled(false);
        button.Click();
        QCOMPARE(clicks, 0);
        button.SetEnabled(true);
        button.Click();
        QCOMPARE(clicks, 1);
    }

    void gaugeKeepsProgressWithinRange_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 57 << 57;
        QTest::newRow("above") << 166 << 100;
        QTest::newRow("below") << -3 << 0;
    }

    void gaugeKeepsProgressWithinRange()
    {
        QFETCH(int, set);
        QFETCH(int, shown);
        QWidget host;
        Gauge gauge(&host);
        gauge.SetProgress(set);
        QCOMPARE(gauge.Progress(), shown);
    }

    // A run of a year asks for 36,500 paints; the gauge paints the first one,
    // then at most one per screen frame, and every 100 % so that the end of a
    // run is seen. Every value is still set.
    // Thirty day tables in a row, as a month run makes them: at most one
    // paint per screen frame while the rows go by, partial values among
    // them, and the value the gauge comes to rest at is painted as soon as
    // the window handles its events.
    void gaugePaintsAtMostOncePerFrameAndShowsWhereItRests()
    {
        QWidget host;
        host.resize(200, 40);
        Gauge gauge(&host);
        gauge.SetBounds(0, 0, 150, 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
        PaintRecorder paints(gauge);
        // A frame clock the test steps: 0.1 ms a row, and 3 ms between days.
        std::int64_t nowNs = 0;
        gauge.SetFrameClock([&nowNs] { return nowNs; });
        const qreal rate = host.screen()->refreshRate() >= 1 ? host.screen()->refreshRate() : 60.0;
        const auto frameNs = static_cast<std::int64_t>(1e9 / rate);

        constexpr int rounds = 30;
        long expected = 0;
        std::optional<std::int64_t> lastFrame;
        for (int round = 0; round < rounds; ++round) {
            for (int row = 1; row <= 1435; ++row) {
                gauge.SetProgress(row * 100 / 1435);
                gauge.Repaint();
                QCOMPARE(gauge.Progress(), row * 100 / 1435);
                if (!lastFrame || nowNs - *lastFrame >= frameNs) {
                    ++expected;
                    lastFrame = nowNs;
                }
                nowNs += 100'000;
            }
            nowNs += 3'000'000;
        }

        QVERIFY(!paints.painted.empty());
        QCOMPARE(paints.painted.front(), 0);
        // One paint per frame that the rows span, none between: the run of
        // 30 days of 1435 rows covers about 4.4 s, some 260 frames at 60 Hz.
        const auto inRun = static_cast<long>(paints.painted.size());
        QCOMPARE(inRun, expected);
        QVERIFY2(inRun <= static_cast<long>(static_cast<double>(nowNs) / static_cast<double>(frameNs)) + 1,
                 qPrintable(QStringLiteral("%1 paints in %2 ms").arg(inRun).arg(static_cast<double>(nowNs) / 1e6)));
        QVERIFY2(inRun >= 2, "the gauge moves while the rows go by");
        QVERIFY(std::any_of(paints.painted.begin(), paints.painted.end(), [](int p) { return p < 100; }));

        gauge.SetProgress(37);
        gauge.Repaint();
        QTRY_COMPARE(paints.painted.back(), 37);
        gauge.SetProgress(100);
        gauge.Repaint();
        QTRY_COMPARE(paints.painted.back(), 100);
    }

    void notebookFindsPagesWithoutRegardToCase()
    {
        QWidget host;
        Notebook book(&host);
        book.AddPage("Dech");
        book.AddPage("Tatvy");
        book.SetActivePage("tatvy");
        QCOMPARE(book.ActivePage(), std::string("Tatvy"));
        book.SetActivePage("DECH");
        QCOMPARE(book.PageIndex(), 0);
        book.SetActivePage("nic");
        QCOMPARE(book.PageIndex(), 0);
    }

    void memoLoadsCrLfLinesAndFailsOnMissingFile()
    {
        ScratchDir dir;
        WriteBytes(dir.file("m.txt"), Cp1250Lines({"Datum dne: 1.1.2024", "Akaša:"}));
        QWidget host;
        Memo memo(&host);
        memo.LoadFromFile("m.txt");
        const std::vector<std::string> expected = {"Datum dne: 1.1.2024", "Akaša:"_cp};
        QCOMPARE(memo.Lines(), expected);
        try {
            memo.LoadFromFile("missing.txt");
            QFAIL("no failure");
        } catch (const ConversionError& e) {
            QCOMPARE(e.Message(), std::string("Cannot open file missing.txt"));
        }
        QCOMPARE(memo.Lines(), expected);
    }

    // A window of controls made with the controls' font as the default keeps
    // its fonts when the default comes back; what is made afterwards has it.
    void controlFontIsTheDefaultOnlyWhileAsked()
    {
        const QFont before = QApplication::font();
        QVERIFY(before != ControlFont());
        QWidget host;
        std::optional<Edit> edit;
        std::optional<Memo> memo;
        {
            const ScopedControlFontDefault scope;
            QCOMPARE(QApplication::font(), ControlFont());
            edit.emplace(&host);
            memo.emplace(&host);
            memo->SetFont(QStringLiteral("Fixedsys"), 13, true);
        }
        QCOMPARE(QApplication::font(), before);
        QCOMPARE(edit->Widget()->font(), ControlFont());
        QCOMPARE(memo->Widget()->font().family(), QStringLiteral("Fixedsys"));
        QLineEdit later;
        QCOMPARE(later.font(), before);
    }

    void imageDrawsBitmapOpaquelyAtItsOwnSize()
    {
        ScratchDir dir;
        QImage cell(25, 35, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QImage digit(3, 4, QImage::Format_RGB32);
        digit.fill(Qt::yellow);
        QVERIFY(cell.save(dir.file("c.bmp"), "BMP"));
        QVERIFY(digit.save(dir.file("d.bmp"), "BMP"));
        Bitmap c, d;
        c.LoadFromFile("c.bmp");
        d.LoadFromFile("d.bmp");
        c.Draw(d, 4, 4);
        QWidget host;
        Image image(&host);
        image.SetBounds(0, 0, 25, 35);
        image.Draw(c, 0, 0);
        const QImage& pic = image.Picture();
        QCOMPARE(pic.size(), QSize(25, 35));
        QCOMPARE(pic.pixelColor(4, 4), QColor(Qt::yellow));
        QCOMPARE(pic.pixelColor(6, 7), QColor(Qt::yellow));
        QCOMPARE(pic.pixelColor(7, 4), QColor(Qt::black));
        QCOMPARE(pic.pixelColor(3, 3), QColor(Qt::black));

        Bitmap missing;
        try {
            missing.LoadFromFile("5.bmp");
            QFAIL("no failure");
        } catch (const ConversionError& e) {
            QCOMPARE(e.Message(), std::string("Cannot open file 5.bmp"));
        }
    }

    void idleHandlerRunsUntilDone()
    {
        int calls = 0;
        SetIdleHandler([&](bool& done) { done = ++calls >= 3; });
        QVERIFY(HasIdleHandler());
        QTRY_COMPARE_WITH_TIMEOUT(calls, 3, 2000);
        QVERIFY(IdleDone());
        // Done: no call is due, and handling every queued event calls nothing.
        QCOMPARE(IdleDueIn(), -1);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 3);
        SetIdleHandler({});
        QVERIFY(!HasIdleHandler());
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
