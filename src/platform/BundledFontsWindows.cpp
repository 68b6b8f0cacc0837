// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include <cstdio>

#include "platform/BundledFonts.h"

namespace platform {

void RegisterBundledFonts()
{
    // Needs the application object to exist, since Qt works out applicationDirPath() from it.
    // Starting at the program's folder keeps the result independent of the working directory.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ombrava/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        std::fprintf(stderr, "Ombrava: písma programu nejsou ve složce %s\n",
                     QDir::toNativeSeparators(fonts.absolutePath()).toUtf8().constData());
    for (const QString& name : files) {
        // addApplicationFont() gives -1 for a file it cannot load. The loop reports it and goes
        // on, so the remaining faces are still registered.
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0)
            std::fprintf(stderr, "Ombrava: písmo %s nelze načíst\n", name.toUtf8().constData());
    }
}

QFont AtFacesOwnWidths(const QFont& font)
{
    QFont hinted = font;
    hinted.setHintingPreference(QFont::PreferVerticalHinting);
    return hinted;
}

}  // namespace platform
