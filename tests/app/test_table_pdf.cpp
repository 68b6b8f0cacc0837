// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Months and years beyond the working folder: a month's PDF from its button's
// context menu, its UTF-8 copies named by the ISO date, a year cancelled
// between two days, and `ombrava --tables` making the same PDF and copies
// without a window. The PDFs are read back with poppler-utils.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLocale>
#include <QMenu>
#include <QPageSize>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <sstream>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "DayFileFixtures.h"
#include "FormFixtures.h"
#include "SystemParts.h"
#include "TableStandIn.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/tables/PdfPainting.h"
#include "app/window/TableCommandLine.h"
#include "app/tables/TableExports.h"
#include "app/window/TableWays.h"
#include "app/window/Unit2.h"
#include "platform/QtText.h"
#include "state/Deklar.h"
#include "state/Rulers.h"
#include "text/Cp1250.h"

namespace {

// What a poppler tool prints for `arguments`; fails the test when the tool
// is missing (bash scripts/install-deps.sh test installs it).
QString Poppler(const QString& tool, const QStringList& arguments)
{
    QString failure;
    const QByteArray output = test_support::RunHostProgram(tool, arguments, failure);
    if (!failure.isEmpty()) {
        QTest::qFail(qPrintable(failure + QStringLiteral(" (install poppler-utils)")), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(output);
}

QString PdfText(const QString& pdf)
{
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The minute rows in a PDF's text: a tattva label, a planet label, a time.
int RowsIn(const QString& text)
{
    static const QRegularExpression row(QStringLiteral("(Akaša|Wayu|Tejas|Prithivi|Apas): +\\S+: +\\d{1,2}:\\d{2}"));
    int rows = 0;
    for (QRegularExpressionMatchIterator it = row.globalMatch(text); it.hasNext(); it.next())
        ++rows;
    return rows;
}

// Day-file names of a month ("0103.txt" ...).
QStringList MonthFiles(int month, int days)
{
    QStringList names;
    for (int d = 1; d <= days; ++d)
        names << QStringLiteral("%1%2.txt").arg(d, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    return names;
}

QStringList DayFilesPresent(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("[0-9][0-9][0-9][0-9].txt")}, QDir::Files);
    names.sort();
    return names;
}

QByteArray Decoded(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    return QByteArray::fromStdString(ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

// Picks the item with `mnemonic` in the context menu of `widget`.
void PickFromContextMenu(QWidget* widget, Qt::Key mnemonic)
{
    QTimer::singleShot(0, qApp, [mnemonic] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::keyClick(menu, mnemonic);
    });
    const QPoint at(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Makes `locale` the default one while it lives, then puts back the one
// before.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale previous_;
};

int RunCommand(const QStringList& arguments, std::string& err)
{
    std::ostringstream out;
    const int code =
        app::RunTablesCommand(QStringList{QStringLiteral("ombrava"), QStringLiteral("--tables")} + arguments, out);
    err = out.str();
    return code;
}

}  // namespace

class TestTablePdf : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void cleanup() { world_.reset(); }

    // "Měsíc do PDF…" on "III." with summer time from 28.3.: the month's day
    // files as the button makes them, then one PDF with every day's heading
    // and every change row, Czech letters intact, its fonts embedded.
    void monthPdfHoldsEveryDaysRows()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Edit3.SetText("28.3.");
        on.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&on.form));
        const QString pdf = on.scratch.file(QStringLiteral("brezen.pdf"));
        world_->tables->savePath = pdf;

        PickFromContextMenu(on.form.Button12.Widget(), Qt::Key_P);

        QCOMPARE(DayFilesPresent(on.scratch.path()), MonthFiles(3, 31));
        QCOMPARE(ReadBytes(on.scratch.file(QStringLiteral("2803.txt"))), Cp1250Lines(kSummerStartDayFile));
        const QString text = PdfText(pdf);
        int rows = 0;
        for (const QString& name : MonthFiles(3, 31))
            rows += static_cast<int>(ReadBytes(on.scratch.file(name)).count("\r\n")) - 3;
        QCOMPARE(RowsIn(text), rows);
        QVERIFY(text.contains(QStringLiteral("Akaša:")));
        QVERIFY(text.contains(QStringLiteral("Venuše:")));
        QVERIFY(text.contains(QStringLiteral("Neděle 1.3.2026")));
        QVERIFY(text.contains(QStringLiteral("Sobota 28.3.2026")));
        QVERIFY(text.contains(QStringLiteral("Úterý 31.3.2026")));
        QCOMPARE(world_->tables->suggestions, std::vector<QString>{QStringLiteral("2026-03.pdf")});

        const QStringList fonts =
            Poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.simplified().split(QLatin1Char(' ')).value(4) == QLatin1String("yes"), qPrintable(font));
        QVERIFY(on.dialogs.messages.empty());
    }

    // "Uložit měsíc jako text…": UTF-8 copies named by the ISO date, each the
    // stored day file decoded; the working folder keeps its DDMM.txt.
    void monthAsUtf8CopiesNamedByDate()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Edit3.SetText("28.3.");
        on.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&on.form));
        const QString folder = on.scratch.file(QStringLiteral("kopie"));
        world_->tables->folder = folder;

        PickFromContextMenu(on.form.Button12.Widget(), Qt::Key_T);

        QStringList expected;
        for (int d = 1; d <= 31; ++d)
            expected << QStringLiteral("2026-03-%1.txt").arg(d, 2, 10, QLatin1Char('0'));
        QCOMPARE(QDir(folder).entryList(QDir::Files), expected);
        const QStringList stored = MonthFiles(3, 31);
        QCOMPARE(DayFilesPresent(on.scratch.path()), stored);
        for (int d = 0; d < 31; ++d)
            QCOMPARE(ReadBytes(QDir(folder).filePath(expected[d])), Decoded(on.scratch.file(stored[d])));
        QVERIFY(ReadBytes(QDir(folder).filePath(expected[27])).contains("Akaša"));
    }

    // A year cancelled after the first day of summer time: the days made so
    // far, each complete, the start day corrected, and nothing after it.
    void cancelledYearLeavesOnlyCompleteDayFiles()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Edit3.SetText("28.3.");
        on.form.Edit4.SetText("31.10.");
        std::vector<int> months(12);
        for (int m = 0; m < 12; ++m)
            months[static_cast<std::size_t>(m)] = m;
        std::vector<int> seen;
        std::vector<int> totals;

        const app::MonthRuns runs = app::RunMonths(on.form, months, [&](int done, int total) {
            seen.push_back(done);
            totals.push_back(total);
            return done < 87;  // cancelled once 28.3. is made
        });

        QVERIFY(!runs.complete);
        QCOMPARE(static_cast<int>(runs.days.size()), 87);
        QCOMPARE(seen.size(), std::size_t{87});
        QCOMPARE(seen.front(), 1);
        QCOMPARE(totals.back(), 365);
        QCOMPARE(runs.days.back().fileName, std::string("2803.txt"));
        QStringList made = MonthFiles(1, 31) + MonthFiles(2, 28) + MonthFiles(3, 28);
        made.sort();
        QCOMPARE(DayFilesPresent(on.scratch.path()), made);
        QCOMPARE(ReadBytes(on.scratch.file(QStringLiteral("2803.txt"))), Cp1250Lines(kSummerStartDayFile));
        for (const QString& name : QDir(on.scratch.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!name.endsWith(QLatin1String(".tmp")) && name != QLatin1String("p.txt") &&
                         name != QLatin1String("pom.txt"),
                     qPrintable(name));
        QVERIFY(!on.form.BetweenDays);
    }

    // "Rok do PDF…": the progress bar shows while the year is made and moves
    // on by one with each day; Esc on it cancels between two days. The day
    // files made so far are complete (making their months again writes the
    // same bytes), the user is told how many there are, and no PDF is made.
    void yearProgressAdvancesAndEscCancels()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&on.form));
        const QString pdf = on.scratch.file(QStringLiteral("rok.pdf"));
        world_->tables->savePath = pdf;
        constexpr int kCancelAt = 40;  // 9.2.
        std::vector<int> values;
        int maximum = 0;
        bool shownAtEsc = false;
        bool escSent = false;
        // Looks at the bar each time the run lets events through, between two
        // days, until Esc is pressed (a cancelled bar resets itself).
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* bar = on.form.findChild<QProgressDialog*>();
            if (escSent || bar == nullptr || (!values.empty() && values.back() == bar->value()))
                return;
            values.push_back(bar->value());
            maximum = bar->maximum();
            if (bar->value() == kCancelAt) {
                shownAtEsc = bar->isVisible();
                escSent = true;
                QTest::keyClick(bar, Qt::Key_Escape);
            }
        });
        watch.start();

        app::YearToPdf(on.form, &on.form);
        watch.stop();

        std::vector<int> everyDay(kCancelAt);
        std::iota(everyDay.begin(), everyDay.end(), 1);
        QCOMPARE(values, everyDay);
        QCOMPARE(maximum, 365);
        QVERIFY(shownAtEsc);
        QVERIFY(on.form.findChild<QProgressDialog*>() == nullptr);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(on.dialogs.messages,
                 std::vector<std::string>{"Zrušeno: hotových denních souborů je 40, PDF nevzniklo."_cp});
        QStringList made = MonthFiles(1, 31) + MonthFiles(2, 9);
        made.sort();
        QCOMPARE(DayFilesPresent(on.scratch.path()), made);
        QMap<QString, QByteArray> cancelled;
        for (const QString& name : made)
            cancelled[name] = ReadBytes(on.scratch.file(name));
        QVERIFY(app::RunMonths(on.form, {0, 1}).complete);
        for (const QString& name : made)
            QCOMPARE(cancelled[name], ReadBytes(on.scratch.file(name)));
    }

    void paperFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("pdfinfo");
        QTest::newRow("en_US") << "en_US" << int(QPageSize::Letter) << "612 x 792 pts (letter)";
        QTest::newRow("es_US") << "es_US" << int(QPageSize::Letter) << "612 x 792 pts (letter)";
        QTest::newRow("cs_CZ") << "cs_CZ" << int(QPageSize::A4) << "595 x 842 pts (A4)";
        QTest::newRow("en_GB") << "en_GB" << int(QPageSize::A4) << "595 x 842 pts (A4)";
        QTest::newRow("de_DE") << "de_DE" << int(QPageSize::A4) << "595 x 842 pts (A4)";
    }

    // Letter where the locale measures in inches, A4 elsewhere: the paper of
    // a locale, and the pages of a PDF written under it as default.
    void paperFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QFETCH(QString, pdfinfo);
        QCOMPARE(int(app::PageSizeFor(QLocale(locale)).id()), paper);

        ScratchDir scratch;
        const DefaultLocale guard{QLocale(locale)};
        rows::PrintedDay day;
        day.title = QStringLiteral("Neděle 14.12.2025");
        day.rows = {QStringLiteral("SLUNCE  TEJAS    Akaša:     Slunce:   7:05")};
        const QString pdf = scratch.file(QStringLiteral("den.pdf"));
        QVERIFY(app::WritePdf(pdf, {day}, QStringLiteral("Tatvy")));

        const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(
            info.contains(QStringLiteral("Page size:")) &&
                info.section(QStringLiteral("Page size:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed() == pdfinfo,
            qPrintable(info));
        QCOMPARE(RowsIn(PdfText(pdf)), 1);
    }

    // `ombrava --tables --month 3` rewrites the same day files and makes the
    // same PDF text as the month button's "Měsíc do PDF…".
    void commandLinePdfEqualsTheWindows()
    {
        ScratchDir scratch;
        AlmanacFixture{}.Write(scratch);
        QString windowText;
        QMap<QString, QByteArray> windowFiles;
        {
            auto form = std::make_unique<TForm2>();
            form->Edit2.SetText("2026");
            form->Edit3.SetText("28.3.");
            form->Edit4.SetText("31.10.");
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            world_->tables->savePath = scratch.file(QStringLiteral("okno.pdf"));
            PickFromContextMenu(form->Button12.Widget(), Qt::Key_P);
            windowText = PdfText(scratch.file(QStringLiteral("okno.pdf")));
            for (const QString& name : MonthFiles(3, 31)) {
                windowFiles[name] = ReadBytes(scratch.file(name));
                QFile::remove(scratch.file(name));
            }
        }

        std::string err;
        QCOMPARE(RunCommand({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                             QStringLiteral("3"), QStringLiteral("--summer"), QStringLiteral("28.3.-31.10."),
                             QStringLiteral("--pdf"), scratch.file(QStringLiteral("prikaz.pdf"))},
                            err),
                 0);

        // The sample place's almanac is of 2024: said in one line.
        QCOMPARE(QString::fromStdString(err),
                 QStringLiteral("ombrava --tables: almanach je na rok 2024, ne na rok 2026; východ a západ slunce se "
                                "mohou o minutu či dvě lišit\n"));
        QVERIFY(!windowText.isEmpty());
        QCOMPARE(PdfText(scratch.file(QStringLiteral("prikaz.pdf"))), windowText);
        for (auto it = windowFiles.cbegin(); it != windowFiles.cend(); ++it)
            QCOMPARE(ReadBytes(scratch.file(it.key())), it.value());
    }

    // A month inside summer time alone gives the same day files as the whole
    // year does; the UTF-8 copies are those files decoded.
    void commandLineMonthInsideSummerMatchesTheYear()
    {
        ScratchDir scratch;
        AlmanacFixture{}.Write(scratch);
        const QStringList summer = {QStringLiteral("--summer"), QStringLiteral("28.3.-31.10.")};
        std::string err;
        QCOMPARE(RunCommand(QStringList{QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--utf8"),
                                        scratch.file(QStringLiteral("rok"))} +
                                summer,
                            err),
                 0);
        const QByteArray julyFromYear = ReadBytes(scratch.file(QStringLiteral("1507.txt")));
        QFile::remove(scratch.file(QStringLiteral("1507.txt")));

        QCOMPARE(RunCommand(QStringList{QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                                        QStringLiteral("7"), QStringLiteral("--utf8"),
                                        scratch.file(QStringLiteral("cervenec"))} +
                                summer,
                            err),
                 0);

        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("1507.txt"))), julyFromYear);
        QCOMPARE(QDir(scratch.file(QStringLiteral("rok"))).entryList(QDir::Files).size(), 365);
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("cervenec/2026-07-15.txt"))), Decoded(scratch.file("1507.txt")));
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("rok/2026-07-15.txt"))), Decoded(scratch.file("1507.txt")));
    }

    void commandLineExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("almanac");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");

        const QString out = QStringLiteral("out.pdf");
        const QString note = QStringLiteral(
            "almanach je na rok 2024, ne na rok 2026; východ a západ slunce se mohou "
            "o minutu či dvě lišit");
        const QString year = QStringLiteral("--year chce rok o čtyřech číslicích, ne „%1“");
        const QString one = QStringLiteral("zadejte právě jedno z --pdf SOUBOR a --utf8 SLOŽKA");
        // clang-format off
        QTest::newRow("ok")              << QStringList{"--year", "2026", "--month", "2", "--pdf", out} << "whole" << 0 << note;
        QTest::newRow("joined values")   << QStringList{"--year=2026", "--month=2", "--pdf=" + out} << "whole" << 0 << note;
        QTest::newRow("summer joined")   << QStringList{"--summer=29.3.-25.10.", "--year", "2026", "--month", "2", "--pdf", out} << "whole" << 0 << note;
        QTest::newRow("no year")         << QStringList{"--month", "2", "--pdf", out} << "whole" << 2 << "chybí --year";
        QTest::newRow("short year")      << QStringList{"--year", "26", "--pdf", out} << "whole" << 2 << year.arg("26");
        QTest::newRow("signed year")     << QStringList{"--year=+202", "--pdf", out} << "whole" << 2 << year.arg("+202");
        QTest::newRow("month 13")        << QStringList{"--year", "2026", "--month", "13", "--pdf", out} << "whole" << 2
                                         << "--month chce měsíc 1 až 12, ne „13“";
        QTest::newRow("no output")       << QStringList{"--year", "2026"} << "whole" << 2 << one;
        QTest::newRow("two outputs")     << QStringList{"--year", "2026", "--pdf", out, "--utf8", "d"} << "whole" << 2 << one;
        QTest::newRow("unknown")         << QStringList{"--year", "2026", "--jpeg", out} << "whole" << 2 << "neznámý přepínač „--jpeg“";
        QTest::newRow("unknown last")    << QStringList{"--year", "2026", "--pdf", out, "--bogus"} << "whole" << 2 << "neznámý přepínač „--bogus“";
        QTest::newRow("stray word")      << QStringList{"--year", "2026", "2027", "--pdf", out} << "whole" << 2 << "nečekaný argument „2027“";
        QTest::newRow("value missing")   << QStringList{"--year"} << "whole" << 2 << "--year chce hodnotu";
        QTest::newRow("option as value") << QStringList{"--year", "2026", "--pdf", "--utf8", "d"} << "whole" << 2 << "--pdf chce hodnotu";
        QTest::newRow("given twice")     << QStringList{"--year", "2026", "--pdf", out, "--year=2027"} << "whole" << 2
                                         << "přepínač --year je zadán dvakrát";
        QTest::newRow("tables twice")    << QStringList{"--tables", "--year", "2026", "--pdf", out} << "whole" << 2
                                         << "přepínač --tables je zadán dvakrát";
        QTest::newRow("bad summer")      << QStringList{"--year", "2026", "--summer", "28.3", "--pdf", out} << "whole" << 2
                                         << "--summer chce první a poslední den letního času, např. 28.3.-24.10.";
        QTest::newRow("summer no day")   << QStringList{"--year", "2026", "--summer", "29.2.-25.10.", "--pdf", out} << "whole" << 2
                                         << "--summer chce dny ve tvaru 28.3.-24.10., ne „29.2.-25.10.“";
        QTest::newRow("summer reversed") << QStringList{"--year", "2026", "--summer", "26.10.-31.3.", "--pdf", out} << "whole" << 2
                                         << "--summer končí dřív, než začíná: „26.10.-31.3.“";
        QTest::newRow("day missing")     << QStringList{"--year", "2026", "--month", "3", "--pdf", out} << "no 5.3." << 1
                                         << "Datum nenalezen !";
        QTest::newRow("no s.dat")        << QStringList{"--year", "2026", "--month", "3", "--pdf", out} << "none" << 1
                                         << "Almanach nelze přečíst: s.dat";
        QTest::newRow("sunrise 25.70")   << QStringList{"--year", "2026", "--month", "3", "--pdf", out} << "25.70 on 5.3." << 1
                                         << "Chybný údaj v almanachu: 4.3. 25.70";
        // clang-format on
    }

    // Exit codes: 0 done, 2 a bad argument, 1 a run that fails; every failure
    // is one line that names its cause, and nothing is written after it.
    void commandLineExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, almanac);
        QFETCH(int, code);
        QFETCH(QString, line);
        ScratchDir scratch;
        AlmanacFixture fixture;
        if (almanac == QLatin1String("no 5.3."))
            fixture.missingFromDriveC = {"5.3."};
        if (almanac == QLatin1String("25.70 on 5.3."))
            fixture.times["5.3."] = {"25.70", "17.00"};
        fixture.Write(scratch);
        if (almanac == QLatin1String("none"))
            QFile::remove(scratch.file(QStringLiteral("s.dat")));

        std::string err;
        QCOMPARE(RunCommand(arguments, err), code);

        QCOMPARE(QString::fromStdString(err), QStringLiteral("ombrava --tables: ") + line + QLatin1Char('\n'));
        QCOMPARE(QFile::exists(scratch.file(QStringLiteral("out.pdf"))), code == 0);
        if (code == 0)
            QCOMPARE(DayFilesPresent(scratch.path()), MonthFiles(2, 28));
    }

    // "--tables" takes no value: the command is still the one that says so.
    void commandLineTablesTakesNoValue()
    {
        ScratchDir scratch;
        std::vector<QByteArray> bytes{"ombrava", "--tables=ano", "--year", "2026", "--pdf", "out.pdf"};
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        QVERIFY(app::IsTablesCommand(static_cast<int>(argv.size()), argv.data()));
        std::ostringstream err;
        QStringList arguments;
        for (const QByteArray& b : bytes)
            arguments << QString::fromUtf8(b);
        QCOMPARE(app::RunTablesCommand(arguments, err), 2);
        QCOMPARE(err.str(), std::string("ombrava --tables: přepínač --tables nebere hodnotu\n"));
        QVERIFY(!QFile::exists(scratch.file(QStringLiteral("out.pdf"))));
    }

    // An almanac key made of digits that is no date ends the run with exit 1
    // and one line, never with an abort; the days before it stay written.
    void commandLineDamagedKeyEndsWithALine_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"31.2.", "99.99.", "6.13.", "0.1."})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void commandLineDamagedKeyEndsWithALine()
    {
        QFETCH(QString, key);
        ScratchDir scratch;
        AlmanacFixture{}.Write(scratch);
        // The record of 5.1. under the key, in both almanacs.
        for (const QString& path : {scratch.file(QStringLiteral("s.dat")), scratch.driveC() + "/dech/s.dat"}) {
            QByteArray almanac = ReadBytes(path);
            QVERIFY(almanac.contains("\r\n5.1.\r\n"));
            WriteBytes(path, almanac.replace("\r\n5.1.\r\n", "\r\n" + key.toLatin1() + "\r\n"));
        }

        for (const QString& output : {QStringLiteral("--pdf=out.pdf"), QStringLiteral("--utf8=kopie")}) {
            std::string err;
            QCOMPARE(RunCommand({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                                 QStringLiteral("1"), output},
                                err),
                     1);
            QCOMPARE(QString::fromStdString(err),
                     QStringLiteral("ombrava --tables: tabulky nelze dokončit: '%1' is not a valid date\n")
                         .arg(key + "2026"));
            QCOMPARE(DayFilesPresent(scratch.path()), MonthFiles(1, 4));
            QVERIFY(!QFile::exists(scratch.file(QStringLiteral("out.pdf"))));
            QVERIFY(!QFile::exists(scratch.file(QStringLiteral("kopie"))));
        }
    }

    void dayFilesReadyOnceFinal_data()
    {
        QTest::addColumn<std::vector<int>>("months");
        QTest::newRow("summer starts 28.3.") << std::vector<int>{2};
        QTest::newRow("summer ends 31.10.") << std::vector<int>{9};
        QTest::newRow("January and February") << std::vector<int>{0, 1};
    }

    // Each day file is handed on in the run's order and only once nothing
    // changes it any more: the summer-time days, corrected when their month
    // ends, and the days after them wait for the correction.
    void dayFilesReadyOnceFinal()
    {
        QFETCH(std::vector<int>, months);
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Edit3.SetText("28.3.");
        on.form.Edit4.SetText("31.10.");
        std::vector<std::string> names;
        std::vector<QByteArray> seen;

        std::vector<bool> sameLines;
        const app::MonthRuns runs = app::RunMonths(on.form, months, {}, [&](const app::MadeDay& day) {
            names.push_back(day.fileName);
            seen.push_back(ReadBytes(on.scratch.file(QString::fromStdString(day.fileName))));
            // The lines handed on are those of the file as it stands then.
            sameLines.push_back(!day.lines.empty() && day.lines == rows::ReadCp1250Lines(day.fileName));
        });

        QVERIFY(runs.complete);
        QCOMPARE(names.size(), runs.days.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            QCOMPARE(names[i], runs.days[i].fileName);
            QVERIFY2(seen[i] == ReadBytes(on.scratch.file(QString::fromStdString(names[i]))), names[i].c_str());
            QVERIFY2(sameLines[i], names[i].c_str());
        }
    }

    // The PDF painted beside the run is the PDF of the finished day files:
    // the same text page by page, the corrected summer-time day included.
    void pdfBesideEqualsPdfOfFinishedDays()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Edit3.SetText("28.3.");
        const QString beside = on.scratch.file(QStringLiteral("vedle.pdf"));
        const QString after = on.scratch.file(QStringLiteral("potom.pdf"));

        const app::PdfRun run = app::RunMonthsToPdf(on.form, {2}, beside, QStringLiteral("Tatvy"));
        QVERIFY(run.runs.complete);
        QVERIFY(run.written);
        QVERIFY(app::WriteDaysPdf(run.runs.days, after, QStringLiteral("Tatvy")));

        const QString text = PdfText(beside);
        QVERIFY(text.contains(QStringLiteral("Sobota 28.3.2026")));
        QCOMPARE(text, PdfText(after));
        QVERIFY(on.dialogs.messages.empty());
        // Byte for byte but for the moment each was made.
        const QRegularExpression made(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
        const QString besideBytes = QString::fromLatin1(ReadBytes(beside)).remove(made);
        QVERIFY(besideBytes.size() > 1000);
        QVERIFY(besideBytes == QString::fromLatin1(ReadBytes(after)).remove(made));
    }

    void pdfBesideUnfinishedLeavesNoFile_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("dropped unfinished") << "drop";
        QTest::newRow("run cancelled") << "run";
        QTest::newRow("run fails") << "fail";
    }

    // A PDF beside a run that does not end well is not written, and the
    // painting thread ends with it.
    void pdfBesideUnfinishedLeavesNoFile()
    {
        QFETCH(QString, end);
        AlmanacFixture almanac;
        if (end == QLatin1String("fail"))
            almanac.missingFromDriveC = {"5.3."};
        FormOnAlmanac on(almanac);
        on.form.Edit2.SetText("2026");
        const QString pdf = on.scratch.file(QStringLiteral("nic.pdf"));
        if (end == QLatin1String("run") || end == QLatin1String("fail")) {
            const app::PdfRun run =
                app::RunMonthsToPdf(on.form, {2}, pdf, QStringLiteral("Tatvy"), [](int done, int) { return done < 5; });
            QVERIFY(!run.runs.complete);
            QVERIFY(!run.written);
            QCOMPARE(run.runs.days.size(), std::size_t{end == QLatin1String("run") ? 5U : 4U});
        } else {
            QVERIFY(app::RunMonths(on.form, {2}).complete);
            app::PdfBeside beside(QStringLiteral("Tatvy"), QStringLiteral("Praha"));
            for (const QString& name : MonthFiles(3, 31))
                beside.Add(rows::ReadCp1250Lines(name.toStdString()));
            if (end == QLatin1String("cancel"))
                beside.Cancel();
        }
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(QDir(on.scratch.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    // A PDF that cannot be written is said so, after the day files are made.
    void pdfBesideUnwritableSaysSo()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        const QString pdf = on.scratch.file(QStringLiteral("chybí/rok.pdf"));

        const app::PdfRun run = app::RunMonthsToPdf(on.form, {1}, pdf, QStringLiteral("Tatvy"));

        QVERIFY(run.runs.complete);
        QVERIFY(!run.written);
        QCOMPARE(DayFilesPresent(on.scratch.path()), MonthFiles(2, 28));
        QCOMPARE(on.dialogs.messages,
                 std::vector<std::string>{platform::Cp1250FromQString(QStringLiteral("Soubor nelze zapsat: ") + pdf)});
    }

    // One thread runs the painting's jobs in the order posted, a PDF beside a
    // run's among them; Stop lets the jobs posted before it run, and a job
    // posted after it runs at once in the caller's thread.
    void paintingThreadRunsTheJobsInTurn()
    {
        std::mutex mutex;
        std::vector<std::pair<QThread*, int>> ran;
        const auto job = [&](int i) {
            return [&mutex, &ran, i] {
                const std::lock_guard<std::mutex> lock(mutex);
                ran.emplace_back(QThread::currentThread(), i);
            };
        };
        // Marks the jobs of others (-1) with the thread that ran them.
        struct Marking : app::PdfPainting {
            app::PaintingThread thread;
            std::function<void()> mark;
            void Post(std::function<void()> next) override
            {
                thread.Post([this, next = std::move(next)] {
                    next();
                    mark();
                });
            }
        } painting;
        painting.mark = job(-1);
        const seam::Scoped<app::PdfPainting> installed(app::PdfPaintingSlot(), painting);
        for (int i = 0; i < 50; ++i)
            painting.thread.Post(job(i));
        {
            app::PdfBeside beside(QStringLiteral("Tatvy"), QStringLiteral("Praha"));
            beside.Cancel();
        }
        for (int i = 50; i < 100; ++i)
            painting.thread.Post(job(i));
        painting.thread.Stop();

        QCOMPARE(ran.size(), std::size_t{102});
        QThread* const painter = ran.front().first;
        QVERIFY(painter != QThread::currentThread());
        for (std::size_t i = 0; i < ran.size(); ++i) {
            QCOMPARE(ran[i].first, painter);
            // The document begun and ended between the 50th and the 51st job.
            QCOMPARE(ran[i].second, i < 50 ? int(i) : i < 52 ? -1 : int(i) - 2);
        }
        painting.thread.Post(job(100));
        QCOMPARE(ran.size(), std::size_t{103});
        QCOMPARE(ran.back(), std::make_pair(QThread::currentThread(), 100));
    }

    // The day picture painted without its widget, on another thread, is the
    // picture the widget shows.
    void dayPicturePaintsTheSameInAnotherThread()
    {
        app::DayPicture picture;
        picture.resize(480, picture.sizeHint().height());
        rows::TableDay day;
        day.startClock = 7 * 60;
        day.sunset = 600;
        day.now = 300;
        day.tattvas = {{0, Tattva::Akasa}, {24, Tattva::Wayu}, {48, Tattva::Tejas}, {700, Tattva::Apas}};
        for (int k = 0; k < 24; ++k)
            day.hours.push_back({k * 60, static_cast<Planet>(k % 7), k % 12 + 1, k >= 12});
        picture.SetDay(day);
        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const app::DayPictureColours colours = app::ColoursOf(picture.palette());
        const QString font = picture.font().toString();
        const QSize size = picture.size();

        QImage painted;
        std::thread painter([&] {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            QPainter on(&image);
            QFont times;
            times.fromString(font);
            app::PaintDayPicture(on, day, size, colours, times);
            on.end();
            painted = image;
        });
        painter.join();

        QCOMPARE(painted.size(), shown.size());
        QCOMPARE(painted, shown);
    }

private:
    // The program's one painting thread, for the whole test run as for the
    // program's life: its fonts end only with it.
    app::ScopedPaintingThread painting_;
    std::optional<TestWorldWithTables> world_;
};

QTEST_MAIN(TestTablePdf)
#include "test_table_pdf.moc"
