// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts across the boundary between the program and Qt, named by the bytes
// they take or give: the program's texts are Windows-1250 bytes, the
// program's own literals and file names UTF-8, and Qt's texts Unicode.

#include <QString>

#include <string>

#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace platform {

// Windows-1250 bytes as a Qt text.
inline QString QStringFromCp1250(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// A Qt text as Windows-1250 bytes ("?" for what the code page lacks).
inline std::string Cp1250FromQString(const QString& text) { return ToCp1250(text.toStdString()); }

// UTF-8 bytes as a Qt text.
inline QString QStringFromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

// The message box and the error box (text/Dialogs.h) with a Qt text.
inline void ShowMessageText(const QString& text) { ShowMessage(Cp1250FromQString(text)); }
inline void ShowErrorText(const QString& text) { ShowErrorBox(Cp1250FromQString(text)); }

}  // namespace platform
