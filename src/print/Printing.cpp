// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/Printing.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace print {

namespace {

// Runs one print: Print makes the printer, then either asks with a dialog and paints once, or
// leaves the painting to a preview. A dialog given by the caller replaces Qt's own.
bool AskPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void ShowPreview(QPrinter& printer, QWidget* parent, const Paint& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Náhled tisku"));
    // The signal can come again, as when the page setup changes, so `paint` must be repeatable.
    // Holding it by reference works because exec() returns only after the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

}  // namespace

void Print(QWidget* parent, const Paint& paint, bool preview, const PrintDialogs& dialogs)
{
    QPrinter printer(QPrinter::HighResolution);
    if (preview) {
        if (dialogs.preview)
            dialogs.preview(printer, parent, paint);
        else
            ShowPreview(printer, parent, paint);
        // The preview prints by its own button, so no print dialog follows.
        return;
    }
    const bool accepted = dialogs.askPrinter ? dialogs.askPrinter(printer, parent) : AskPrinter(printer, parent);
    if (accepted)
        paint(printer);
}

}  // namespace print
