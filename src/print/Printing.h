// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Printing: the only part of the program that uses Qt Print Support. It
// names Print Support's types only through the dialogs a test replaces.

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace print {

// Draws the pages of a print on the device it is given.
using Paint = std::function<void(QPagedPaintDevice& device)>;

// The dialogs of a print; an empty one is Qt's own.
struct PrintDialogs {
    // The print dialog on `printer`: true when the user prints (QPrintDialog).
    std::function<bool(QPrinter& printer, QWidget* parent)> askPrinter;
    // The preview of what `paint` draws on `printer`, with its own print
    // button; returns when the user closes it (QPrintPreviewDialog).
    std::function<void(QPrinter& printer, QWidget* parent, const Paint& paint)> preview;
};

// Prints through `paint` on a high-resolution printer after the print
// dialog, or shows the preview; nothing when the user cancels.
void Print(QWidget* parent, const Paint& paint, bool preview, const PrintDialogs& dialogs);

}  // namespace print
