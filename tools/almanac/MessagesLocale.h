// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The language of the tool's messages: the locale's, as the system says it
// (MessagesLocalePosix.cpp: LC_ALL, LC_MESSAGES, LANG, which Qt reads). On
// Windows the same variables when set (a shell that sets them), else the
// user's language (MessagesLocaleWindows.cpp).

#include <QLocale>

QLocale MessagesLocale();
