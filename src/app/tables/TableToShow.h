// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The day whose full table is shown: what the table window, the editor's
// copy and the table opener take.

#include <functional>
#include <string>

class QWidget;

namespace app {

// The day of a table as its heading shows it (Windows-1250 texts).
struct TableToShow {
    std::string fileName;  // the table file, "t2.txt"
    std::string dayKey;    // "14.12."
    std::string yearText;  // "2025"
    std::string ruler;     // the day's planet and tattva: Label11's caption
    // The window the table belongs to (the table window stays above it).
    QWidget* owner = nullptr;
    // Makes the year's day files and one PDF of them (the window's "Rok do
    // PDF…"); empty: not offered.
    std::function<void(QWidget* parent)> yearPdf;
};

}  // namespace app
