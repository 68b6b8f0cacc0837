// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing goes through the module ombrava-print, loaded at the first print:
// loaded from the build tree it prints the pages it is given on a
// high-resolution printer; where it is missing or broken, the user is told
// that printing is not available and why, nothing is painted and no dialog
// opens; a module that appears later is loaded at the next print.

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <utility>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/tables/PrintLoader.h"
#include "app/tables/TableOpener.h"
#include "print/PrintModule.h"
#include "text/Cp1250.h"

namespace {

const QString kBuildDir = QStringLiteral(OMBRAVA_PRINT_MODULE_BUILD_DIR);

// Two pages, each with its own line.
void PaintTwoPages(QPagedPaintDevice& device)
{
    QPainter painter(&device);
    painter.drawText(QPointF(200, 400), QStringLiteral("První strana"));
    device.newPage();
    painter.drawText(QPointF(200, 400), QStringLiteral("Druhá strana"));
}

// The text of a PDF's pages (pdftotext), one entry a page.
QStringList PdfPages(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {QStringLiteral("pdftotext missing: install poppler-utils")};
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    process.waitForFinished();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

// The print dialog and the preview stand-ins: each counts its calls and
// points the printer at `pdf`, as a user picks a printer.
struct PrintDialogsStandIn {
    explicit PrintDialogsStandIn(QString target) : pdf(std::move(target)) {}

    print::PrintDialogs Dialogs()
    {
        return {[this](QPrinter& printer, QWidget*) {
                    ++asked;
                    Target(printer);
                    return true;
                },
                [this](QPrinter& printer, QWidget*, const print::Paint& paint) {
                    ++previewed;
                    Target(printer);
                    paint(printer);
                }};
    }
    void Target(QPrinter& printer)
    {
        resolution = printer.resolution();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }

    QString pdf;
    int asked = 0;
    int previewed = 0;
    int resolution = 0;
};

app::DesktopParts PartsFrom(const QString& folder, PrintDialogsStandIn& dialogs)
{
    const print::PrintDialogs parts = dialogs.Dialogs();
    return {[](const QString&, auto) {}, {}, parts.askPrinter, parts.preview, {folder}};
}

// The program's own opener, looking for the module in `folder` only.
struct OpenerFrom {
    OpenerFrom(const QString& folder, PrintDialogsStandIn& dialogs) : parts(PartsFrom(folder, dialogs)) {}
    const app::ScopedDesktopParts parts;
    const app::ScopedTableOpener opener{app::MakeSystemTableOpener()};
};

}  // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void theModulePrintsThePages_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("Tisk") << false;
        QTest::newRow("Náhled") << true;
    }

    // Loaded from the build tree as the program loads it, the module hands
    // the dialog a high-resolution printer and prints every page on it.
    void theModulePrintsThePages()
    {
        QFETCH(bool, preview);
        const QTemporaryDir scratch;
        PrintDialogsStandIn dialogs(scratch.filePath(QStringLiteral("tisk.pdf")));
        app::PrintModuleLoader loader({kBuildDir});

        const print::PrintModule* module = loader.Module();

        QVERIFY2(module, qPrintable(loader.Failure()));
        module->print(nullptr, PaintTwoPages, preview, dialogs.Dialogs());
        QCOMPARE(dialogs.asked, preview ? 0 : 1);
        QCOMPARE(dialogs.previewed, preview ? 1 : 0);
        QCOMPARE(dialogs.resolution, QPrinter(QPrinter::HighResolution).resolution());
        QCOMPARE(PdfPages(dialogs.pdf), QStringList({QStringLiteral("První strana"), QStringLiteral("Druhá strana")}));
    }

    void printingUnavailableIsSaid_data()
    {
        QTest::addColumn<QByteArray>("file");  // put in the folder as ombrava-print.so; empty: none
        QTest::addColumn<QString>("why");
        const QString module = QString::fromLatin1(print::kPrintModuleFile);
        QTest::newRow("no module") << QByteArray() << QStringLiteral("soubor %1 není v ").arg(module);
        QTest::newRow("not a module") << QByteArray("not a shared object\n") << module;
    }

    // Without a loadable module, "Tisk…" and "Náhled…" each say in the error
    // box that printing is not available and why; nothing is painted and
    // neither dialog opens.
    void printingUnavailableIsSaid()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, why);
        const TestWorld world;
        const QTemporaryDir folder;
        if (!file.isEmpty())
            WriteBytes(folder.filePath(QString::fromLatin1(print::kPrintModuleFile)), file);
        PrintDialogsStandIn dialogs(folder.filePath(QStringLiteral("tisk.pdf")));
        const OpenerFrom opener(folder.path(), dialogs);
        int painted = 0;

        for (const bool preview : {false, true})
            app::CurrentTableOpener().Print(
                nullptr, [&painted](QPagedPaintDevice&) { ++painted; }, preview);

        QCOMPARE(painted, 0);
        QCOMPARE(dialogs.asked + dialogs.previewed, 0);
        QCOMPARE(world.dialogs.errors.size(), std::size_t{2});
        for (const std::string& error : world.dialogs.errors) {
            const QString text = QString::fromStdString(ToUtf8(error));
            QVERIFY2(text.startsWith(QStringLiteral("Tisk není k dispozici")), qPrintable(text));
            QVERIFY2(text.contains(why), qPrintable(text));
        }
    }

    // A module installed after a failed print is loaded at the next one.
    void aModuleInstalledLaterIsLoaded()
    {
        const TestWorld world;
        const QTemporaryDir folder;
        PrintDialogsStandIn dialogs(folder.filePath(QStringLiteral("tisk.pdf")));
        const OpenerFrom opener(folder.path(), dialogs);
        app::CurrentTableOpener().Print(nullptr, PaintTwoPages, false);
        QCOMPARE(world.dialogs.errors.size(), std::size_t{1});

        const QString module = QString::fromLatin1(print::kPrintModuleFile);
        QVERIFY(QFile::copy(QDir(kBuildDir).filePath(module), folder.filePath(module)));
        app::CurrentTableOpener().Print(nullptr, PaintTwoPages, false);

        QCOMPARE(world.dialogs.errors.size(), std::size_t{1});
        QCOMPARE(dialogs.asked, 1);
        QCOMPARE(PdfPages(dialogs.pdf), QStringList({QStringLiteral("První strana"), QStringLiteral("Druhá strana")}));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
