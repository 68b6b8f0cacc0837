// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "text/Conversions.h"
#include "text/Dialogs.h"
#include "text/Services.h"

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
// it, OMBRAVA_DRIVE_C points at its subfolder "drive_c" and the settings at
// its "ombrava.ini". Restores all three.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    QString path() const { return dir_.path(); }
    // Absolute path of a file in the directory.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Folder that "c:\" maps to.
    QString driveC() const { return dir_.filePath(QStringLiteral("drive_c")); }
    // The settings file the program uses meanwhile.
    QString settingsFile() const { return dir_.filePath(QStringLiteral("ombrava.ini")); }
    // Copies the bundled data files (bitmaps, sample almanac) into the directory,
    // and the almanac also to the mapped "c:\dech\s.dat".
    void copyData() const;

private:
    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousDriveC_;
    bool hadDriveC_ = false;
    std::string previousSettingsFile_;
};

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
