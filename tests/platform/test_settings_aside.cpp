// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file that cannot be read: kept aside byte for byte as
// "<name>.poškozený" before the first change writes a new one, which then
// holds only what the program wrote; a readable file is never moved.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "SystemParts.h"
#include "platform/Settings.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestSettingsAside : public QObject {
    Q_OBJECT

private slots:
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("garbage");
        static constexpr char binary[] = "\x00\x01\xff garbage [[[ \n=\n\x00";
        QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
        QTest::newRow("words") << QByteArray("garbage\n");
        QTest::newRow("open section") << QByteArray("[place]\nname=Brno\n[\n");
        // Qt's binary form of a value, damaged: decoded, it asked for 19 GB.
        static constexpr char variant[] =
            "[place]\nlatitude=@Variant(\\0\\0\\0\\N10__cxxabiv0__cxxabiv121__vmi_class_tyupe_i)\nyear=2026\n";
        QTest::newRow("binary value") << QByteArray(variant);
        QTest::newRow("binary value in quotes") << QByteArray("[breath]\nvolume=\"@Variant(\\0\\0\\0\\x2)\"\n");
        QTest::newRow("binary value in a list") << QByteArray("[place]\nname=Brno, @Variant(\\0\\0\\0\\x2)\n");
    }
    void unreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, garbage);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Ombrava.ini"));
        const QString aside = file + QStringLiteral(".poškozený");
        WriteAll(file, garbage);
        {
            QTest::ignoreMessage(QtWarningMsg, QStringLiteral("Ombrava: nastavení %1 nelze přečíst; soubor je odložen "
                                                              "jako %2, platí výchozí nastavení.")
                                                   .arg(file, aside)
                                                   .toUtf8()
                                                   .constData());
            const platform::ScopedSettingsFile scoped(file);
            platform::Settings& settings = platform::AppSettings();
            QCOMPARE(ReadAll(aside), garbage);
            QVERIFY(!QFile::exists(file));
            QCOMPARE(settings.Get(platform::settings::kBreathVolume), 100);
            settings.Set(platform::settings::kPlaceName, QStringLiteral("Brno"));
        }
        QCOMPARE(ReadAll(file), test_support::SystemLineEnds("[place]\nname=Brno\n"));
        QCOMPARE(ReadAll(aside), garbage);
        // The new file reads back; nothing more is moved.
        const platform::ScopedSettingsFile again(file);
        QCOMPARE(platform::AppSettings().Get(platform::settings::kPlaceName), QStringLiteral("Brno"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // A file that reads is left where it is, and what it holds stays; a text
    // that starts with '@' is written as "@@" and is a text, not Qt's binary form.
    void readableFileStays_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain") << QByteArray("Brno");
        QTest::newRow("text with @") << QByteArray("@@Variant(x)");
    }
    void readableFileStays()
    {
        QFETCH(QByteArray, name);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Ombrava.ini"));
        WriteAll(file, "[place]\nname=" + name + "\n");
        const platform::ScopedSettingsFile scoped(file);
        platform::AppSettings().Set(platform::settings::kPlaceYear, 2026);
        QCOMPARE(ReadAll(file), test_support::SystemLineEnds("[place]\nname=" + name + "\nyear=2026\n"));
        QVERIFY(!QFile::exists(file + QStringLiteral(".poškozený")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsAside)
#include "test_settings_aside.moc"
