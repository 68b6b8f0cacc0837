// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Enter in the date fields: analysis, the day table in the memo and back; the
// summer-time and leap-year boxes.

#include <QTest>

#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "FormFixtures.h"
#include "DayFileFixtures.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "platform/Controls.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"

namespace {

std::vector<std::string> InCp1250(const std::vector<std::string>& utf8Lines)
{
    std::vector<std::string> lines;
    for (const std::string& line : utf8Lines)
        lines.push_back(ToCp1250(line));
    return lines;
}

// A key pressed in Edit1 as the user presses it.
void Press(TForm2& form, std::uint16_t key)
{
    platform::RunGuarded([&] { form.Edit1.OnKeyDown(key, 0); });
}

// The window on the worked Sunday 14.12.2025, label view, date not edited.
void ShowWorkedDay(TForm2& form)
{
    form.Edit1.SetText("14.12.");
    form.Edit2.SetText("2025");
    DateEdited = false;
}

const std::string kWorkedCaption = "Datum dne: 14.12.2025";

}  // namespace

class TestDateEntry : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void enterSwitchesTheView_data();
    void enterSwitchesTheView();
    void otherKeysDoNothing();
    void dayMissingFromTheAlmanac();
    void trailingSpaceGetsItsOwnTable();
    void dayMissingFromTheBatchAlmanacKeepsTheLabelView();
    void badYearKeepsTheDateEdited();
    void summerBoxInTheTableView();
    void leapYearBoxChangesNoLabel();

private:
    std::optional<TestWorld> world_;
};

// The Enter column of the state table, from each of the four states.
void TestDateEntry::enterSwitchesTheView_data()
{
    QTest::addColumn<bool>("tableView");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("tableViewAfter");
    QTest::newRow("label view, not edited") << false << false << true;
    QTest::newRow("label view, edited") << false << true << false;
    QTest::newRow("table view, not edited") << true << false << false;
    QTest::newRow("table view, edited") << true << true << false;
}

void TestDateEntry::enterSwitchesTheView()
{
    QFETCH(bool, tableView);
    QFETCH(bool, edited);
    QFETCH(bool, tableViewAfter);
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    const ScratchDir& scratch = on.scratch;
    ShowWorkedDay(form);
    if (tableView) {
        Press(form, platform::VK_RETURN);
        QVERIFY(form.Memo1.Visible());
    }
    DateEdited = edited;
    form.Label1.SetCaption("(before)");

    Press(form, platform::VK_RETURN);

    QCOMPARE(form.Memo1.Visible(), tableViewAfter);
    QVERIFY(!DateEdited);
    QVERIFY(DayReady);
    if (tableViewAfter) {
        QCOMPARE(form.Label1.Caption(), std::string("&Rozpis tatev:"));
        QCOMPARE(form.Label1.FocusControl(), &form.Memo1);
        QCOMPARE(form.Memo1.Lines(), InCp1250(kWorkedDayFile));
        QCOMPARE(ReadBytes(scratch.file("1412.txt")), Cp1250Lines(kWorkedDayFile));
        QCOMPARE(DayFileName, std::string("1412.txt"));
    } else {
        QCOMPARE(form.Label1.Caption(), kWorkedCaption);
        QCOMPARE(form.Label1.FocusControl(), &form.Edit1);
    }
    QVERIFY(dialogs.messages.empty());
    QVERIFY(dialogs.errors.empty());
}

void TestDateEntry::otherKeysDoNothing()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    ShowWorkedDay(form);
    form.Label1.SetCaption("(before)");
    for (const std::uint16_t key : {platform::VK_TAB, std::uint16_t{37}, std::uint16_t{40}})
        Press(form, key);
    QVERIFY(!form.Memo1.Visible());
    QCOMPARE(form.Label1.Caption(), std::string("(before)"));
    QVERIFY(!DateEdited);
    QVERIFY(!std::filesystem::exists("t.txt"));
}

// Not in the almanac: the lookup's message and no day table.
void TestDateEntry::dayMissingFromTheAlmanac()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit1.SetText("30.2.");
    form.Edit2.SetText("2025");
    DateEdited = false;

    Press(form, platform::VK_RETURN);

    QCOMPARE(dialogs.messages, std::vector<std::string>{"Datum nenalezen !"});
    QVERIFY(!form.Memo1.Visible());
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 30.2.2025"));
    QVERIFY(DayFileName.empty());
}

// "1.3. " is analysed as 1.3.; its table is made and shown, not an earlier file.
void TestDateEntry::trailingSpaceGetsItsOwnTable()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    ShowWorkedDay(form);
    Press(form, platform::VK_RETURN);  // 1412.txt in the memo
    Press(form, platform::VK_RETURN);  // back to the label view
    form.Edit1.SetText("1.3. ");
    form.Edit2.SetText("2026");
    DateEdited = false;

    Press(form, platform::VK_RETURN);

    QVERIFY(form.Memo1.Visible());
    QCOMPARE(DayFileName, std::string("0103.txt"));
    const std::vector<std::string> lines = form.Memo1.Lines();
    QVERIFY(!lines.empty());
    QCOMPARE(lines.front(), std::string("Datum dne: 1.3.2026"));
    QCOMPARE(ToUtf8(lines[3]), std::string("SLUNCE  TEJAS    Akaša:     Slunce:   6:05"));
    QVERIFY(dialogs.messages.empty());
}

// The analysis finds the day in "c:\dech\s.dat", the generator not in "s.dat":
// no file is made, so the memo stays hidden and shows no other day's file.
void TestDateEntry::dayMissingFromTheBatchAlmanacKeepsTheLabelView()
{
    AlmanacFixture almanac;
    almanac.batchRecords = 300;
    FormOnAlmanac on(almanac);
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    ShowWorkedDay(form);
    form.Edit1.SetText("1.3.");
    DateEdited = false;
    Press(form, platform::VK_RETURN);  // 0103.txt made and shown
    Press(form, platform::VK_RETURN);
    form.Edit1.SetText("14.12.");
    DateEdited = false;

    Press(form, platform::VK_RETURN);

    QVERIFY(!form.Memo1.Visible());
    QVERIFY(!std::filesystem::exists("1412.txt"));
    QCOMPARE(DayFileName, std::string("0103.txt"));
    QCOMPARE(form.Label1.Caption(), kWorkedCaption);
    QVERIFY(dialogs.errors.empty());
    QVERIFY(!SingleDayMode);
}

// A year that is no number fails the analysis in branch 1; the date stays
// edited, so the next Enter takes branch 1 again.
void TestDateEntry::badYearKeepsTheDateEdited()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    ShowWorkedDay(form);
    form.Edit2.SetText("20x5");
    QVERIFY(DateEdited);

    Press(form, platform::VK_RETURN);

    QCOMPARE(dialogs.errors, std::vector<std::string>{"'20x5' is not a valid integer value."});
    QVERIFY(DateEdited);
    QVERIFY(!form.Memo1.Visible());
}

// Ticking the summer-time box in the table view analyses the day again and
// puts the new tattva schedule into the memo; the view stays.
void TestDateEntry::summerBoxInTheTableView()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const ScratchDir& scratch = on.scratch;
    ShowWorkedDay(form);
    Press(form, platform::VK_RETURN);
    QVERIFY(form.Memo1.Visible());

    form.CheckBox1.SetChecked(true);

    QVERIFY(SummerTime);
    QVERIFY(form.Memo1.Visible());
    QCOMPARE(form.Label1.Caption(), std::string("&Rozpis tatev:"));
    const std::vector<std::string> lines = form.Memo1.Lines();
    QCOMPARE(lines.size(), std::size_t{60});
    QCOMPARE(ToUtf8(lines.front()), std::string("SLUNCE  TEJAS    Akaša:       8:05 "));
    QCOMPARE(ReadBytes(scratch.file("1412.txt")), Cp1250Lines(kWorkedDayFile));  // the day file stays

    form.CheckBox1.SetChecked(false);
    QVERIFY(!SummerTime);
    QCOMPARE(ToUtf8(form.Memo1.Lines().front()), std::string("SLUNCE  TEJAS    Akaša:       7:05 "));
}

void TestDateEntry::leapYearBoxChangesNoLabel()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    ShowWorkedDay(form);
    Press(form, platform::VK_RETURN);
    Press(form, platform::VK_RETURN);
    const std::string caption = form.Label1.Caption();
    const std::string planet = form.Label11.Caption();

    form.CheckBox2.SetChecked(true);
    QVERIFY(LeapYear);
    form.CheckBox2.SetChecked(false);
    QVERIFY(!LeapYear);

    QCOMPARE(form.Label1.Caption(), caption);
    QCOMPARE(form.Label11.Caption(), planet);
    QVERIFY(!form.Memo1.Visible());
}

QTEST_MAIN(TestDateEntry)
#include "test_date_entry.moc"
