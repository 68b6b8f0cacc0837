// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Nyní window: what is in force now, live. The tattva with its figure,
// the minutes left and a bar through its 24 minutes; the planetary hour with
// its planet's sign; the day's ruler; the next five changes; the picture of
// the whole table day; the place and the almanac; and the choices of notices
// and of opening at start. Not modal; the NowCompanion feeds it.

#include <QWidget>

#include <array>
#include <functional>

#include "app/views/DayPicture.h"
#include "state/Now.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace app {

// The tattva's figure in its colour.
class TattvaSymbol : public QWidget {
public:
    explicit TattvaSymbol(QWidget* parent = nullptr);
    void SetTattva(Tattva tattva);
    Tattva Shown() const { return tattva_; }
    QSize sizeHint() const override { return {64, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tattva tattva_ = Tattva::Akasa;
};

// A bar through the tattva's 24 minutes, filled in its colour.
class TattvaBar : public QWidget {
public:
    explicit TattvaBar(QWidget* parent = nullptr);
    // `minutesIn` of `length` minutes have passed.
    void SetProgress(Tattva tattva, int minutesIn, int length);
    double Fraction() const;
    QColor Colour() const;
    QSize sizeHint() const override { return {200, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tattva tattva_ = Tattva::Akasa;
    int minutesIn_ = 0;
    int length_ = 24;
};

// Which changes a notice is given for (remembered as its number).
enum class NoticeChoice { Off = 0, Tattva = 1, Hour = 2, Both = 3 };

// Made by NowCompanion at its first opening.
class NowWindow : public QWidget {
public:
    explicit NowWindow(QWidget* parent = nullptr);

    // Shows an answer (or its sentence), with the place and almanac line.
    void ShowAnswer(const NowAnswer& answer, const QString& place);
    // The remembered choices that the window offers.
    struct Choices {
        NoticeChoice notices = NoticeChoice::Off;
        bool sound = false;
        bool openAtStart = false;
        bool tray = true;
    };
    // Shows the choices; runs no callback.
    void SetChoices(const Choices& choices);
    Choices CurrentChoices() const;
    // Called when the user changes a choice.
    std::function<void(const Choices& choices)> onChoices;
    // Called when the window is shown or hidden.
    std::function<void(bool visible)> onVisibility;
    // Called by "Změnit místo…".
    std::function<void()> onChangePlace;

    // What the window shows, for tests and the screen reader.
    QString TattvaText() const;
    QString TattvaLeftText() const;
    QString HourText() const;
    QString HourLeftText() const;
    QString RulerText() const;
    QStringList ChangeTexts() const;
    QString PlaceText() const;
    QString FailureText() const;
    const TattvaSymbol& Symbol() const { return *symbol_; }
    const TattvaBar& Bar() const { return *bar_; }
    const DayPicture& Picture() const { return *picture_; }
    QPushButton& ChangePlaceButton() { return *changePlace_; }
    DayPicture& Picture() { return *picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* BuildAnswer();
    QWidget* BuildChoices();
    void ChoiceChanged();
    void ApplyFonts();
    TattvaSymbol* symbol_ = nullptr;
    TattvaBar* bar_ = nullptr;
    QLabel* tattva_ = nullptr;
    QLabel* tattvaLeft_ = nullptr;
    QLabel* planetSign_ = nullptr;
    QLabel* hour_ = nullptr;
    QLabel* hourLeft_ = nullptr;
    QLabel* ruler_ = nullptr;
    std::array<QLabel*, 5> changes_{};
    DayPicture* picture_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* failure_ = nullptr;
    QWidget* answer_ = nullptr;
    QComboBox* notices_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QCheckBox* openAtStart_ = nullptr;
    QCheckBox* tray_ = nullptr;
    QPushButton* changePlace_ = nullptr;
    bool settingChoices_ = false;
};

// The day picture's value of an answer's table day.
rows::TableDay TableDayOf(const NowAnswer& answer);

}  // namespace app
