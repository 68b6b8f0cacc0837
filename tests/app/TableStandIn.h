// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A table opener that opens nothing: it records the tables it is asked to
// show and the files it is asked to hand to the editor, answers the save
// questions with the paths a test gives, and prints into a PDF file.
//     const TableStandIn tables(world_->opened);
// TestWorldWithTables makes both for every test function of a class.

#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/tables/TableOpener.h"

class RecordingTableOpener : public app::TableOpener {
public:
    explicit RecordingTableOpener(std::vector<std::string>& shown) : shown_(shown) {}

    void ShowTable(const app::TableToShow& day) override { shown_.push_back(day.fileName); }
    void OpenInEditor(const QString& path, const std::string& fallback) override
    {
        edited.push_back(path);
        fallbacks.push_back(fallback);
    }
    QString AskSaveFile(QWidget*, const QString&, const QString& suggested, const QString&, QString* filter) override
    {
        suggestions.push_back(suggested);
        if (filter && !chosenFilter.isEmpty())
            *filter = chosenFilter;
        return savePath;
    }
    QString AskFolder(QWidget*, const QString&) override { return folder; }
    void Print(QWidget*, const print::Paint& paint, bool preview) override
    {
        previews.push_back(preview);
        if (printTo.isEmpty())
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        paint(printer);
    }

    std::vector<QString> edited;         // UTF-8 files handed to the editor
    std::vector<std::string> fallbacks;  // what the viewer would show
    std::vector<QString> suggestions;    // names the save questions suggested
    std::vector<bool> previews;          // one per print: preview or not
    QString savePath;                    // the answer to every save question
    QString chosenFilter;                // the filter the "user" picks
    QString folder;                      // the answer to every folder question
    QString printTo;                     // a PDF that prints go into

private:
    std::vector<std::string>& shown_;
};

// Installs a RecordingTableOpener for its lifetime; `shown` receives the
// tables it is asked to show.
class TableStandIn {
public:
    explicit TableStandIn(std::vector<std::string>& shown)
        : opener_(new RecordingTableOpener(shown)), guard_(std::unique_ptr<app::TableOpener>(opener_))
    {}
    RecordingTableOpener* operator->() const { return opener_; }

private:
    RecordingTableOpener* opener_;  // owned by the guard
    app::ScopedTableOpener guard_;
};

// A known world whose tables go to a stand-in, made anew for every test
// function of a class (the stand-in ends before the world it records into):
//     std::optional<TestWorldWithTables> world_;
//     void init() { world_.emplace(); }
//     void cleanup() { world_.reset(); }
struct TestWorldWithTables : TestWorld {
    TableStandIn tables{opened};
};
