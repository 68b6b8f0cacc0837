// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one way a table reaches the user: shown in the table window (or
// WordPad on Windows, or the desktop's editor when the user chose that),
// handed to the editor as a UTF-8 copy, saved where the user says, printed.
// main's SystemSeams installs the real opener; tests install a stand-in
// through ScopedTableOpener, which puts the previous one back when its scope
// ends. The real opener reaches the desktop through DesktopParts, a seam of
// its own.

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/tables/TableToShow.h"
#include "print/Printing.h"
#include "text/Seam.h"

class QWidget;

namespace app {

class TableOpener {
public:
    virtual ~TableOpener() = default;
    // Shows the day's full table (the file of `day`, Windows-1250) to the user.
    virtual void ShowTable(const TableToShow& day) = 0;
    // Hands the UTF-8 text file at the absolute `path` to the desktop's
    // editor; when none takes it, `fallback` (Windows-1250) is shown in the
    // program's own read-only viewer.
    virtual void OpenInEditor(const QString& path, const std::string& fallback) = 0;
    // Asks where to write a file, starting at `suggested`; empty when the
    // user cancels. `filter` receives the chosen one of `filters` (";;").
    virtual QString AskSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filters,
                                QString* filter) = 0;
    // Asks for a folder; empty when the user cancels.
    virtual QString AskFolder(QWidget* parent, const QString& title) = 0;
    // Prints through `paint` after the print dialog (or a preview with its
    // own print button); nothing when the user cancels.
    virtual void Print(QWidget* parent, const print::Paint& paint, bool preview) = 0;
};

// The slot of the opener in use. Until main installs the real one, every
// request writes one line on stderr and does nothing (logging).
seam::Slot<TableOpener>& TableOpenerSlot();
// The installed opener.
inline TableOpener& CurrentTableOpener() { return *TableOpenerSlot(); }

// Installs `opener` for the lifetime of the guard, which owns it, then puts
// back the one installed before. Guards nest; the inner one must end first.
class ScopedTableOpener {
public:
    explicit ScopedTableOpener(std::unique_ptr<TableOpener> opener)
        : opener_(std::move(opener)), scoped_(TableOpenerSlot(), *opener_)
    {}

    TableOpener& operator*() const { return *opener_; }

private:
    std::unique_ptr<TableOpener> opener_;
    seam::Scoped<TableOpener> scoped_;
};

// How the real opener reaches the desktop: a struct of small seams in one
// slot, the system's own from the start; the opener reads them at each use.
struct DesktopParts {
    // Hands a file (absolute path) to the desktop's handler and reports
    // whether it took it (platform::OpenWithDesktop).
    std::function<void(const QString& path, std::function<void(bool opened)> done)> open;
    // The program's own read-only viewer (platform::ShowTextViewer).
    std::function<void(const std::string& fileName)> view;
    // The print dialog and the preview (print::PrintDialogs); empty: Qt's own.
    decltype(print::PrintDialogs::askPrinter) askPrinter;
    decltype(print::PrintDialogs::preview) preview;
    // "wordpad.exe <fileName>" where WordPad is installed; false where it is
    // not (platform::OpenWithWordpad, always false off Windows).
    std::function<bool(const std::string& fileName)> wordpad = {};
};

// The slot of the parts in use.
seam::Slot<DesktopParts>& DesktopPartsSlot();

// Puts `parts` in use for the lifetime of the guard, then the ones before; a
// part left empty is the system's (the print dialog and the preview: Qt's
// own).
class ScopedDesktopParts : public seam::Holding<DesktopParts> {
public:
    explicit ScopedDesktopParts(DesktopParts parts);
};

// The real opener: the table goes into the table window, or, when
// "Vždy otevřít v editoru" is remembered, to "wordpad.exe t2.txt" where
// WordPad is installed (Windows), else as a UTF-8 copy into the desktop's
// editor, else into the viewer.
std::unique_ptr<TableOpener> MakeSystemTableOpener();

// The remembered choice "Vždy otevřít v editoru" (false: the table window).
bool AlwaysOpenInEditor();
void SetAlwaysOpenInEditor(bool always);

}  // namespace app
