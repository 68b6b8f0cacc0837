// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The minute table, "t2.txt", and the day-file generator with its month
// buttons of the "Tatvy" page (the date entry is DateEntry.cpp).
#include "app/window/Unit2.h"

#include <cstdint>
#include <filesystem>

#include "rows/DayRows.h"
#include "state/DayFiles.h"
#include "platform/Application.h"
#include "state/Deklar.h"
#include "state/MinuteTable.h"
#include "state/ScheduleLookup.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace {

// The generator's run state, kept in the world (see World).
bool& runMadeDayFile = TheWorld.runMadeDayFile;
std::string& startDayFile = TheWorld.startDayFile;
std::string& endDayFile = TheWorld.endDayFile;

// Closes the almanac when the generator ends, also when a day analysis fails.
class AlmanacCloser {
public:
    AlmanacCloser() = default;
    ~AlmanacCloser() { BatchAlmanacFile.CloseIfOpen(); }
    AlmanacCloser(const AlmanacCloser&) = delete;
    AlmanacCloser& operator=(const AlmanacCloser&) = delete;
};

// Reads one almanac record: its day key into RecordDate, its two times skipped.
void ReadAlmanacRecord()
{
    RecordDate = BatchAlmanacFile.ReadLine(AlmanacLineKeep);
    BatchAlmanacFile.SkipLine();
    BatchAlmanacFile.SkipLine();
}

void ShowAlmanacEnded() { ShowMessage("Almanach končí před koncem měsíce: s.dat"_cp); }

void ShowNotWritten(const std::string& name) { ShowMessage("Soubor nelze zapsat: "_cp + name); }

// Feeds the rows of one table to a packer for as long as it lives.
class PackRows {
public:
    explicit PackRows(DayFilePacker& packer) { TheWorld.tablePacker = &packer; }
    ~PackRows() { TheWorld.tablePacker = nullptr; }
    PackRows(const PackRows&) = delete;
    PackRows& operator=(const PackRows&) = delete;
};

// Closes the table and tells whether every row reached the file. A file left
// incomplete is removed, so no truncated table stands in for a day; the
// message names the file that the table was for.
bool FinishTable(bool created, const std::string& target)
{
    TableFile.CloseIfOpen();
    if (created && !TableFile.Failed())
        return true;
    if (created)
        TableFile.EraseFile();
    TakeIoError();
    ShowNotWritten(target);
    return false;
}

// Names TableFile, creates the file anew and opens it for writing; false when
// it could not be created.
bool CreateTable(const std::string& name)
{
    TableFile.Assign(name);
    TableFile.OpenWriteAnew();
    return TableFile.GetMode() == TextFile::Mode::Writing;
}

// True when `name` is a regular file, a link or nothing: such a name is
// given a complete new file in one step (a link is replaced, never written
// through). A folder or a device is left alone, and the table is not written.
bool ReplaceableFile(const std::string& name)
{
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(NativePath(name), ec).type();
    return type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found ||
           type == std::filesystem::file_type::symlink;
}

}  // namespace

void TForm2::Nacti_cas()
{
    // The schedules cannot change while the table is made: read them once.
    const HeldSchedules schedules;
    MinuteTable table(schedules.tattva(), schedules.planet(), SunriseHour, SunriseMinute);
    std::string line;
    for (int row = 1; row <= MinuteTableRows; ++row) {
        // The only sign of life while the table is made. The gauge paints at
        // most once per screen frame.
        const int progress = row * 100 / MinuteTableRows;
        const bool changed = progress != Gauge3.Progress();
        Gauge3.SetProgress(progress);
        if (changed)
            Gauge3.Repaint();

        const MinuteRow& minute = table.Next();
        SunriseHour = static_cast<std::uint16_t>(minute.hour);
        SunriseMinute = static_cast<std::uint16_t>(minute.minute);
        MinuteKey = minute.key;
        TakeTattvaLine(minute.tattvaLine);
        TakePlanetLine(minute.planetLine);

        // One write a row.
        line.assign(SunriseText);
        line += ' ';
        line += SunsetText;
        line += ' ';
        line += MinuteKey;
        if (TheWorld.tablePacker)
            TheWorld.tablePacker->Add(line);
        line += "\r\n";
        TableFile.WriteText(line);
    }
}

void TForm2::TatvyxDblClick(QObject*)
{
    RemoveLeftoverTemporaries();
    const std::string target = "t2.txt";
    // The editor is opened only on a complete table: it is written beside
    // "t2.txt" and takes its name in one step when every row is stored.
    const bool replace = ReplaceableFile(target);
    const std::string name = replace ? TemporaryTableName(target) : target;
    // The table of the day the page shows, from its sunrise: the clock and
    // the cells as its analysis left them, whatever tables were made since.
    SunriseHour = TheWorld.analysedSunriseHour;
    SunriseMinute = TheWorld.analysedSunriseMinute;
    SunriseText = TheWorld.analysedTattvaCell;
    SunsetText = TheWorld.analysedPlanetCell;
    Gauge3.Show();
    Gauge3.Repaint();
    const bool created = CreateTable(name);
    Nacti_cas();
    Gauge3.Hide();
    if (!FinishTable(created, target))
        return;
    if (replace && !ReplaceFile(name, target)) {
        RemoveRegularFile(name);
        ShowNotWritten(target);
        return;
    }
    DayTableMade();
}

// --- Day-file generator -------------------------------------------------------

bool TForm2::SkipAlmanacRecords()
{
    for (int i = 0; i < SkipRecords; ++i) {
        if (BatchAlmanacFile.AtEnd()) {
            ShowAlmanacEnded();
            return false;
        }
        ReadAlmanacRecord();
        Edit1.SetText(RecordDate);
    }
    return true;
}

bool TForm2::MakeDayFile(QObject* sender)
{
    // A key that gives no plain day-file name would let the almanac place a
    // file anywhere: the run ends before anything is changed for it.
    if (!IsDayFileName(DayFileNameFor(RecordDate))) {
        ShowMessage("Chybný údaj v almanachu: "_cp + QuoteText(RecordDate));
        return false;
    }

    const bool isStart = SummerStartText == RecordDate;
    const bool isEnd = SummerEndText == RecordDate;
    // Edit1 takes the record's key before the box is switched: the box's own
    // analysis then looks at this day, not at the day before, which may not
    // exist in the year (29.2. before a summer time from 1.3.).
    Edit1.SetText(RecordDate);
    if (isStart) {
        SummerTime = true;
        CheckBox1.SetChecked(true);
    }
    if (isEnd) {
        SummerTime = false;
        CheckBox1.SetChecked(false);
    }
    if (RecordDate == "29.2." && !LeapYear)
        RecordDate = "1.3.";
    MakeDayFileName();

    // The caption that the analysis gives Label1 from the same two texts; read
    // here because Label1 may show the table view's caption instead.
    const std::string dateCaption = DateCaption(Edit1.Text(), Edit2.Text());
    Bx(sender);
    if (!DayReady)
        return false;

    // The full table goes into a temporary file beside the day file; only
    // its complete stored form replaces the day file, in one step. The old
    // day file stays until then, and stays as it was on any failure.
    Gauge3.Show();
    Gauge3.Repaint();
    const std::string temporary = TemporaryTableName(DayFileName);
    const bool created = CreateTable(temporary);
    DayFilePacker packer;
    const std::string header[4] = {dateCaption, Label11.Caption(), "", ""};
    std::string headerText;
    for (const std::string& line : header) {
        packer.Add(line);
        headerText += line + "\r\n";
    }
    TableFile.WriteText(headerText);
    {
        const PackRows rows(packer);
        Nacti_cas();
    }
    Gauge3.Hide();
    if (!FinishTable(created, DayFileName))
        return false;
    // The stored form comes from the rows in memory; a row that would read
    // back otherwise from a file sends the compression to the file.
    const bool stored = packer.Exact() ? StorePackedDayFile(packer, DayFileName) : CompressDayFileFrom(temporary);
    RemoveRegularFile(temporary);
    if (!stored) {
        ShowNotWritten(DayFileName);
        return false;
    }
    // The stored lines for the one told of the run: those in memory, unless
    // the compression went to the file.
    if (BetweenDays)
        madeLines_ = packer.Exact() ? packer.Lines() : rows::ReadCp1250Lines(DayFileName);

    runMadeDayFile = true;
    if (isStart)
        startDayFile = DayFileName;
    if (isEnd)
        endDayFile = DayFileName;
    return true;
}

void TForm2::Panel5DblClick(QObject* sender)
{
    // Every day's analysis sets the labels and reloads the memo; nobody sees
    // these between two days, so they are shown once, when the run ends.
    const platform::DeferredDisplay deferred;
    RemoveLeftoverTemporaries();
    runMadeDayFile = false;
    startDayFile.clear();
    endDayFile.clear();
    if (!OpenForReading(BatchAlmanacFile, "s.dat")) {
        ShowMessage("Almanach nelze přečíst: s.dat"_cp + KindSuffix(NativePath("s.dat")));
        return;
    }
    const AlmanacCloser closer;

    if (SingleDayMode) {
        SummerStartText = Edit3.Text();
        SummerEndText = Edit4.Text();
        // The day as the analysis looked it up: one trailing space removed.
        std::string key = Edit1.Text();
        TrimTrailingSpace(key);
        while (!BatchAlmanacFile.AtEnd()) {
            ReadAlmanacRecord();
            if (RecordDate == key) {
                if (!MakeDayFile(sender))
                    return;
                break;
            }
        }
    } else {
        if (!SkipAlmanacRecords())
            return;
        for (int day = 0; day < MonthDays; ++day) {
            if (BatchAlmanacFile.AtEnd()) {
                ShowAlmanacEnded();
                return;
            }
            ReadAlmanacRecord();
            if (!MakeDayFile(sender))
                return;
            // A cancel ends the run between two days; the corrections below
            // still complete the days made.
            if (BetweenDays && !BetweenDays->DayMade(DayFileName, RecordDate, std::move(madeLines_)))
                break;
        }
    }
    BatchAlmanacFile.CloseFile();

    if (!startDayFile.empty()) {
        if (!CorrectSummerStart(startDayFile)) {
            ShowMessage("Soubor nelze zapsat: "_cp + startDayFile);
            return;
        }
        if (BetweenDays)
            BetweenDays->DayCorrected(startDayFile, true);
    }
    if (!endDayFile.empty()) {
        if (!CorrectSummerEnd(endDayFile)) {
            ShowMessage("Soubor nelze zapsat: "_cp + endDayFile);
            return;
        }
        if (BetweenDays)
            BetweenDays->DayCorrected(endDayFile, false);
    }
}

namespace {

// The months as the almanac holds them: always with 29.2., so a month's
// records begin after the sum of the months before it.
constexpr int AlmanacMonthStart(int month)
{
    int start = 0;
    for (int m = 1; m <= month; ++m)
        start += MonthLength(m, true);
    return start;
}
static_assert(AlmanacMonthStart(2) == 60 && AlmanacMonthStart(11) == 335);

}  // namespace

void TForm2::MakeMonth(int month, QObject* sender)
{
    SummerStartText = Edit3.Text();
    SummerEndText = Edit4.Text();
    SkipRecords = AlmanacMonthStart(month);
    // The month's length in the year: February by the leap-year box.
    MonthDays = MonthLength(month + 1, LeapYear);
    Panel5DblClick(sender);
}

void TForm2::Button4xClick(QObject* sender) { MakeMonth(0, sender); }
void TForm2::Button11Click(QObject* sender) { MakeMonth(1, sender); }
void TForm2::Button12Click(QObject* sender) { MakeMonth(2, sender); }
void TForm2::Button13Click(QObject* sender) { MakeMonth(3, sender); }
void TForm2::Button14Click(QObject* sender) { MakeMonth(4, sender); }
void TForm2::Button15Click(QObject* sender) { MakeMonth(5, sender); }
void TForm2::Button16Click(QObject* sender) { MakeMonth(6, sender); }
void TForm2::Button17Click(QObject* sender) { MakeMonth(7, sender); }
void TForm2::Button18Click(QObject* sender) { MakeMonth(8, sender); }
void TForm2::Button19Click(QObject* sender) { MakeMonth(9, sender); }
void TForm2::Button20Click(QObject* sender) { MakeMonth(10, sender); }
void TForm2::Button21Click(QObject* sender) { MakeMonth(11, sender); }
