// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Closes a window right after it is first painted on its screen: for the
// start-up measures and the installed program's test, which run a start as a
// user sees it (the window mapped, exposed and drawn) and then quit.

class QWidget;

namespace platform {

// Closes `window` as soon as the event loop runs after the window's first
// paint (the drawn window has then been handed to the window system). The
// watch belongs to the window and ends with it.
void CloseAfterFirstPaint(QWidget& window);

}  // namespace platform
