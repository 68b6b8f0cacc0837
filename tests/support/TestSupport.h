// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/Conversions.h"
#include "text/Dialogs.h"
#include "text/Services.h"

// The settings store is the platform's: the tests of the layers below it have
// no settings to point anywhere (OMBRAVA_SCRATCH_SETTINGS comes with the
// support's part ombrava_test_settings, which links the platform).
// The practice and app tests keep the practice log in the scratch folder,
// never in the user's; the database module comes from the build tree
// (OMBRAVA_SCRATCH_PRACTICE: ombrava_test_practice, where the module is built).
#ifdef OMBRAVA_SCRATCH_PRACTICE
#include "practice/PracticeLog.h"
#endif
#ifdef OMBRAVA_SCRATCH_SETTINGS
#include "platform/Settings.h"
#endif

// Why this test program keeps no practice log between its objects (a build
// without the practice log's database module, as the Windows one, whose Qt
// has no Qt SQL); empty where it keeps one.
inline QString NoPracticeModuleReason()
{
#ifdef OMBRAVA_SCRATCH_PRACTICE
    return {};
#else
    return QStringLiteral(
        "this build has no practice module (its Qt has no Qt SQL), so the practice log keeps "
        "nothing between its objects");
#endif
}

// Records every message and error box instead of showing it, for the
// lifetime of the object; the dialogs installed before are put back after.
class DialogRecorder : public DialogSeam {
public:
    DialogRecorder();
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

    std::vector<std::string> messages;  // Windows-1250
    std::vector<std::string> errors;    // as the error box shows them
    std::function<void()> onMessage;    // runs inside a message (e.g. idle ticks)

private:
    ScopedServices services_;
};

// A fresh temporary working directory for one test: the process changes into
// it, OMBRAVA_DRIVE_C points at its subfolder "drive_c" and, in the tests that
// see the platform, the settings at its "ombrava.ini". Restores all three.
// Defined whole here, in each test, because only the platform's and the
// app's tests link the settings store. The support library's own unit leaves
// it out (OMBRAVA_TEST_SUPPORT_LIBRARY), so every test program holds exactly
// one definition of it: the one its layer sees.
#ifndef OMBRAVA_TEST_SUPPORT_LIBRARY
class ScratchDir {
public:
    ScratchDir() : previousDir_(QDir::currentPath())
    {
        const char* old = std::getenv("OMBRAVA_DRIVE_C");
        hadDriveC_ = old != nullptr;
        if (old)
            previousDriveC_ = old;
        QDir(dir_.path()).mkpath(QStringLiteral("drive_c/dech"));
        qputenv("OMBRAVA_DRIVE_C", driveC().toLocal8Bit());
        QDir::setCurrent(dir_.path());
#ifdef OMBRAVA_SCRATCH_SETTINGS
        settings_.emplace(settingsFile());
#endif
#ifdef OMBRAVA_SCRATCH_PRACTICE
        practice_.emplace(practice::PracticeStorage{
            practiceFile().toStdString(), practice::ModuleFiles({QStringLiteral(OMBRAVA_PRACTICE_MODULE_BUILD_DIR)})});
#endif
    }
    ~ScratchDir()
    {
#ifdef OMBRAVA_SCRATCH_PRACTICE
        practice_.reset();
#endif
#ifdef OMBRAVA_SCRATCH_SETTINGS
        settings_.reset();
#endif
        QDir::setCurrent(previousDir_);
        if (hadDriveC_)
            qputenv("OMBRAVA_DRIVE_C", previousDriveC_);
        else
            qunsetenv("OMBRAVA_DRIVE_C");
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    QString path() const { return dir_.path(); }
    // Absolute path of a file in the directory.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Folder that "c:\" maps to.
    QString driveC() const { return dir_.filePath(QStringLiteral("drive_c")); }
    // The settings file the program uses meanwhile.
    QString settingsFile() const { return dir_.filePath(QStringLiteral("ombrava.ini")); }
    // The practice database the program uses meanwhile.
    QString practiceFile() const { return dir_.filePath(QStringLiteral("praxe/praxe.sqlite")); }
    // Copies the bundled data files (bitmaps, sample almanac) into the directory,
    // and the almanac also to the mapped "c:\dech\s.dat".
    void copyData() const
    {
        const QDir data(QStringLiteral(OMBRAVA_DATA_DIR));
        for (const QString& name : data.entryList({QStringLiteral("*.bmp"), QStringLiteral("s.dat")}, QDir::Files)) {
            QFile::remove(file(name));
            QFile::copy(data.filePath(name), file(name));
        }
        const QString almanac = driveC() + QStringLiteral("/dech/s.dat");
        QFile::remove(almanac);
        QFile::copy(data.filePath(QStringLiteral("s.dat")), almanac);
    }

private:
    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousDriveC_;
    bool hadDriveC_ = false;
#ifdef OMBRAVA_SCRATCH_SETTINGS
    std::optional<platform::ScopedSettingsFile> settings_;
#endif
#ifdef OMBRAVA_SCRATCH_PRACTICE
    std::optional<practice::ScopedPracticeStorage> practice_;
#endif
};
#endif  // OMBRAVA_TEST_SUPPORT_LIBRARY

// Installs a clock that reads `now` for the lifetime of the object; puts the
// clock that was installed before back after (through ScopedServices).
class ClockOverride {
public:
    explicit ClockOverride(DateStamp start);
    void advanceSeconds(double s) { now += s / 86400.0; }
    DateStamp now;

private:
    ScopedServices services_;
};

// File contents as raw bytes; empty when missing.
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Joins Windows-1250 lines (given as UTF-8 literals) with CR LF after each.
QByteArray Cp1250Lines(const std::vector<std::string>& utf8Lines);
