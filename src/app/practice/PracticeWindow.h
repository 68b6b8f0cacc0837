// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Praxe window: the practice in numbers (today, this week, this month,
// all time; the current and the longest streak of days), in pictures
// (PracticePicture) and session by session, newest first, sortable by any
// column, with delete after a question. Not modal; the PracticeCompanion
// makes it and refreshes it when the log changes.

#include <QString>
#include <QWidget>

#include <functional>

#include "practice/PracticeLog.h"
#include "practice/Statistics.h"

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;

namespace app {

class PracticePicture;
class PracticeTable;

class PracticeWindow : public QWidget {
public:
    explicit PracticeWindow(practice::PracticeLog& log, QWidget* parent = nullptr);
    ~PracticeWindow() override;
    PracticeWindow(const PracticeWindow&) = delete;
    PracticeWindow& operator=(const PracticeWindow&) = delete;

    // Reads the log anew and shows it for the clock's day.
    void Refresh();
    // Asks before a delete; tests answer here.
    std::function<bool(QWidget* parent, const QString& question)> confirm;
    // Asks for a file to save (`save`) or to open; empty: cancelled. Tests answer here.
    std::function<QString(QWidget* parent, bool save, const QString& title, const QString& filter)> chooseFile;
    // Writes the log as CSV or JSON to a file the user chooses; reads a CSV
    // back, skipping the sessions whose start is known. The outcome shows
    // in the window's status line.
    void ExportCsv();
    void ExportJson();
    void ImportCsv();
    QString StatusText() const;
    // The day's goal line ("Cíl dne: 12 z 20 min"; empty: none), and what
    // "Připomínky…" does; the companion puts its own here.
    std::function<QString()> goalText = [] { return QString(); };
    std::function<void()> onReminders = [] {};

    // What the window shows, for tests.
    QString TotalsText() const;
    QString StreakText() const;
    QString ProblemText() const;
    int RowCount() const;
    // The cells of a row of the list as shown, joined by " | ".
    QString RowText(int row) const;
    const practice::Summary& Summary() const { return summary_; }
    const PracticePicture& Picture() const { return *picture_; }
    // Sorts the list by `column` (0: the start), as a click on its header does.
    void SortBy(int column, Qt::SortOrder order);
    // Selects row `row` of the list and deletes its session (after the question).
    void DeleteRow(int row);

protected:
    // Esc closes the window, as it closes Nyní.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void DeleteSelected();
    void Export(const QString& title, const QString& filter, const std::string& bytes);
    QHBoxLayout* BuildButtons();

    practice::PracticeLog& log_;
    practice::Summary summary_;
    QLabel* totals_ = nullptr;
    QLabel* streak_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* status_ = nullptr;
    PracticePicture* picture_ = nullptr;
    PracticeTable* table_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* delete_ = nullptr;
};

// "10 min 24 s", "48 s".
QString PracticeDuration(int seconds);
// "1 den", "3 dny", "5 dní".
QString PracticeDays(int days);

}  // namespace app
