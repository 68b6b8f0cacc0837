// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CzechQtTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>

namespace platform {

CzechQtTexts::CzechQtTexts(const QString& folder)
{
    // Only Qt Base: its widgets and print support hold every dialog the
    // program opens. The file is mapped, not read, so the start stays light.
    const QString file = QStringLiteral("qtbase_cs.qm");
    if (!translator_.load(file, folder)) {
        problem_ = QStringLiteral(
                       "Ombrava: české texty Qt nelze načíst (%1), dialogy Qt budou anglicky; je "
                       "nainstalován balíček qt6-translations-l10n?")
                       .arg(QDir(folder).filePath(file));
    } else if (!QCoreApplication::installTranslator(&translator_)) {
        problem_ = QStringLiteral("Ombrava: české texty Qt nelze použít, dialogy Qt budou anglicky.");
    }
    if (!problem_.isEmpty())
        std::fprintf(stderr, "%s\n", problem_.toUtf8().constData());
}

CzechQtTexts::~CzechQtTexts() { QCoreApplication::removeTranslator(&translator_); }

QString CzechQtTexts::SystemFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

}  // namespace platform
