// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's own texts in Czech: the buttons and labels of the file, print and
// preview dialogs and of the message boxes, from Qt's translations
// (Debian's qt6-translations-l10n).

#include <QString>
#include <QTranslator>

namespace platform {

// Loads Qt's Czech texts from `folder` and installs them in the running
// application for as long as it lives. Where they cannot be loaded, Qt
// speaks English and one line on stderr says why.
class CzechQtTexts {
public:
    explicit CzechQtTexts(const QString& folder);
    ~CzechQtTexts();
    CzechQtTexts(const CzechQtTexts&) = delete;
    CzechQtTexts& operator=(const CzechQtTexts&) = delete;

    // Empty when installed; else the line written on stderr.
    const QString& Problem() const { return problem_; }

    // Where Qt keeps its translations on this system.
    static QString SystemFolder();

private:
    QTranslator translator_;
    QString problem_;
};

}  // namespace platform
