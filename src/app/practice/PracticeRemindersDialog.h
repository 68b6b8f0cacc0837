// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// "Připomínky a cíl": the daily reminder and its time, the tattvas and the
// planets whose start is announced, day or night hours, how many minutes
// ahead, and the day's goal in minutes. Modal; its owner saves the choices.

#include <QDialog>

#include <array>

#include "practice/Reminders.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace app {

class PracticeRemindersDialog : public QDialog {
public:
    explicit PracticeRemindersDialog(QWidget* parent = nullptr);
    void SetChoices(const practice::ReminderChoices& choices);
    practice::ReminderChoices Choices() const;

private:
    QCheckBox* daily_ = nullptr;
    QTimeEdit* dailyTime_ = nullptr;
    std::array<QCheckBox*, TattvaKinds> tattvas_{};
    std::array<QCheckBox*, PlanetKinds> planets_{};
    QComboBox* hours_ = nullptr;
    QSpinBox* ahead_ = nullptr;
    QSpinBox* goal_ = nullptr;
};

}  // namespace app
