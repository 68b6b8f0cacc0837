// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exports on a full disk, onto special files and past planted links:
// a month's PDF or its UTF-8 copies that do not fit leave the old file byte
// for byte, nothing temporary and a Czech message (a box in the window, one
// line and exit 1 on the command line); a device or a FIFO as the PDF is
// refused before the first day is made and stays what it was; a FIFO as the
// almanac or a digit picture is refused at once instead of hanging the
// start, `--now` or `--tables`; a link planted at any of the run's working
// or temporary names is never written through.

#include <QFileInfo>
#include <QTest>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "DayFileFixtures.h"
#include "FifoFiles.h"
#include "FileFaults.h"
#include "FormFixtures.h"
#include "SystemParts.h"
#include "TableStandIn.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCommand.h"
#include "app/tables/PdfPainting.h"
#include "app/window/TableCommandLine.h"
#include "app/tables/TableExports.h"
#include "app/window/TableWays.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "zones/TimeZones.h"

namespace {

namespace fs = std::filesystem;

int RunTables(const QStringList& arguments, std::string& err)
{
    std::ostringstream out;
    const int code =
        app::RunTablesCommand(QStringList{QStringLiteral("ombrava"), QStringLiteral("--tables")} + arguments, out);
    err = out.str();
    return code;
}

// The names in `folder` that a write beside a file leaves while it runs.
std::vector<std::string> Temporaries(const QString& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.toStdString()))
        if (entry.path().filename().string().starts_with(".ombrava-"))
            found.push_back(entry.path().filename().string());
    return found;
}

int DayFileCount(const QString& folder)
{
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("[0-9][0-9][0-9][0-9].txt")}, QDir::Files).size());
}

QByteArray Decoded(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    return QByteArray::fromStdString(ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

std::string Cp(const QString& text) { return ToCp1250(text.toStdString()); }

const QByteArray kOldPdf = "%PDF-1.4\n% an older month\n%%EOF\n";

}  // namespace

class TestExportSafety : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }
    void cleanup() { world_.reset(); }

    void monthPdfOnAFullDiskKeepsTheOldOne_data();
    void monthPdfOnAFullDiskKeepsTheOldOne();
    void utf8CopiesOnAFullDiskKeepTheOldCopy();
    void specialPdfTargetsAreRefused_data();
    void specialPdfTargetsAreRefused();
    void fifoSourcesDoNotHang_data();
    void fifoSourcesDoNotHang();
    void linksAtWorkingNamesAreNotFollowed_data();
    void linksAtWorkingNamesAreNotFollowed();

private:
    // The program's one painting thread, for the whole test run as for the
    // program's life: its fonts end only with it.
    app::ScopedPaintingThread painting_;
    std::optional<TestWorldWithTables> world_;
};

// "III." of 2026 into a PDF on a disk that is full after `room` bytes of
// it: the old PDF stays, byte for byte (or none stands), the day files are
// made, no temporary file is left, and the failure is told; the same run on
// a disk with room then writes the whole PDF.
void TestExportSafety::monthPdfOnAFullDiskKeepsTheOldOne_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("old");
    QTest::newRow("command line, 64 KB, over an old PDF") << false << 65536 << true;
    QTest::newRow("command line, no room, no PDF before") << false << 0 << false;
    QTest::newRow("window, 64 KB, over an old PDF") << true << 65536 << true;
    QTest::newRow("window, 1 KB, no PDF before") << true << 1024 << false;
}

void TestExportSafety::monthPdfOnAFullDiskKeepsTheOldOne()
{
    QFETCH(bool, window);
    QFETCH(int, room);
    QFETCH(bool, old);
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    const QString pdf = scratch.file(QStringLiteral("2026-03.pdf"));
    if (old)
        WriteBytes(pdf, kOldPdf);
    const QString said = QStringLiteral("Soubor nelze zapsat: %1").arg(pdf);
    std::optional<FaultyDisk> disk(std::in_place, ".ombrava-2026-03.pdf.tmp", static_cast<std::size_t>(room));

    const auto run = [&] {
        if (window) {
            TForm2 form;
            form.Edit2.SetText("2026");
            return app::RunMonthsToPdf(form, {2}, pdf, QStringLiteral("Tatvy")).written ? 0 : 1;
        }
        std::string err;
        const int code = RunTables({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                                    QStringLiteral("3"), QStringLiteral("--pdf"), pdf},
                                   err);
        if (code != 0)
            [&] { QCOMPARE(QString::fromStdString(err), QStringLiteral("ombrava --tables: ") + said + "\n"); }();
        return code;
    };
    QCOMPARE(run(), 1);
    if (window)
        QCOMPARE(world_->dialogs.messages, std::vector<std::string>{Cp(said)});
    QCOMPARE(QFile::exists(pdf), old);
    if (old)
        QCOMPARE(ReadBytes(pdf), kOldPdf);
    QCOMPARE(Temporaries(scratch.path()), std::vector<std::string>());
    QCOMPARE(DayFileCount(scratch.path()), 31);
    QVERIFY(disk->CallsOf("2026-03.pdf").size() >= 2);

    disk.reset();
    world_->dialogs.messages.clear();
    ResetDeklar();
    QCOMPARE(run(), 0);
    const QByteArray whole = ReadBytes(pdf);
    QVERIFY(whole.size() > room);
    QVERIFY(whole.startsWith("%PDF-"));
    QVERIFY(whole.trimmed().endsWith("%%EOF"));
    QCOMPARE(Temporaries(scratch.path()), std::vector<std::string>());
}

// `--utf8` into a folder that fills up after 20 KB of copies: the copies
// before the failure are whole, the one that failed and those after it are
// not written, an existing copy keeps its bytes, one line and exit 1.
void TestExportSafety::utf8CopiesOnAFullDiskKeepTheOldCopy()
{
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    const QString folder = scratch.file(QStringLiteral("kopie"));
    QVERIFY(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/2026-03-15.txt");
    const QByteArray oldCopy = "an older copy of 15.3.\r\n";
    WriteBytes(kept, oldCopy);
    const FaultyDisk disk(".ombrava-2026-03-*", 20000);

    std::string err;
    QCOMPARE(RunTables({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                        QStringLiteral("3"), QStringLiteral("--utf8"), folder},
                       err),
             1);

    int failed = 0;
    for (int d = 1; d <= 31; ++d) {
        const QString copy = QStringLiteral("%1/2026-03-%2.txt").arg(folder).arg(d, 2, 10, QLatin1Char('0'));
        const QString dayFile =
            scratch.file(QStringLiteral("%1%2.txt").arg(d, 2, 10, QLatin1Char('0')).arg(QStringLiteral("03")));
        if (failed == 0 && !QFile::exists(copy))
            failed = d;
        if (d == 15)
            continue;
        QCOMPARE(QFile::exists(copy), failed == 0);
        if (failed == 0)
            QCOMPARE(ReadBytes(copy), Decoded(dayFile));
    }
    QVERIFY2(failed > 1 && failed < 15, qPrintable(QString::number(failed)));
    QCOMPARE(ReadBytes(kept), oldCopy);
    QCOMPARE(QString::fromStdString(err), QStringLiteral("ombrava --tables: Soubor nelze zapsat: %1/2026-03-%2.txt\n")
                                              .arg(folder)
                                              .arg(failed, 2, 10, QLatin1Char('0')));
    QCOMPARE(Temporaries(folder), std::vector<std::string>());
}

// A device or a FIFO named as the PDF: refused with what it is before any
// day file is made; it stays a device or a FIFO.
void TestExportSafety::specialPdfTargetsAreRefused_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("target");  // "fifo": a FIFO in the folder
    QTest::addColumn<QString>("words");
    const QString device = test_support::NullDevice();
    QTest::addRow("command line, %s", qPrintable(device)) << false << device << "je zařízení, ne obyčejný soubor";
    QTest::newRow("command line, a FIFO") << false << "fifo"
                                          << "je roura (FIFO), ne obyčejný soubor";
    QTest::addRow("window, %s", qPrintable(device)) << true << device << "je zařízení, ne obyčejný soubor";
    QTest::newRow("window, a FIFO") << true << "fifo"
                                    << "je roura (FIFO), ne obyčejný soubor";
}

void TestExportSafety::specialPdfTargetsAreRefused()
{
    QFETCH(bool, window);
    QFETCH(QString, target);
    QFETCH(QString, words);
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    const bool fifo = target == "fifo";
    if (fifo && !test_support::HasFifos())
        QSKIP(qPrintable(test_support::NoFifosReason()));
    // The run names the PDF by its whole path; Windows' NUL stands in every folder.
    if (!fifo)
        target = QFileInfo(target).absoluteFilePath();
    if (fifo) {
        target = scratch.file(QStringLiteral("month.pdf"));
        QVERIFY(MakeFifo(target.toStdString()));
    }
    const QString said = QStringLiteral("Soubor nelze zapsat: %1 %2").arg(target, words);

    bool ended = false;
    if (window) {
        TForm2 form;
        form.Edit2.SetText("2026");
        ended = EndsWithoutWaitingOn(target.toStdString(), [&] {
            QVERIFY(!app::RunMonthsToPdf(form, {2}, target, QStringLiteral("Tatvy")).written);
        });
        QCOMPARE(world_->dialogs.messages, std::vector<std::string>{Cp(said)});
    } else {
        std::string err;
        int code = 0;
        ended = EndsWithoutWaitingOn(target.toStdString(), [&] {
            code = RunTables({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                              QStringLiteral("3"), QStringLiteral("--pdf"), target},
                             err);
        });
        QCOMPARE(code, 1);
        QCOMPARE(QString::fromStdString(err), QStringLiteral("ombrava --tables: ") + said + "\n");
    }
    QVERIFY(ended);
    QCOMPARE(DayFileCount(scratch.path()), 0);
    QVERIFY(fifo ? fs::is_fifo(fs::symlink_status(target.toStdString())) : test_support::IsCharacterDevice(target));
    QCOMPARE(Temporaries(scratch.path()), std::vector<std::string>());
}

// A FIFO with no writer as the almanac or as a digit picture: each reader
// refuses it at once, naming it.
void TestExportSafety::fifoSourcesDoNotHang_data()
{
    QTest::addColumn<QString>("fifo");  // in the scratch folder
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("says");
    QTest::newRow("--tables, s.dat") << "s.dat"
                                     << "tables"
                                     << "ombrava --tables: Almanach nelze přečíst: s.dat je roura (FIFO), ne obyčejný "
                                        "soubor\n";
    QTest::newRow("--now, c:\\dech\\s.dat") << "drive_c/dech/s.dat"
                                            << "now"
                                            << "ombrava: Almanach nelze přečíst: %1 je roura (FIFO), ne obyčejný "
                                               "soubor\n";
    QTest::newRow("window, c:\\dech\\s.dat") << "drive_c/dech/s.dat"
                                             << "window"
                                             << "Almanach nelze přečíst: %1 je roura (FIFO), ne obyčejný soubor";
    QTest::newRow("window, 0.bmp") << "0.bmp"
                                   << "window"
                                   << "Soubor 0.bmp je roura (FIFO), ne obyčejný soubor";
}

void TestExportSafety::fifoSourcesDoNotHang()
{
    QFETCH(QString, fifo);
    QFETCH(QString, how);
    QFETCH(QString, says);
    ScratchDir scratch;
    scratch.copyData();
    AlmanacFixture{}.Write(scratch);
    if (!test_support::HasFifos())
        QSKIP(qPrintable(test_support::NoFifosReason()));
    const QString path = scratch.file(fifo);
    QVERIFY(QFile::remove(path));
    QVERIFY(MakeFifo(path.toStdString()));
    if (says.contains(QStringLiteral("%1")))
        says = says.arg(path);

    QString told;
    int code = 0;
    QVERIFY(EndsWithoutWaitingOn(path.toStdString(), [&] {
        if (how == "tables") {
            std::string err;
            code = RunTables({QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
                              QStringLiteral("3"), QStringLiteral("--utf8"), scratch.file(QStringLiteral("kopie"))},
                             err);
            told = QString::fromStdString(err);
        } else if (how == "now") {
            const zones::ScopedSystemZone zone("Europe/Prague");
            QTextStream out(&told);
            QTextStream err(&told);
            code = app::NowCommand({QStringLiteral("ombrava"), QStringLiteral("--now")}, out, err);
        } else {
            const std::unique_ptr<TForm2> form = TForm2::Create();
            QVERIFY(form);
            for (const std::string& message : world_->dialogs.messages)
                told += QString::fromStdString(ToUtf8(message)) + QLatin1Char('\n');
            for (const std::string& error : world_->dialogs.errors)
                told += QString::fromStdString(ToUtf8(error)) + QLatin1Char('\n');
            code = 1;
        }
    }));
    QCOMPARE(code, 1);
    QVERIFY2(told.contains(says), qPrintable(told));
    QVERIFY(fs::is_fifo(path.toStdString()));
}

// A link planted at a name that a run writes (its schedules, the stored form
// of a day, the correction, a temporary table, the PDF's temporary file):
// the file it names keeps its bytes, the run completes, no link is left.
void TestExportSafety::linksAtWorkingNamesAreNotFollowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("run");
    QTest::newRow("p.txt") << "p.txt"
                           << "month";
    QTest::newRow("pom.txt") << "pom.txt"
                             << "month";
    QTest::newRow(".ombrava-0103.txt.tmp") << ".ombrava-0103.txt.tmp"
                                           << "month";
    QTest::newRow("t.txt") << "t.txt"
                           << "month";
    QTest::newRow("t1.txt") << "t1.txt"
                            << "month";
    QTest::newRow(".ombrava-t2.txt.tmp") << ".ombrava-t2.txt.tmp"
                                         << "table";
    QTest::newRow("t2.txt") << "t2.txt"
                            << "table";
    QTest::newRow(".ombrava-2026-03.pdf.tmp") << ".ombrava-2026-03.pdf.tmp"
                                              << "pdf";
}

void TestExportSafety::linksAtWorkingNamesAreNotFollowed()
{
    QFETCH(QString, name);
    QFETCH(QString, run);
    if (!test_support::HasSymbolicLinks())
        QSKIP(qPrintable(test_support::NoSymbolicLinksReason()));
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    const QByteArray victim = "someone else's file\r\n";
    WriteBytes(QStringLiteral("victim.txt"), victim);
    fs::create_symlink("victim.txt", name.toStdString());

    TForm2 form;
    form.Edit2.SetText("2026");
    if (run == "table") {
        PrepareWorkedDay();
        form.TatvyxDblClick(nullptr);
        QCOMPARE(world_->opened, std::vector<std::string>{"t2.txt"});
        QCOMPARE(ReadBytes(QStringLiteral("t2.txt")).count('\n'), 1435);
    } else if (run == "pdf") {
        QVERIFY(app::RunMonthsToPdf(form, {2}, scratch.file(QStringLiteral("2026-03.pdf")), QStringLiteral("Tatvy"))
                    .written);
        QVERIFY(ReadBytes(QStringLiteral("2026-03.pdf")).startsWith("%PDF-"));
    } else {
        form.Edit3.SetText("2.3.");  // the summer-time correction of 2.3. writes pom.txt
        form.Button12.Click();
        QCOMPARE(DayFileCount(scratch.path()), 31);
    }
    QCOMPARE(world_->dialogs.messages, std::vector<std::string>());
    QCOMPARE(ReadBytes(QStringLiteral("victim.txt")), victim);
    QVERIFY(!fs::is_symlink(name.toStdString()));
}

QTEST_MAIN(TestExportSafety)
#include "test_export_safety.moc"
