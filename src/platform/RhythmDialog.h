// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The dialog in which the user sets a breathing rhythm of their own, behind a
// seam that tests replace.

#include <QDialog>

#include <array>
#include <functional>
#include <utility>

#include "text/Rhythm.h"
#include "text/Seam.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace platform {

// Asks the user for a rhythm, filled in with the current one: true and the
// new rhythm when they confirm, false (and `rhythm` untouched) when they cancel.
class RhythmAsker {
public:
    virtual ~RhythmAsker() = default;
    virtual bool Ask(Rhythm& rhythm) = 0;
};

// The slot of the asker in use: one that always cancels (silent: a cancel is
// a valid answer) until main's SystemSeams installs the dialog (DialogAsker).
seam::Slot<RhythmAsker>& RhythmAskerSlot();

// Asks through the installed asker.
bool AskRhythm(Rhythm& rhythm);

// The real asker: the dialog below, modal over the active window.
class DialogAsker : public RhythmAsker {
public:
    bool Ask(Rhythm& rhythm) override;
};

// An asker that answers with a function (tests).
class AnsweringAsker : public RhythmAsker {
public:
    using Answer = std::function<bool(Rhythm& rhythm)>;
    explicit AnsweringAsker(Answer answer) : answer_(std::move(answer)) {}
    bool Ask(Rhythm& rhythm) override { return answer_(rhythm); }

private:
    Answer answer_;
};

// Installs an asker that answers with `answer` for the lifetime of the
// guard, then puts the previous one back. Guards nest; the inner one must end first.
class ScopedRhythmAsker : public seam::Holding<RhythmAsker, AnsweringAsker> {
public:
    explicit ScopedRhythmAsker(AnsweringAsker::Answer answer) : Holding(RhythmAskerSlot(), std::move(answer)) {}
};

// The dialog: inhale, hold, exhale and the hold after the exhale, in seconds.
// Made by ShowRhythmDialog, which the real asker (DialogAsker) calls.
// A number out of its range or left empty is refused with a line inside the
// dialog that says what is allowed; OK and Enter accept valid numbers only.
class RhythmDialog : public QDialog {
public:
    explicit RhythmDialog(const Rhythm& rhythm, QWidget* parent = nullptr);
    // The numbers as they stand (valid only when Problem() is empty).
    Rhythm Value() const;
    // The line that refuses the first wrong number; empty when all are valid.
    QString Problem() const;

    // The controls, for a test that types and clicks as the user would: the
    // box of number `i` (0 the inhale ... 3 the hold after the exhale), the
    // line that says what is wrong, OK.
    QSpinBox& Box(int i) const { return *boxes_[static_cast<std::size_t>(i)]; }
    QLabel& ProblemLine() const { return *problem_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowProblem();
    std::array<QSpinBox*, 4> boxes_{};
    QLabel* problem_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The real dialog, modal over `parent` (the active window when null).
bool ShowRhythmDialog(Rhythm& rhythm, QWidget* parent = nullptr);

}  // namespace platform
