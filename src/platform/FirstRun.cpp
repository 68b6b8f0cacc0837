// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FirstRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <vector>

#include "platform/QtText.h"
#include "text/Cp1250.h"
#include "text/NativeFiles.h"
#include "text/TextFile.h"

namespace platform {

namespace {

// Works out which folders a start uses, then fills the working folder and enters it.
// DefaultStartFolders only computes paths; PrepareWorkingFolder takes them and changes the disk,
// leaving files already there to CopyMissing's check. A failed step does not stop the later ones:
// it adds a line to one list, which becomes the returned message. Paths are UTF-8 in StartFolders
// and QString while in use, and the message is Windows-1250, so text is converted at each border.
constexpr auto kAlmanac = "s.dat";

// Copies `from` to `to` unless `to` exists; the copy is the user's to change.
bool CopyMissing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    // QFile::copy carries the source's permissions over, so a read-only installed sample would
    // give a copy the user cannot change; this sets 0644.
    return QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

StartFolders DefaultStartFolders(const std::string& sourceData)
{
    StartFolders folders;
    // A program in /usr/bin gives /usr/bin/../share/ombrava, cleaned to /usr/share/ombrava. The
    // folder counts as installed only if the almanac is in it.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ombrava"));
    folders.sampleData = QFileInfo::exists(installed + QLatin1Char('/') + QLatin1String(kAlmanac))
                             ? installed.toStdString()
                             : sourceData;
    const QString home = qEnvironmentVariable("OMBRAVA_HOME");
    // The user's folder as ombrava-almanac --install takes it.
    folders.work =
        (home.isEmpty() ? QDir::fromNativeSeparators(QStringFromUtf8(UserHomeFolder())) + QStringLiteral("/Ombrava")
                        : home)
            .toStdString();
    folders.almanac = NativePath("c:\\dech\\s.dat");
    return folders;
}

std::string PrepareWorkingFolder(const StartFolders& folders)
{
    std::vector<std::string> failures;
    const QDir data(QStringFromUtf8(folders.sampleData));
    const QString work = QStringFromUtf8(folders.work);
    const QString almanac = QStringFromUtf8(folders.almanac);

    // The pictures by their suffix, as "*.bmp" would match them, without
    // compiling a pattern for it.
    QStringList samples;
    for (const QString& name : data.entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            samples << name;
    samples << QLatin1String(kAlmanac);
    // An empty path makes QDir mean the current folder, so without the first test an s.dat lying
    // there would pass for the sample data.
    const bool dataFound = !folders.sampleData.empty() && data.exists(QLatin1String(kAlmanac));
    if (!dataFound)
        failures.push_back("vzorová data nejsou ve složce "_cp + Cp1250FromQString(data.absolutePath()));

    if (!QDir().mkpath(work)) {
        failures.push_back("nelze vytvořit složku "_cp + Cp1250FromQString(work));
    } else if (dataFound) {
        for (const QString& name : samples) {
            const QString target = QDir(work).filePath(name);
            if (!CopyMissing(data.filePath(name), target))
                failures.push_back("nelze zkopírovat "_cp + Cp1250FromQString(data.filePath(name)) + " do " +
                                   Cp1250FromQString(target));
        }
    }

    // The almanac may map outside the working folder, so its parent is created separately.
    const QString almanacFolder = QFileInfo(almanac).absolutePath();
    if (!QDir().mkpath(almanacFolder))
        failures.push_back("nelze vytvořit složku "_cp + Cp1250FromQString(almanacFolder));
    else if (dataFound && !CopyMissing(data.filePath(QLatin1String(kAlmanac)), almanac))
        failures.push_back("nelze zkopírovat "_cp + Cp1250FromQString(data.filePath(QLatin1String(kAlmanac))) + " do " +
                           Cp1250FromQString(almanac));

    // Comes last because relative paths in `folders` would point elsewhere once the current folder
    // has changed.
    if (!QDir::setCurrent(work))
        failures.push_back("nelze přejít do složky "_cp + Cp1250FromQString(work));

    if (failures.empty())
        return {};
    std::string message = "Pracovní složku se nepodařilo připravit:"_cp;
    for (const std::string& failure : failures)
        message += "\n- " + failure;
    message += "\nProgram se přesto spustí, ale bez těchto souborů nemusí pracovat správně."_cp;
    return message;
}

}  // namespace platform
