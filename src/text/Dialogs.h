// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The seam through which every message box of the application goes. The
// platform installs the real modal boxes; tests and headless use install a
// recorder. Texts are Windows-1250.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The application's own message: modal, question icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The error box: modal, error icon, one OK button. `text` is shown as given.
    virtual void ShowError(const std::string& text) = 0;
};

// The seam of the installed services; never null: SilentDialogs() until
// main installs the real boxes.
DialogSeam* Dialogs();
// Boxes that nobody sees: every message is dropped.
DialogSeam& SilentDialogs();

// Shows the application's own message through the seam.
void ShowMessage(const std::string& text);
// Shows a failure message in the error box through the seam, with a full stop
// appended when its last character sorts after ".".
void ShowErrorBox(const std::string& message);
// The error box's text for a failure message (the full-stop rule).
std::string ErrorBoxText(const std::string& message);
