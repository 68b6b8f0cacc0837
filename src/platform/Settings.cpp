// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Settings.h"

#include <QDebug>
#include <QSettings>

namespace platform {

Settings::Settings()
    : store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombrava"),
                                         QStringLiteral("Ombrava")))
{}

Settings::Settings(const QString& fileName) : store_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

Settings::~Settings() = default;

int Settings::Int(const QString& key, int fallback, int min, int max) const
{
    bool ok = false;
    const int value = store_->value(key).toInt(&ok);
    return ok && value >= min && value <= max ? value : fallback;
}

bool Settings::Bool(const QString& key, bool fallback) const
{
    const QVariant value = store_->value(key);
    if (!value.isValid())
        return fallback;
    const QString text = value.toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

QString Settings::String(const QString& key) const { return store_->value(key).toString(); }

double Settings::Double(const QString& key, bool* ok) const { return store_->value(key).toDouble(ok); }

void Settings::SetString(const QString& key, const QString& value)
{
    store_->setValue(key, value);
    Write();
}

void Settings::SetDouble(const QString& key, double value)
{
    store_->setValue(key, value);
    Write();
}

void Settings::SetInt(const QString& key, int value)
{
    store_->setValue(key, value);
    Write();
}

void Settings::SetBool(const QString& key, bool value)
{
    store_->setValue(key, value);
    Write();
}

// A file that cannot be written costs only the memory of the choice: said
// once on stderr, and the program goes on with the choice in force.
void Settings::Write()
{
    store_->sync();
    if (store_->status() != QSettings::NoError && !reportedFailure_) {
        reportedFailure_ = true;
        qWarning().noquote() << QStringLiteral("Ombrava: nastavení nelze uložit do %1.").arg(store_->fileName());
    }
}

QString Settings::FileName() const { return store_->fileName(); }

namespace {

// The settings store of the process: the user's file, opened at its first
// use, and the settings in use (the user's or a guard's).
struct SettingsStore {
    std::unique_ptr<Settings> user;
    Settings* inUse = nullptr;
};

SettingsStore& Store()
{
    static SettingsStore store;
    return store;
}

}  // namespace

Settings& AppSettings()
{
    SettingsStore& store = Store();
    if (store.inUse == nullptr) {
        store.user = std::make_unique<Settings>();
        store.inUse = store.user.get();
    }
    return *store.inUse;
}

ScopedSettingsFile::ScopedSettingsFile(const QString& fileName) : settings_(fileName), saved_(Store().inUse)
{
    Store().inUse = &settings_;
}

ScopedSettingsFile::~ScopedSettingsFile() { Store().inUse = saved_; }

}  // namespace platform
