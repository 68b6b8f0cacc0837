// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Dialogs.h"

#include "text/Services.h"

namespace {

class Silent : public DialogSeam {
public:
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

}  // namespace

DialogSeam& SilentDialogs()
{
    static Silent silent;
    return silent;
}

DialogSeam* Dialogs() { return CurrentServices().dialogs; }

void ShowMessage(const std::string& text) { Dialogs()->ShowMessage(text); }

void ShowErrorBox(const std::string& message) { Dialogs()->ShowError(ErrorBoxText(message)); }

std::string ErrorBoxText(const std::string& message)
{
    // Compared as unsigned bytes, so a message ending in a Czech letter gets
    // its full stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
