// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keeps the Nyní window, the tray icon and the notices up to date: one
// single-shot timer set to the next minute, when the answer can change (every
// change falls on a whole minute), and only while one of them is in use.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "app/now/NowWindow.h"
#include "state/Now.h"

class QWidget;

namespace app {

class NowCompanion : public QObject {
public:
    // `mainWindow` is the program's window: the tray shows it, and closing it
    // closes Nyní too.
    explicit NowCompanion(QWidget* mainWindow);
    ~NowCompanion() override;
    NowCompanion(const NowCompanion&) = delete;
    NowCompanion& operator=(const NowCompanion&) = delete;

    // Reads the remembered choices: shows the tray icon where there is a
    // tray, opens the window when chosen.
    void Start();
    // Shows the window (raised) or hides it.
    void ToggleWindow();
    void ShowWindow();
    // Works the answer out for the clock's minute and shows it everywhere;
    // gives the notices of the changes since the last answer.
    void Update();
    // The window, made at the first call (hidden).
    NowWindow& Window();
    const std::optional<NowAnswer>& Answer() const { return answer_; }
    // Milliseconds until the next update; -1 when none is due (nothing shows it).
    int MsUntilNextUpdate() const;
    // Opens the Praxe window (the tray's "Praxe"); the main window puts its own here.
    std::function<void()> openPractice = [] {};
    // A line added to the tray's tooltip (the day's goal); empty: none.
    std::function<QString()> toolTipMore = [] { return QString(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InUse() const;
    bool WindowShown() const;
    void Plan();
    void Notice(const NowAnswer& before, const NowAnswer& now);
    void ApplyChoices(const NowWindow::Choices& choices);
    void ShowTray();
    QWidget* mainWindow_;
    std::unique_ptr<NowWindow> window_;
    QTimer timer_;
    std::optional<NowAnswer> answer_;
    NowWindow::Choices choices_;
    bool trayShown_ = false;
    bool trayReported_ = false;
};

}  // namespace app
