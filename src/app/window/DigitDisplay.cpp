// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The digit displays of the "Dech" page: the bitmaps they are drawn from, and
// the TForm2 methods that draw the stopwatch, the total time and the clock.
#include "app/window/DigitImages.h"
#include "app/window/FormAccess.h"
#include "app/window/Unit2.h"

#include "platform/Accessibility.h"
#include "platform/QtText.h"
#include "text/Conversions.h"

void DigitImages::LoadSegments(const std::string& folder)
{
    SegmentBlank = std::make_unique<platform::Bitmap>();
    SegmentBlank->LoadFromFile(folder + "segment.bmp");
    SegmentCell = std::make_unique<platform::Bitmap>();
    SegmentCell->LoadFromFile(folder + "segment.bmp");
    for (auto& digit : DigitBitmaps)
        digit = std::make_unique<platform::Bitmap>();
}

void DigitImages::LoadDigits(const std::string& folder)
{
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        DigitBitmaps[static_cast<std::size_t>(d)]->LoadFromFile(folder + IntText(d) + ".bmp");
}

void DigitImages::Free()
{
    SegmentBlank.reset();
    SegmentCell.reset();
    for (auto& digit : DigitBitmaps)
        digit.reset();
}

bool DigitImages::Ready() const
{
    if (!SegmentBlank || !SegmentCell)
        return false;
    for (const auto& digit : DigitBitmaps)
        if (!digit)
            return false;
    return true;
}

namespace {

void DrawDigitIntoCell(DigitImages& images, int digit)
{
    images.SegmentCell->Draw(*images.DigitBitmaps[static_cast<std::size_t>(digit)], 4, 4);
}

// The cell is cleared first and then shows the working cell, whatever digit
// that holds at the moment.
void PaintCell(const DigitImages& images, platform::Image& cell)
{
    cell.Draw(*images.SegmentBlank, 0, 0);
    cell.Draw(*images.SegmentCell, 0, 0);
}

// Draws a time text H:mm:ss or HH:mm:ss into six cells, right to left: seconds
// units, seconds tens, minutes units, minutes tens, hours units, hours tens.
// Below ten hours the text has 7 characters and the hours tens show 0.
void PaintTime(DigitImages& images, const std::string& text, platform::Image& secUnits, platform::Image& secTens,
               platform::Image& minUnits, platform::Image& minTens, platform::Image& hourUnits,
               platform::Image& hourTens)
{
    PaintDigit(images, text, 1);
    PaintCell(images, secUnits);
    PaintDigit(images, text, 2);
    PaintCell(images, secTens);
    PaintDigit(images, text, 4);
    PaintCell(images, minUnits);
    PaintDigit(images, text, 5);
    PaintCell(images, minTens);
    PaintDigit(images, text, 7);
    PaintCell(images, hourUnits);
    PaintDigit(images, text, 8);
    if (text.size() == 7)
        DrawDigitIntoCell(images, 0);
    PaintCell(images, hourTens);
}

}  // namespace

// --- Digit displays ------------------------------------------------------------

void PaintDigit(DigitImages& images, const std::string& text, int k)
{
    const long p = static_cast<long>(text.size()) - k + 1;
    if (p < 1 || p > static_cast<long>(text.size()))
        return;
    const char c = text[static_cast<std::size_t>(p - 1)];
    if (c >= '0' && c <= '9')
        DrawDigitIntoCell(images, c - '0');
}

void TForm2::tajmr_1(const std::string& text)
{
    if (!digits_.Ready())
        return;
    PaintDigit(digits_, text, 1);
    PaintCell(digits_, Image1);
    PaintDigit(digits_, text, 2);
    if (text.size() == 1)
        DrawDigitIntoCell(digits_, 0);
    PaintCell(digits_, Image18);
    platform::SetAccessibleValue(Image18.Widget(), platform::QStringFromCp1250(app::DisplayedDigits(text, 2)), true);
}

void TForm2::tajmr_2(DateStamp span)
{
    if (!digits_.Ready())
        return;
    const std::string text = TimeText(span);
    PaintTime(digits_, text, Image2, Image3, Image4, Image5, Image6, Image7);
    platform::SetAccessibleValue(Panel2.Widget(), platform::QStringFromCp1250(app::DisplayedDigits(text, 8)));
}

void TForm2::tajmr_3(DateStamp stamp)
{
    if (!digits_.Ready())
        return;
    const std::string text = TimeText(stamp);
    PaintTime(digits_, text, Image8, Image9, Image10, Image11, Image12, Image13);
    platform::SetAccessibleValue(Panel3.Widget(), platform::QStringFromCp1250(app::DisplayedDigits(text, 8)));
}
