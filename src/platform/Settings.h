// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's few remembered choices, kept with QSettings: read at start,
// written on every change. A file that cannot be read is kept aside as
// "<name>.poškozený" before a new one is written. Tests point it at a
// scratch file with ScopedSettingsFile.

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

#include "text/Seam.h"

class QSettings;

namespace platform {

class Settings {
public:
    // The user's settings file (QSettings' default place for "Ombrava").
    Settings();
    // An INI file of its own (tests).
    explicit Settings(const QString& fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The stored value, or `fallback` when it is missing, not a number or
    // outside [min, max].
    int Int(const QString& key, int fallback, int min, int max) const;
    bool Bool(const QString& key, bool fallback) const;
    // The stored text; empty when missing.
    QString String(const QString& key) const;
    // The stored number; `ok` tells whether one was stored.
    double Double(const QString& key, bool* ok) const;
    void SetInt(const QString& key, int value);
    void SetBool(const QString& key, bool value);
    void SetString(const QString& key, const QString& value);
    void SetDouble(const QString& key, double value);
    // Several values as one change of the file: all of them or, should the
    // program end on the way, none. An invalid QVariant removes its key.
    void SetValues(const std::vector<std::pair<QString, QVariant>>& values);
    QString FileName() const;

private:
    void Write();
    void KeepAsideIfUnreadable();
    std::unique_ptr<QSettings> store_;
    bool reportedFailure_ = false;
    bool writable_ = true;
};

// The slot of the settings in use: the user's settings file, opened at its
// first use.
seam::Slot<Settings>& SettingsSlot();
// The settings the program uses: the user's settings file, or the file that
// the innermost ScopedSettingsFile opened.
inline Settings& AppSettings() { return *SettingsSlot(); }

// Points AppSettings() at the INI file `fileName` for the lifetime of the
// guard (a fresh read of that file), then back at what it used before.
// Guards nest; the inner one must end first.
class ScopedSettingsFile : public seam::Holding<Settings> {
public:
    explicit ScopedSettingsFile(const QString& fileName) : Holding(SettingsSlot(), fileName) {}
};

}  // namespace platform
