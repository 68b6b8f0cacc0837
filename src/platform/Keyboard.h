// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboard beside the controls' own keys: Shift+F10 opens the context
// menu of the focused control as the Menu key does, and the controls of a
// window that asks for it show a focus frame of two rings in its colours.

#include <QColor>

class QWidget;

namespace platform {

// Puts the application's keyboard helpers in use (once; again after a new
// QApplication).
void InstallKeyboardHelpers();

// The focused control of `window` is framed: a ring `outer` at its edge
// (against the page around it) and a ring `inner` within (against its face),
// each two pixels wide.
void ShowFocusFrames(QWidget* window, const QColor& outer, const QColor& inner);

// The contrast of two colours (WCAG 2: 1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace platform
