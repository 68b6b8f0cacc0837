// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What assistive technology (a screen reader) is told of the controls: one
// factory of accessible interfaces, installed by the windows that need it,
// for the controls that draw themselves (the tab set, the gauges, the digit
// displays, the buttons with a chosen look) and for the labels and lists
// whose names Qt would take from their text.
//
// A label with an accessible name tells its text as its value; a list that
// cannot be typed into is named by its accessible name, its choice is its
// value.

#include <QString>

class QWidget;

namespace platform {

// Puts the factory in use, before Qt's own (again after a new QApplication),
// with the keyboard's helpers (platform/Keyboard.h) and the placement rule
// (platform/Placement.h): what makes the windows usable by everyone.
void InstallAccessibility();

// Shows `widget` as a read-only text named `name`, its value set by
// SetAccessibleValue. With `last`, the text covers the widgets from `widget`
// to `last` (cells drawn side by side).
void ShowAsText(QWidget* widget, const QString& name, QWidget* last = nullptr);
// Shows a button as a toggle, checked while it carries the selected look.
void ShowAsToggle(QWidget* button);
// Keeps a widget (a cell of a display) out of the accessible tree.
void HideFromAccess(QWidget* widget);
// The value of a text shown by ShowAsText; `announce` tells assistive
// technology of the change (NoteValueChanged).
void SetAccessibleValue(QWidget* widget, const QString& value, bool announce = false);
// The value given by SetAccessibleValue.
QString AccessibleValue(const QWidget* widget);
// Tells assistive technology that the value of `widget` changed: at once
// when the last word on it is a second old or more (by the clock of the
// services), else once that second has passed.
void NoteValueChanged(QWidget* widget);
// NoteValueChanged for each label below `window` that has an accessible name
// and whose text changed since assistive technology was last told of it.
void NoteTextsChanged(QWidget* window);
// Tells assistive technology that the selected tab of a tab set changed,
// or that a button shown as a toggle was checked or unchecked.
void NoteTabChanged(QWidget* strip, int from, int to);
void NoteCheckedChanged(QWidget* button);
// How many changes of `widget` assistive technology was told of.
int AnnouncedChanges(const QWidget* widget);

}  // namespace platform
