// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The date entry of the "Tatvy" page: Enter in the date field analyses the
// day and shows its day file, and the summer-time and leap-year boxes.
#include "app/window/Unit2.h"

#include "state/Deklar.h"

namespace {

// Clears a flag when the scope ends, also when a failure ends the handler.
class FlagReset {
public:
    explicit FlagReset(bool& flag) : flag_(flag) {}
    ~FlagReset() { flag_ = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& flag_;
};

}  // namespace

void TForm2::Edit1KeyDown(QObject* sender, std::uint16_t& key, ShiftState)
{
    if (key != platform::VK_RETURN)
        return;

    if (DateEdited) {
        Memo1.Hide();
        Bx(sender);
        DateEdited = false;
    } else if (!Memo1.Visible()) {
        Bx(sender);
        if (!DayReady) {
            Memo1.Hide();
            return;
        }
        {
            SingleDayMode = true;
            const FlagReset clearMode(SingleDayMode);
            Panel5DblClick(sender);
        }
        if (!TheWorld.runMadeDayFile)
            return;
        Memo1.Show();
        Label1.SetCaption("&Rozpis tatev:");
        Label1.SetFocusControl(&Memo1);
        Memo1.LoadFromFile(DayFileName);
    } else {
        Memo1.Hide();
        Bx(sender);
    }
}

void TForm2::Edit1Change(QObject*) { DateEdited = true; }

void TForm2::CheckBox1Click(QObject* sender)
{
    SummerTime = CheckBox1.Checked();
    Bx(sender);
}

void TForm2::CheckBox2Click(QObject*) { LeapYear = CheckBox2.Checked(); }
