// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own table opener, which main installs: the table window, or
// the editor where the user chose it, and the system's dialogs. Apart from
// the seam (TableOpener.cpp), so that the table window, which asks the seam,
// and the opener, which shows the window, do not lean on each other.

#include <QFileDialog>

#include "app/tables/TableExports.h"
#include "app/tables/TableOpener.h"
#include "app/tables/TableWindow.h"
#include "print/Printing.h"

namespace app {

namespace {

class SystemTableOpener : public TableOpener {
public:
    void ShowTable(const TableToShow& day) override
    {
        if (!AlwaysOpenInEditor()) {
            ShowTableWindow(day);
            return;
        }
        // "wordpad.exe t2.txt" where WordPad is there (Windows), else the
        // user's editor with a UTF-8 copy, else the viewer.
        if ((*DesktopPartsSlot()).wordpad(day.fileName))
            return;
        const QString copy = WriteEditorCopy(day);
        if (!copy.isEmpty())
            OpenInEditor(copy, day.fileName);
    }

    void OpenInEditor(const QString& path, const std::string& fallback) override
    {
        const DesktopParts& parts = *DesktopPartsSlot();
        parts.open(path, [view = parts.view, fallback](bool opened) {
            if (!opened)
                view(fallback);
        });
    }

    QString AskSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filters,
                        QString* filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, suggested, filters, filter);
    }

    QString AskFolder(QWidget* parent, const QString& title) override
    {
        return QFileDialog::getExistingDirectory(parent, title);
    }

    void Print(QWidget* parent, const print::Paint& paint, bool preview) override
    {
        const DesktopParts& parts = *DesktopPartsSlot();
        print::Print(parent, paint, preview, {parts.askPrinter, parts.preview});
    }
};

}  // namespace

std::unique_ptr<TableOpener> MakeSystemTableOpener() { return std::make_unique<SystemTableOpener>(); }

}  // namespace app
