// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Settings.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <functional>

#include "platform/QtText.h"
#include "text/FileSystem.h"

namespace platform {

namespace {

// The settings file at `fileName`, or none when a FIFO, a device or a folder
// stands there: QSettings would wait on a FIFO for a writer at its first
// read, and would put a file in the place of the others. Said once on stderr;
// the choices then last as long as the program runs.
std::unique_ptr<QSettings> StoreAt(const QString& fileName, const std::function<std::unique_ptr<QSettings>()>& make)
{
    const QString kind = QStringFromCp1250(KindWords(StandingAt(QFile::encodeName(fileName).toStdString())));
    if (kind.isEmpty())
        return make();
    qWarning().noquote() << QStringLiteral("Ombrava: nastavení %1 %2; nečte se ani neukládá.").arg(fileName, kind);
    return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
}

}  // namespace

// The user's file, where QSettings keeps "Ombrava" for the user in INI form
// (on POSIX systems in the folder of the user's configuration).
Settings::Settings()
    : store_(StoreAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Ombrava/Ombrava.ini"),
                     [] {
                         return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                            QStringLiteral("Ombrava"), QStringLiteral("Ombrava"));
                     }))
{
    KeepAsideIfUnreadable();
    MoveOldKeys();
}

Settings::Settings(const QString& fileName)
    : store_(StoreAt(fileName, [&fileName] { return std::make_unique<QSettings>(fileName, QSettings::IniFormat); }))
{
    KeepAsideIfUnreadable();
    MoveOldKeys();
}

namespace {

// Whether the file holds a value that QSettings would decode as a value of
// Qt's own binary form ("@Variant(", a text that starts with '@' is written
// as "@@"). The program never writes one, and a damaged one can ask for
// gigabytes when it is decoded.
bool HoldsBinaryValue(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression binary(QStringLiteral(R"([=,]\s*"?@Variant\()"));
    return QString::fromLatin1(file.readAll()).contains(binary);
}

}  // namespace

// QSettings would write its next change over a file it could not read, and
// what the user had there would be gone: the file is kept aside first, and
// the program goes on with the defaults in a new one.
void Settings::KeepAsideIfUnreadable()
{
    if (store_->fileName().isEmpty())
        return;
    // Looked for before QSettings reads the file (at the first question asked
    // of it), since it decodes every value as it reads.
    if (!HoldsBinaryValue(store_->fileName())) {
        static_cast<void>(store_->allKeys());
        if (store_->status() != QSettings::FormatError)
            return;
    }
    const QString fileName = store_->fileName();
    const QString aside = fileName + QStringLiteral(".poškozený");
    store_.reset();
    QFile::remove(aside);
    if (!QFile::rename(fileName, aside)) {
        // Never written over: the choices of this run are not kept.
        writable_ = false;
        qWarning().noquote()
            << QStringLiteral("Ombrava: nastavení %1 nelze přečíst ani odložit; změny se neuloží.").arg(fileName);
    } else {
        qWarning().noquote() << QStringLiteral(
                                    "Ombrava: nastavení %1 nelze přečíst; soubor je odložen jako %2, "
                                    "platí výchozí nastavení.")
                                    .arg(fileName, aside);
    }
    store_ = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

Settings::~Settings() = default;

int Settings::Get(const settings::IntKey& key) const
{
    bool ok = false;
    const int value = store_->value(key.Path()).toInt(&ok);
    return ok && value >= key.min && value <= key.max ? value : key.fallback;
}

bool Settings::Get(const settings::BoolKey& key) const
{
    const QVariant value = store_->value(key.Path());
    if (!value.isValid())
        return key.fallback;
    const QString text = value.toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return key.fallback;
}

QString Settings::Get(const settings::TextKey& key) const { return store_->value(key.Path()).toString(); }

std::optional<double> Settings::Get(const settings::NumberKey& key) const
{
    bool ok = false;
    const double value = store_->value(key.Path()).toDouble(&ok);
    // NaN fails both comparisons.
    if (!ok || !(value >= key.min && value <= key.max))
        return std::nullopt;
    return value;
}

void Settings::Set(const settings::IntKey& key, int value) { SetValues({{key, value}}); }

void Settings::Set(const settings::BoolKey& key, bool value) { SetValues({{key, value}}); }

void Settings::Set(const settings::TextKey& key, const QString& value) { SetValues({{key, value}}); }

void Settings::Set(const settings::NumberKey& key, double value) { SetValues({{key, value}}); }

void Settings::SetValues(const std::vector<SettingValue>& values)
{
    for (const SettingValue& value : values) {
        if (value.Value().isValid())
            store_->setValue(value.Key().Path(), value.Value());
        else
            store_->remove(value.Key().Path());
    }
    Write();
}

// The keys of older versions under their new names, each in one write of
// the file (none when nothing is to move). Where the file holds a value
// under both, the new one stays and the old one, left over, goes. A value
// moves as it stands; read under the new key, one outside its range gives
// the default.
void Settings::MoveOldKeys()
{
    bool moved = false;
    for (const settings::AnyKey& any : settings::kAllKeys) {
        const settings::Key& key = settings::KeyOf(any);
        if (key.oldKey == nullptr || !store_->contains(QLatin1String(key.oldKey)))
            continue;
        const QString oldKey = QLatin1String(key.oldKey);
        if (!store_->contains(key.Path()))
            store_->setValue(key.Path(), store_->value(oldKey));
        store_->remove(oldKey);
        moved = true;
    }
    if (moved)
        Write();
}

// A file that cannot be written costs only the memory of the choice: said
// once on stderr, and the program goes on with the choice in force.
void Settings::Write()
{
    // A store without a file (a FIFO or a folder stood in its place, as
    // said when it was made) keeps the choices in memory only.
    if (store_->fileName().isEmpty() || !writable_)
        return;
    // QSettings writes the file beside, flushes it and renames it over the
    // old one; the folder's new entry is flushed here.
    store_->sync();
    if (store_->status() == QSettings::NoError)
        CurrentFileSystem().SyncFolder(QFile::encodeName(QFileInfo(store_->fileName()).absolutePath()).toStdString());
    if (store_->status() != QSettings::NoError && !reportedFailure_) {
        reportedFailure_ = true;
        qWarning().noquote() << QStringLiteral("Ombrava: nastavení nelze uložit do %1.").arg(store_->fileName());
    }
}

QString Settings::FileName() const { return store_->fileName(); }

namespace {

// The settings store of the process: the user's file, opened at its first
// use, and the settings in use (the user's or a guard's).
Settings& UserSettings()
{
    static Settings user;
    return user;
}

}  // namespace

seam::Slot<Settings>& SettingsSlot()
{
    static seam::Slot<Settings> slot(&UserSettings);
    return slot;
}

}  // namespace platform
