// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagesLocale.h"

QLocale MessagesLocale() { return QLocale(); }
