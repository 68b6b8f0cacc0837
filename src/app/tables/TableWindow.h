// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The table window: one day's full table, readable, printable and kept as
// the user likes (UTF-8 text, CSV, PDF), with the stored day file's change
// rows or every minute.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/TableToShow.h"
#include "rows/DayRows.h"
#include "rows/TableDay.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace app {

class DayPicture;

// One at a time, made by ShowTableWindow; it deletes itself when closed.
class TableWindow : public QWidget {
public:
    // What the window's buttons do, the two choices of rows included.
    enum class Action { Changes, EveryMinute, Print, Preview, Pdf, SaveAs, Editor, YearPdf, AlwaysEditor };

    explicit TableWindow(QWidget* parent);

    // Shows `day`: its title, place, ruler, picture and rows.
    void Show(TableToShow day);

    // What the window shows, for tests and the screen reader.
    QString TitleText() const;
    QString PlaceText() const;
    QString RulerText() const;
    // The rows as they stand in the window, one a line.
    QStringList RowTexts() const;
    const DayPicture& Picture() const { return *picture_; }
    // The button that does `action`, for a test that presses it as the user would.
    QAbstractButton& Button(Action action) const;
    // The rows' view, where the keyboard is while the table is read.
    QPlainTextEdit& RowsView() const { return *rows_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    QVBoxLayout* BuildButtons();
    void ShowRows();
    QString DayTitle() const;
    std::optional<int> NowInTable(const rows::TableDay& picture) const;
    const std::vector<std::string>& Rows() const;
    std::vector<std::string> HeaderedRows() const;
    rows::PrintedDay Printed() const;
    void SaveAs();
    void SavePdf();
    void OpenInEditor();

    TableToShow day_;
    std::vector<std::string> all_;
    std::vector<std::string> changes_;
    rows::PrintedDay printed_;
    QLabel* title_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* ruler_ = nullptr;
    DayPicture* picture_ = nullptr;
    QPlainTextEdit* rows_ = nullptr;
    std::array<QAbstractButton*, 9> buttons_{};  // by Action
};

// Opens the table window on `day` above the active window, or brings the
// open one to the front showing `day`.
TableWindow* ShowTableWindow(const TableToShow& day);

// The table window on the screen; nullptr when none is shown.
TableWindow* ShownTableWindow();

}  // namespace app
