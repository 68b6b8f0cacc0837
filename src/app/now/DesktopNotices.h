// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's own notices, where the platform has a service for them:
// freedesktop notifications over D-Bus (DesktopNoticesPosix.cpp); none on
// Windows (DesktopNoticesWindows.cpp), where Nyní uses the tray's message.

#include <QString>

#include <functional>
#include <memory>

namespace app {

class DesktopNotices {
public:
    DesktopNotices();
    ~DesktopNotices();
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    // Shows a notice that replaces the program's previous one; false when
    // the desktop has no notice service. A notice with an action offers it
    // as its button and as its default (a click on it), where the service
    // offers actions, and runs `onAction` when it is chosen.
    bool Send(const QString& title, const QString& text);
    bool Send(const QString& title, const QString& text, const QString& action, const std::function<void()>& onAction);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
