// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/TableOpener.h"

#include <QFileDialog>

#include <cstdio>
#include <utility>

#include "app/tables/TableExports.h"
#include "app/tables/TableWindow.h"
#include "platform/Application.h"
#include "platform/DesktopOpen.h"
#include "platform/QtText.h"
#include "platform/Settings.h"
#include "platform/TextViewer.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

namespace {

const QString kAlwaysEditorKey = QStringLiteral("tabulky/vzdy_editor");

// Stands in until main installs the real opener: says so once a request.
class NoTableOpener : public TableOpener {
public:
    void ShowTable(const TableToShow& day) override { Say("ShowTable", day.fileName.c_str()); }
    void OpenInEditor(const QString& path, const std::string&) override
    {
        Say("OpenInEditor", path.toLocal8Bit().constData());
    }
    QString AskSaveFile(QWidget*, const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString AskFolder(QWidget*, const QString&) override { return {}; }
    void Print(QWidget*, const print::Paint&, bool) override {}

private:
    static void Say(const char* what, const char* name)
    {
        std::fprintf(stderr, "Ombrava: no table opener installed (%s %s)\n", what, name);
    }
};

TableOpener& LoggingOpener()
{
    static NoTableOpener none;
    return none;
}

// Fills each empty part with the system's own.
DesktopParts WithSystemParts(DesktopParts parts)
{
    if (!parts.open)
        parts.open = [](const QString& path, std::function<void(bool)> done) {
            platform::OpenWithDesktop(path, std::move(done));
        };
    if (!parts.view)
        parts.view = [](const std::string& fileName) { platform::ShowTextViewer(fileName); };
    if (!parts.wordpad)
        parts.wordpad = [](const std::string& fileName) {
            return platform::OpenWithWordpad(platform::QStringFromCp1250(fileName));
        };
    return parts;
}

DesktopParts& SystemParts()
{
    static DesktopParts system = WithSystemParts({});
    return system;
}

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

seam::Slot<TableOpener>& TableOpenerSlot()
{
    static seam::Slot<TableOpener> slot(&LoggingOpener);
    return slot;
}

seam::Slot<DesktopParts>& DesktopPartsSlot()
{
    static seam::Slot<DesktopParts> slot(&SystemParts);
    return slot;
}

ScopedDesktopParts::ScopedDesktopParts(DesktopParts parts)
    : Holding(DesktopPartsSlot(), WithSystemParts(std::move(parts)))
{}

std::unique_ptr<TableOpener> MakeSystemTableOpener() { return std::make_unique<SystemTableOpener>(); }

bool AlwaysOpenInEditor() { return platform::AppSettings().Bool(kAlwaysEditorKey, false); }
void SetAlwaysOpenInEditor(bool always) { platform::AppSettings().SetBool(kAlwaysEditorKey, always); }

}  // namespace app
