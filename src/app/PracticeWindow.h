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

private:
    void Build();
    void DeleteSelected();

    practice::PracticeLog& log_;
    practice::Summary summary_;
    QLabel* totals_ = nullptr;
    QLabel* streak_ = nullptr;
    QLabel* problem_ = nullptr;
    PracticePicture* picture_ = nullptr;
    PracticeTable* table_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* delete_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

// "10 min 24 s", "48 s".
QString PracticeDuration(int seconds);
// "1 den", "3 dny", "5 dní".
QString PracticeDays(int days);

}  // namespace app
