// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one placement rule of the windows, at any scale: a window keeps its
// place and size (in device-independent pixels) where its frame fits the
// screen's available area; where only its place does not, it moves so that
// its whole frame is on the screen; where it is larger than the area, it
// opens at the area's top-left corner, no larger than the area, and its
// content scrolls so that every control can be reached.

class QWidget;

namespace platform {

// Applies the rule to every window when it is first shown, and again once
// its frame is known (once; again after a new QApplication).
void InstallPlacement();

// Applies the rule to `window` now, with the frame it has (none while unknown).
void FitOnScreen(QWidget* window);

// The scroll area that holds the content of a window too large for its
// screen, or nullptr.
QWidget* ScrollingContent(const QWidget* window);

}  // namespace platform
