// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/DesktopNotices.h"

namespace app {

// Windows has no notice service of its own apart from the tray: the caller
// shows the tray's message instead.
struct DesktopNotices::State {};

DesktopNotices::DesktopNotices() = default;

DesktopNotices::~DesktopNotices() = default;

bool DesktopNotices::Send(const QString& /*title*/, const QString& /*text*/) { return false; }

bool DesktopNotices::Send(const QString& /*title*/, const QString& /*text*/, const QString& /*action*/,
                          const std::function<void()>& /*onAction*/)
{
    return false;
}

}  // namespace app
