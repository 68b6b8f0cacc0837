// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: written beside and renamed over the old one with its
// folder flushed after; a FIFO, a device or a folder in its place is neither
// read (a FIFO would hold the start) nor replaced, and the choices then last
// as long as the program runs.

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "FifoFiles.h"
#include "FileFaults.h"
#include "TestSupport.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void choiceIsWrittenAndTheFolderFlushed()
    {
        ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("volby.ini"));
        WriteBytes(file, "[General]\nkeep=7\n");
        FaultyDisk disk;
        {
            platform::Settings settings(file);
            settings.Set(platform::settings::kBreathMinutes, 4);
        }
        const QByteArray written = ReadBytes(file);
        QVERIFY2(written.contains("minutes=4") && written.contains("keep=7"), written.constData());
        QCOMPARE(disk.calls, std::vector<std::string>{"sync folder"});
    }

    void specialFilesAreNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
    }

    void specialFilesAreNeitherReadNorReplaced()
    {
        QFETCH(QString, kind);
        ScratchDir scratch;
        const std::string file = scratch.file(QStringLiteral("volby.ini")).toStdString();
        if (kind == "fifo" && !test_support::HasFifos())
            QSKIP(qPrintable(test_support::NoFifosReason()));
        if (kind == "fifo")
            QVERIFY(MakeFifo(file));
        else
            fs::create_directory(file);

        int read = 0;
        int again = 0;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ombrava: nastavení .*volby.ini je ")));
        QVERIFY(EndsWithoutWaitingOn(file, [&] {
            platform::Settings settings(QString::fromStdString(file));
            read = settings.Get(platform::settings::kBreathMinutes);
            settings.Set(platform::settings::kBreathMinutes, 5);
            again = settings.Get(platform::settings::kBreathMinutes);
        }));
        QCOMPARE(read, platform::settings::kBreathMinutes.fallback);
        QCOMPARE(again, 5);
        QVERIFY(kind == "fifo" ? fs::is_fifo(file) : fs::is_directory(file));
    }
};

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
