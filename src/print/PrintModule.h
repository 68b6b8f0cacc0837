// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The printing module (ombrava-print): the only part of the program that
// links Qt Print Support. The program loads it at the first print, so that
// a start that never prints does not load that library. Its whole interface
// is the table of functions below, found by the name kPrintModuleEntry; it
// names Qt Print Support's types only through the dialogs a test replaces.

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

// What the module offers; `version` is kPrintModuleVersion of the build
// that made it, so that a module left over from another build is refused.
struct PrintModule {
    int version;
    // Prints through `paint` on a high-resolution printer after the print
    // dialog, or shows the preview; nothing when the user cancels.
    void (*print)(QWidget* parent, const Paint& paint, bool preview, const PrintDialogs& dialogs);
};

// Raised whenever PrintModule or PrintDialogs change shape.
constexpr int kPrintModuleVersion = 1;

// The module's file name in its folder, and its entry point: a function
// `const print::PrintModule* ombrava_print_module()` with C linkage.
#ifdef _WIN32
constexpr const char* kPrintModuleFile = "ombrava-print.dll";
#else
constexpr const char* kPrintModuleFile = "ombrava-print.so";
#endif
constexpr const char* kPrintModuleEntry = "ombrava_print_module";

}  // namespace print
