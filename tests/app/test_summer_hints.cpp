// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints of the summer-time fields Edit3 and Edit4: the day to type for
// the year in Edit2, from the system's time zone.

#include <QDate>
#include <QTest>

#include <optional>
#include <string>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/place/SummerHints.h"
#include "app/window/Unit2.h"
#include "platform/Place.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "zones/TimeZones.h"

namespace {

// The system's time zone of one test.
void SetSystemZone(std::optional<zones::ScopedSystemZone>& guard, const QString& zone)
{
    guard.emplace(zone.toStdString());
}

QString HintOf(const platform::Edit& edit) { return edit.Widget()->toolTip(); }

}  // namespace

class TestSummerHints : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        zone_.reset();
        world_.emplace();
    }

    void hintsName_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("startHint");
        QTest::addColumn<QString>("endHint");

        const QString before = QStringLiteral("Sobota před změnou času: ");
        // EU 2026: the clocks change on Sunday 29 March and Sunday 25 October.
        QTest::newRow("Prague 2026") << "Europe/Prague"
                                     << "2026" << before + "28.3." << before + "24.10.";
        // EU 2025: Sunday 30 March and Sunday 26 October.
        QTest::newRow("Prague 2025") << "Europe/Prague"
                                     << "2025" << before + "29.3." << before + "25.10.";
        // US 2025: Sunday 9 March and Sunday 2 November.
        QTest::newRow("New York 2025") << "America/New_York"
                                       << "2025" << before + "8.3." << before + "1.11.";
        // Israel 2026: forward on Friday 27 March.
        QTest::newRow("Jerusalem 2026") << "Asia/Jerusalem"
                                        << "2026" << QStringLiteral("Čtvrtek před změnou času: 26.3.")
                                        << before + "24.10.";
        // New South Wales 2025: back on Sunday 6 April, forward on Sunday 5 October.
        QTest::newRow("Sydney 2025") << "Australia/Sydney"
                                     << "2025" << before + "4.10. (letní čas trvá přes Nový rok)"
                                     << before + "5.4. (letní čas trvá přes Nový rok)";
        const QString kolkata = QStringLiteral("Časové pásmo Asia/Kolkata nemá v roce 2025 letní čas");
        QTest::newRow("Kolkata 2025") << "Asia/Kolkata"
                                      << "2025" << kolkata << kolkata;
        const QString utc = QStringLiteral("Časové pásmo Etc/UTC nemá v roce 2026 letní čas");
        QTest::newRow("UTC") << "Etc/UTC"
                             << "2026" << utc << utc;
        // Without a year, or without a known zone, the hints still say which day.
        const QString spring = QStringLiteral("Sobota před změnou času na letní čas");
        const QString autumn = QStringLiteral("Sobota před změnou času na zimní čas");
        QTest::newRow("no year") << "Europe/Prague"
                                 << "" << spring << autumn;
        QTest::newRow("year not a number") << "Europe/Prague"
                                           << "20x6" << spring << autumn;
        QTest::newRow("year being typed") << "Europe/Prague"
                                          << "202" << spring << autumn;
        QTest::newRow("unknown zone") << "Mars/Olympus"
                                      << "2026" << spring << autumn;
        QTest::newRow("no zone") << ""
                                 << "2026" << spring << autumn;
    }

    void hintsName()
    {
        QFETCH(QString, zone);
        QFETCH(QString, year);
        QFETCH(QString, startHint);
        QFETCH(QString, endHint);
        const ScratchDir dir;  // settings without a chosen place
        SetSystemZone(zone_, zone);
        TForm2 form;
        form.Edit2.SetText("1999");  // a change of the text, whatever the row's year
        form.Edit2.SetText(year.toStdString());

        QCOMPARE(HintOf(form.Edit3), startHint);
        QCOMPARE(HintOf(form.Edit4), endHint);
        QCOMPARE(form.Edit3.Text(), std::string());
        QCOMPARE(form.Edit4.Text(), std::string());
    }

    // At start the hints follow the year that start-up puts into Edit2, and
    // a year typed by the user moves them; the fields stay empty.
    void hintsFollowTheYear()
    {
        ScratchDir dir;
        dir.copyData();
        DialogRecorder& dialogs = world_->dialogs;
        SetSystemZone(zone_, QStringLiteral("Europe/Prague"));
        ClockOverride clock(EncodeDate(2026, 12, 16) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        QVERIFY(dialogs.errors.empty());
        QCOMPARE(form->Edit2.Text(), std::string("2026"));
        QCOMPARE(HintOf(form->Edit3), QStringLiteral("Sobota před změnou času: 28.3."));
        QCOMPARE(HintOf(form->Edit4), QStringLiteral("Sobota před změnou času: 24.10."));
        QVERIFY(form->Edit3.Text().empty() && form->Edit4.Text().empty());

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->Edit2.SetFocus();
        QTest::keyClick(form->Edit2.Widget(), Qt::Key_Backspace);
        QCOMPARE(HintOf(form->Edit3), QStringLiteral("Sobota před změnou času na letní čas"));
        QTest::keyClicks(form->Edit2.Widget(), QStringLiteral("7"));
        QCOMPARE(form->Edit2.Text(), std::string("2027"));
        // EU 2027: Sunday 28 March and Sunday 31 October.
        QCOMPARE(HintOf(form->Edit3), QStringLiteral("Sobota před změnou času: 27.3."));
        QCOMPARE(HintOf(form->Edit4), QStringLiteral("Sobota před změnou času: 30.10."));
        QVERIFY(form->Edit3.Text().empty() && form->Edit4.Text().empty());
        QVERIFY(dialogs.messages.empty() && dialogs.errors.empty());
    }

    // A chosen place's zone gives the hints, not the system's.
    void hintsFollowThePlace()
    {
        ScratchDir dir;
        SetSystemZone(zone_, QStringLiteral("Europe/Prague"));
        platform::RememberPlace(
            {QStringLiteral("New York"), 40.7143, -74.006, QStringLiteral("America/New_York"), 2026, true});
        TForm2 form;
        form.Edit2.SetText("2026");
        // US 2026: Sunday 8 March and Sunday 1 November.
        QCOMPARE(HintOf(form.Edit3), QStringLiteral("Sobota před změnou času: 7.3."));
        QCOMPARE(HintOf(form.Edit4), QStringLiteral("Sobota před změnou času: 31.10."));
        QVERIFY(form.Edit3.Text().empty() && form.Edit4.Text().empty());
    }

    // Days of the place's summer time: from the day before the change forward
    // to the day before the change back, that day not included.
    void placeSummer_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("inSummer");
        QTest::newRow("Prague, winter") << "Europe/Prague"
                                        << "27.3." << true << "28.3."
                                        << "24.10." << false;
        QTest::newRow("Prague, first day") << "Europe/Prague"
                                           << "28.3." << true << "28.3."
                                           << "24.10." << true;
        QTest::newRow("Prague, summer") << "Europe/Prague"
                                        << "1.7." << true << "28.3."
                                        << "24.10." << true;
        QTest::newRow("Prague, last day") << "Europe/Prague"
                                          << "24.10." << true << "28.3."
                                          << "24.10." << false;
        QTest::newRow("Sydney, January") << "Australia/Sydney"
                                         << "15.1." << true << ""
                                         << "" << true;
        QTest::newRow("Sydney, June") << "Australia/Sydney"
                                      << "15.6." << true << ""
                                      << "" << false;
        QTest::newRow("Kolkata") << "Asia/Kolkata"
                                 << "1.7." << true << ""
                                 << "" << false;
        QTest::newRow("no such day") << "Europe/Prague"
                                     << "29.2." << false << ""
                                     << "" << false;
        QTest::newRow("no day key") << "Europe/Prague"
                                    << "1.7" << false << ""
                                    << "" << false;
    }

    void placeSummer()
    {
        QFETCH(QString, zone);
        QFETCH(QString, day);
        QFETCH(bool, known);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, inSummer);
        ScratchDir dir;
        platform::RememberPlace({QStringLiteral("Místo"), 50, 14, zone, 2026, true});
        const PlaceSummer summer = PlaceSummerFor(day.toStdString(), "2026");
        QCOMPARE(summer.known, known);
        QCOMPARE(QString::fromStdString(summer.start), start);
        QCOMPARE(QString::fromStdString(summer.end), end);
        QCOMPARE(summer.inSummer, inSummer);
    }

    // "Letní čas podle místa" fills the fields and ticks "Letní čas" for a
    // day in summer time, and unticks it for a day in winter time.
    void summerTimeFromThePlace()
    {
        ScratchDir dir;
        dir.copyData();
        SetSystemZone(zone_, QStringLiteral("America/New_York"));
        platform::RememberPlace(
            {QStringLiteral("Praha"), 50.0755, 14.4378, QStringLiteral("Europe/Prague"), 2026, true});
        SetSummerFromPlace(true);
        ClockOverride clock(EncodeDate(2026, 7, 1) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        QCOMPARE(form->Edit3.Text(), std::string("28.3."));
        QCOMPARE(form->Edit4.Text(), std::string("24.10."));
        QVERIFY(form->CheckBox1.Checked());
        // The sample's sunrise of 1.7., 3.57, an hour later.
        QCOMPARE(ToUtf8(form->Label2.Caption()), std::string("Východ Slunce: 4.57"));
        QVERIFY(world_->dialogs.messages.empty() && world_->dialogs.errors.empty());

        form->Edit1.SetText("16.12.");
        std::uint16_t enter = platform::VK_RETURN;
        form->Edit1KeyDown(form->Edit1.Widget(), enter, 0);
        QVERIFY(!form->CheckBox1.Checked());
        QCOMPARE(ToUtf8(form->Label2.Caption()), std::string("Východ Slunce: 7.56"));
    }

    // Off, as it starts, the start stays as it was: the fields empty, the box as the user left it.
    void summerTimeFromThePlaceIsOffByDefault()
    {
        ScratchDir dir;
        dir.copyData();
        platform::RememberPlace(
            {QStringLiteral("Praha"), 50.0755, 14.4378, QStringLiteral("Europe/Prague"), 2026, true});
        QVERIFY(!SummerFromPlace());
        ClockOverride clock(EncodeDate(2026, 7, 1) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        QVERIFY(form->Edit3.Text().empty() && form->Edit4.Text().empty());
        QVERIFY(!form->CheckBox1.Checked());
        QCOMPARE(ToUtf8(form->Label2.Caption()), std::string("Východ Slunce: 3.57"));
    }

    // A keyboard user sees the hint of the field with the focus in the place line.
    void hintShownWhileTheFieldHasTheFocus()
    {
        ScratchDir dir;
        dir.copyData();
        SetSystemZone(zone_, QStringLiteral("Europe/Prague"));
        ClockOverride clock(EncodeDate(2026, 12, 16) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const std::string placeLine = form->PlaceButton.Caption();
        form->Edit3.SetFocus();
        QCOMPARE(ToUtf8(form->PlaceButton.Caption()), std::string("Sobota před změnou času: 28.3."));
        QTest::keyClick(form->Edit3.Widget(), Qt::Key_Tab);
        QVERIFY(form->Edit4.Focused());
        QCOMPARE(ToUtf8(form->PlaceButton.Caption()), std::string("Sobota před změnou času: 24.10."));
        QTest::keyClick(form->Edit4.Widget(), Qt::Key_Tab);
        QVERIFY(form->PlaceButton.Focused());
        QCOMPARE(form->PlaceButton.Caption(), placeLine);
    }

    // The place line reminds of an unticked "Letní čas" on a day in the
    // place's summer time and of an unticked "Přestupný rok" in a leap year,
    // one at a time, each with "Zapnout", which ticks its box.
    void placeLineReminds_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("reminders");
        const QStringList none;
        QTest::newRow("summer day") << "Europe/Prague" << QDate(2027, 7, 15) << QStringList{"15.7. platí letní čas."};
        QTest::newRow("day before the change forward")
            << "Europe/Prague" << QDate(2027, 3, 27) << QStringList{"27.3. platí letní čas."};
        QTest::newRow("day before the change back") << "Europe/Prague" << QDate(2027, 10, 30) << none;
        QTest::newRow("winter day") << "Europe/Prague" << QDate(2026, 12, 16) << none;
        QTest::newRow("leap year, winter")
            << "Europe/Prague" << QDate(2028, 1, 10) << QStringList{"Rok 2028 je přestupný."};
        QTest::newRow("leap year, summer")
            << "Europe/Prague" << QDate(2028, 7, 15) << QStringList{"15.7. platí letní čas.", "Rok 2028 je přestupný."};
        QTest::newRow("southern summer") << "Australia/Sydney" << QDate(2027, 1, 15)
                                         << QStringList{"15.1. platí letní čas."};
        QTest::newRow("zone without summer time") << "Asia/Kolkata" << QDate(2027, 7, 15) << none;
    }

    void placeLineReminds()
    {
        QFETCH(QString, zone);
        QFETCH(QDate, today);
        QFETCH(QStringList, reminders);
        ScratchDir dir;
        dir.copyData();
        SetSystemZone(zone_, zone);
        ClockOverride clock(EncodeDate(today.year(), today.month(), today.day()) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        const QString placeLine = QStringLiteral("ukázka: Praha 2024 — zvolte své místo");
        for (const QString& reminder : reminders) {
            QCOMPARE(QString::fromStdString(ToUtf8(form->PlaceButton.Caption())), reminder);
            QCOMPARE(form->PlaceButton.Widget()->accessibleName(), reminder);
            QCOMPARE(form->PlaceButton.Widget()->width(), 154);
            QVERIFY(form->SwitchOnButton.Widget()->isVisibleTo(form.get()));
            QVERIFY(!form->ThisYearButton.Widget()->isVisibleTo(form.get()));
            const bool summer = reminder.contains(QStringLiteral("letní"));
            QCOMPARE(form->SwitchOnButton.Widget()->accessibleName(),
                     summer ? QStringLiteral("Zapnout letní čas") : QStringLiteral("Zapnout přestupný rok"));
            const int sunrise = SunriseHour;
            form->SwitchOnButton.Click();
            if (summer) {
                // The box's own handler analysed the day again, an hour later.
                QVERIFY(form->CheckBox1.Checked() && SummerTime);
                QCOMPARE(SunriseHour, sunrise + 1);
            } else {
                QVERIFY(form->CheckBox2.Checked() && LeapYear);
            }
        }
        QCOMPARE(QString::fromStdString(ToUtf8(form->PlaceButton.Caption())), placeLine);
        QCOMPARE(form->PlaceButton.Widget()->width(), 232);
        QVERIFY(!form->SwitchOnButton.Widget()->isVisibleTo(form.get()));
        QCOMPARE(form->CheckBox1.Checked(), reminders.join(QString()).contains(QStringLiteral("letní")));
        QCOMPARE(form->CheckBox2.Checked(), reminders.join(QString()).contains(QStringLiteral("přestupný")));
        QVERIFY(world_->dialogs.messages.empty() && world_->dialogs.errors.empty());
    }

    // The reminders follow the boxes and Edit2 as the user changes them, and
    // "Zapnout" is reached with Tab after the place line; pressed, it leaves
    // the keyboard on the box it ticked.
    void remindersFollowTheUser()
    {
        ScratchDir dir;
        dir.copyData();
        SetSystemZone(zone_, QStringLiteral("Europe/Prague"));
        ClockOverride clock(EncodeDate(2027, 7, 15) + EncodeTime(9, 0, 0, 0));
        auto form = TForm2::Create();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const auto caption = [&form] { return QString::fromStdString(ToUtf8(form->PlaceButton.Caption())); };
        QCOMPARE(caption(), QStringLiteral("15.7. platí letní čas."));
        form->CheckBox1.SetChecked(true);
        QVERIFY(!form->SwitchOnButton.Visible());
        form->CheckBox1.SetChecked(false);
        QCOMPARE(caption(), QStringLiteral("15.7. platí letní čas."));
        form->CheckBox1.SetChecked(true);

        // A leap year as it is typed, before any analysis.
        form->Edit2.SetFocus();
        QTest::keyClick(form->Edit2.Widget(), Qt::Key_Backspace);
        QVERIFY(!form->SwitchOnButton.Visible());
        QTest::keyClick(form->Edit2.Widget(), Qt::Key_8);
        QCOMPARE(caption(), QStringLiteral("Rok 2028 je přestupný."));
        form->CheckBox2.SetChecked(true);
        QVERIFY(!form->SwitchOnButton.Visible());
        form->CheckBox2.SetChecked(false);
        QVERIFY(form->SwitchOnButton.Visible());

        form->PlaceButton.SetFocus();
        QTest::keyClick(form->PlaceButton.Widget(), Qt::Key_Tab);
        QVERIFY(form->SwitchOnButton.Focused());
        QCOMPARE(form->SwitchOnButton.Widget()->toolTip(),
                 QStringLiteral("Zaškrtne „Přestupný rok“: únor roku 2028 s 29 dny"));
        QTest::keyClick(form->SwitchOnButton.Widget(), Qt::Key_Space);
        QVERIFY(form->CheckBox2.Checked() && LeapYear);
        QVERIFY(form->CheckBox2.Focused());
        QVERIFY(!form->SwitchOnButton.Visible());
        // The place again, with the typed year that is neither this one nor the almanac's.
        QCOMPARE(caption(), QStringLiteral("ukázka: Praha 2024, ne 2028 — zvolte své místo"));
    }

private:
    std::optional<TestWorld> world_;
    std::optional<zones::ScopedSystemZone> zone_;
};

QTEST_MAIN(TestSummerHints)
#include "test_summer_hints.moc"
