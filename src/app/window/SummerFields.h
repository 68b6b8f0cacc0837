// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summer-time fields of the form: Edit3's and Edit4's hints for the year
// in Edit2 and, with "Letní čas podle místa", the fields and "Letní čas"
// filled from the place (app/place/SummerHints.h has what they show).

class TForm2;

// Gives Edit3 and Edit4 the hints for the year that Edit2 now holds.
void ShowSummerHints(TForm2& form);

// Shows the hint of a summer-time field in `line` while the field has the
// keyboard focus, for those who never see a tooltip.
void ShowHintsOnFocus(TForm2& form);
