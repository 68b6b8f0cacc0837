// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice/PracticeRemindersDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/views/Symbols.h"

namespace app {

// Lets the user edit a ReminderChoices through widgets and hands back a new one. The constructor
// builds all the controls, SetChoices fills them from a value and Choices reads them out again;
// nothing is stored or applied here. The caller sets the choices, runs the dialog and reads them
// after it was accepted. Check boxes stand for bits of the masks and the combo's row for an enum
// value, so the order in which controls are made carries meaning.
PracticeRemindersDialog::PracticeRemindersDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Připomínky a cíl"));
    auto* layout = new QVBoxLayout(this);
    auto* dailyRow = new QHBoxLayout;
    daily_ = new QCheckBox(QStringLiteral("&Denní připomínka v"), this);
    daily_->setToolTip(QStringLiteral("Připomene cvičení v zvolený čas, jen když dnes ještě žádné nebylo"));
    dailyTime_ = new QTimeEdit(this);
    dailyTime_->setDisplayFormat(QStringLiteral("H:mm"));
    dailyTime_->setAccessibleName(QStringLiteral("Čas denní připomínky"));
    dailyRow->addWidget(daily_);
    dailyRow->addWidget(dailyTime_);
    dailyRow->addStretch(1);
    layout->addLayout(dailyRow);

    auto* changes = new QGroupBox(QStringLiteral("Upozornit před začátkem"), this);
    auto* grid = new QGridLayout(changes);
    grid->addWidget(new QLabel(QStringLiteral("Tatvy:"), changes), 0, 0);
    for (int t = 0; t < TattvaKinds; ++t) {
        // The array index is the Tattva value, and later also the bit number in the mask, so the
        // box and its caption must come from the same `t`.
        tattvas_[static_cast<std::size_t>(t)] = new QCheckBox(TattvaText(static_cast<Tattva>(t)), changes);
        grid->addWidget(tattvas_[static_cast<std::size_t>(t)], 0, t + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Planetární hodiny:"), changes), 1, 0);
    for (int p = 0; p < PlanetKinds; ++p) {
        planets_[static_cast<std::size_t>(p)] = new QCheckBox(PlanetText(static_cast<Planet>(p)), changes);
        // Five planets to a row, beside the label in column 0: p = 4 sits in row 1, column 5, and
        // p = 5 begins row 2 at column 1.
        grid->addWidget(planets_[static_cast<std::size_t>(p)], 1 + p / 5, 1 + p % 5);
    }
    layout->addWidget(changes);

    auto* form = new QFormLayout;
    hours_ = new QComboBox(this);
    // The rows must follow the order of ReminderChoices::Hours, because SetChoices and Choices
    // cast between the row's index and the enum.
    hours_->addItems({QStringLiteral("denní i noční"), QStringLiteral("jen denní"), QStringLiteral("jen noční")});
    form->addRow(QStringLiteral("&Hodiny:"), hours_);
    ahead_ = new QSpinBox(this);
    // The spin box pulls a value outside its range to the nearest limit, so a stored 45 would
    // show, and be read back, as 30.
    ahead_->setRange(0, 30);
    ahead_->setSuffix(QStringLiteral(" min"));
    ahead_->setToolTip(QStringLiteral("Kolik minut před začátkem tatvy nebo hodiny upozornit (0: v tu chvíli)"));
    form->addRow(QStringLiteral("&Předem:"), ahead_);
    goal_ = new QSpinBox(this);
    goal_->setRange(0, 600);
    goal_->setSuffix(QStringLiteral(" min"));
    // Shown in place of the number at the range's minimum, so a goal of 0 reads as no goal.
    goal_->setSpecialValueText(QStringLiteral("bez cíle"));
    goal_->setToolTip(
        QStringLiteral("Denní cíl v minutách; jeho plnění ukazuje okno Praxe a ikona v oznamovací oblasti"));
    form->addRow(QStringLiteral("Denní &cíl:"), goal_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PracticeRemindersDialog::SetChoices(const practice::ReminderChoices& c)
{
    daily_->setChecked(c.daily);
    // Minutes since midnight are split for the editor: 1110 becomes 18:30. The value has to lie
    // within 0 to 1439 to make a valid time.
    dailyTime_->setTime(QTime(c.dailyMinute / 60, c.dailyMinute % 60));
    for (int t = 0; t < TattvaKinds; ++t)
        tattvas_[static_cast<std::size_t>(t)]->setChecked((c.tattvas & (1U << t)) != 0);
    for (int p = 0; p < PlanetKinds; ++p)
        planets_[static_cast<std::size_t>(p)]->setChecked((c.planets & (1U << p)) != 0);
    hours_->setCurrentIndex(static_cast<int>(c.hours));
    ahead_->setValue(c.ahead);
    goal_->setValue(c.goalMinutes);
}

// The reverse of SetChoices. It begins with default choices and adds a bit for each ticked box:
// boxes 0 and 2 give 1 | 4 = 5. It does not look at how the dialog ended, so the caller must check
// for acceptance first.
practice::ReminderChoices PracticeRemindersDialog::Choices() const
{
    practice::ReminderChoices c;
    c.daily = daily_->isChecked();
    c.dailyMinute = dailyTime_->time().hour() * 60 + dailyTime_->time().minute();
    for (int t = 0; t < TattvaKinds; ++t)
        if (tattvas_[static_cast<std::size_t>(t)]->isChecked())
            c.tattvas |= 1U << t;
    for (int p = 0; p < PlanetKinds; ++p)
        if (planets_[static_cast<std::size_t>(p)]->isChecked())
            c.planets |= 1U << p;
    c.hours = static_cast<practice::ReminderChoices::Hours>(hours_->currentIndex());
    c.ahead = ahead_->value();
    c.goalMinutes = goal_->value();
    return c;
}

}  // namespace app
