// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's few remembered choices, kept with QSettings: read at start,
// written on every change, each under a key of platform/SettingsSchema.h. A
// file that cannot be read is kept aside as "<name>.poškozený" before a new
// one is written. A file of an older version has its keys moved to their
// new names when it is opened: the value under the new name wins where a
// file holds both, and the old key goes. Tests point the settings at a
// scratch file with ScopedSettingsFile.

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "platform/SettingsSchema.h"
#include "text/Seam.h"

class QSettings;

namespace platform {

// One value of a key for Settings::SetValues, or the key's removal.
class SettingValue {
public:
    SettingValue(const settings::IntKey& key, int value) : key_(&key), value_(value) {}
    SettingValue(const settings::BoolKey& key, bool value) : key_(&key), value_(value) {}
    SettingValue(const settings::TextKey& key, const QString& value) : key_(&key), value_(value) {}
    SettingValue(const settings::NumberKey& key, double value) : key_(&key), value_(value) {}
    static SettingValue Removed(const settings::Key& key) { return SettingValue(key); }

    const settings::Key& Key() const { return *key_; }
    // Invalid for a removal.
    const QVariant& Value() const { return value_; }

private:
    explicit SettingValue(const settings::Key& key) : key_(&key) {}
    const settings::Key* key_;
    QVariant value_;
};

class Settings {
public:
    // The user's settings file (QSettings' default place for "Ombrava").
    Settings();
    // An INI file of its own (tests).
    explicit Settings(const QString& fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The stored value, or the key's default when it is missing or not
    // one the key takes (platform/SettingsSchema.h).
    int Get(const settings::IntKey& key) const;
    bool Get(const settings::BoolKey& key) const;
    QString Get(const settings::TextKey& key) const;
    std::optional<double> Get(const settings::NumberKey& key) const;
    void Set(const settings::IntKey& key, int value);
    void Set(const settings::BoolKey& key, bool value);
    void Set(const settings::TextKey& key, const QString& value);
    void Set(const settings::NumberKey& key, double value);
    // Several values as one change of the file: all of them or, should the
    // program end on the way, none.
    void SetValues(const std::vector<SettingValue>& values);
    QString FileName() const;

private:
    void Write();
    void KeepAsideIfUnreadable();
    void MoveOldKeys();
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
