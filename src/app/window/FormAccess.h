// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window tells assistive technology beside what it shows: the names
// of the controls whose captions say little on their own (the displays, the
// frames, the month buttons, the year), and the values of the digit displays.

#include <cstddef>
#include <string>

class TForm2;

namespace app {

// Names the window's controls for assistive technology, keeps the cells of
// the digit displays out of its tree and frames the focused control.
void DescribeForAccess(TForm2& form);

// What a digit display shows of `text`: the last `cells` characters, the
// missing ones as "0" ("7" in two cells: "07"; "1:02:03" in eight: "01:02:03").
std::string DisplayedDigits(const std::string& text, std::size_t cells);

}  // namespace app
