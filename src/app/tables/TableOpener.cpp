// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/TableOpener.h"

#include <cstdio>
#include <utility>

#include "platform/Application.h"
#include "platform/DesktopOpen.h"
#include "platform/QtText.h"
#include "platform/Settings.h"
#include "platform/TextViewer.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

namespace {

// Stands in until main installs the real opener: says so once a request.
class NoTableOpener : public TableOpener {
public:
    void ShowTable(const TableToShow& day) override { Say("ShowTable", day.fileName.c_str()); }
    void OpenInEditor(const QString& path, const std::string&) override
    {
        Say("OpenInEditor", path.toLocal8Bit().constData());
    }
    // An empty answer is what a cancelled dialog gives, so callers such as SaveAs simply stop; the
    // last argument, the chosen filter, is left as the caller set it.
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
    // Built on the first call and kept until the program ends, so the reference handed to the slot
    // outlives every window that asks through it.
    static NoTableOpener none;
    return none;
}

// Fills each empty part with the system's own.
DesktopParts WithSystemParts(DesktopParts parts)
{
    // Each part is tested on its own, so a caller may replace one and keep the system's for the
    // others.
    if (!parts.open)
        parts.open = [](const QString& path, std::function<void(bool)> done) {
            platform::OpenWithDesktop(path, std::move(done));
        };
    if (!parts.view)
        parts.view = [](const std::string& fileName) { platform::ShowTextViewer(fileName); };
    if (!parts.wordpad)
        parts.wordpad = [](const std::string& fileName) {
            // The file name arrives in Windows-1250 and is decoded here, because this call takes a
            // QString.
            return platform::OpenWithWordpad(platform::QStringFromCp1250(fileName));
        };
    // askPrinter and preview may still be empty here; empty stands for Qt's own dialogs.
    return parts;
}

DesktopParts& SystemParts()
{
    static DesktopParts system = WithSystemParts({});
    return system;
}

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

// The gaps are filled before the parts enter the slot, so in a nested guard an empty part means
// the system's, not the one the outer guard installed.
ScopedDesktopParts::ScopedDesktopParts(DesktopParts parts)
    : Holding(DesktopPartsSlot(), WithSystemParts(std::move(parts)))
{}

bool AlwaysOpenInEditor() { return platform::AppSettings().Get(platform::settings::kTablesAlwaysEditor); }
void SetAlwaysOpenInEditor(bool always)
{
    platform::AppSettings().Set(platform::settings::kTablesAlwaysEditor, always);
}

}  // namespace app
