// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing hands the dialog, or the preview, a high-resolution printer and
// prints every page it is given on it.

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "SystemParts.h"
#include "print/Printing.h"

namespace {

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
    QString failure;
    const QByteArray output =
        test_support::RunHostProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, failure);
    if (!failure.isEmpty())
        return {failure + QStringLiteral(" (install poppler-utils)")};
    QStringList pages = QString::fromUtf8(output).split(QLatin1Char('\f'));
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

}  // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void printsEveryPageOnAHighResolutionPrinter_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("Tisk") << false;
        QTest::newRow("Náhled") << true;
    }

    // The dialog, or the preview, gets a high-resolution printer, and every
    // page is printed on it.
    void printsEveryPageOnAHighResolutionPrinter()
    {
        QFETCH(bool, preview);
        const QTemporaryDir scratch;
        PrintDialogsStandIn dialogs(scratch.filePath(QStringLiteral("tisk.pdf")));

        print::Print(nullptr, PaintTwoPages, preview, dialogs.Dialogs());
        QCOMPARE(dialogs.asked, preview ? 0 : 1);
        QCOMPARE(dialogs.previewed, preview ? 1 : 0);
        QCOMPARE(dialogs.resolution, QPrinter(QPrinter::HighResolution).resolution());
        QCOMPARE(PdfPages(dialogs.pdf), QStringList({QStringLiteral("První strana"), QStringLiteral("Druhá strana")}));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
