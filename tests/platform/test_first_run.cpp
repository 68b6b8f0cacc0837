// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own first run: the working folder gets the sample data it
// lacks, the mapped almanac is put in place, the process works in the folder,
// the user's own files are never replaced, and every failure is named in one
// Czech message while the start goes on.

#include <QDir>
#include <QFile>
#include <QTest>

#include "TestSupport.h"
#include "platform/FirstRun.h"
#include "text/Cp1250.h"

using platform::PrepareWorkingFolder;
using platform::StartFolders;

namespace {

const QDir kData(QStringLiteral(OMBRAVA_DATA_DIR));

// clang-format off
const QStringList kSamples = {QStringLiteral("segment.bmp"), QStringLiteral("0.bmp"), QStringLiteral("1.bmp"),
                              QStringLiteral("2.bmp"),       QStringLiteral("3.bmp"), QStringLiteral("4.bmp"),
                              QStringLiteral("5.bmp"),       QStringLiteral("6.bmp"), QStringLiteral("7.bmp"),
                              QStringLiteral("8.bmp"),       QStringLiteral("9.bmp"), QStringLiteral("s.dat")};
// clang-format on

std::string S(const QString& path) { return path.toStdString(); }

// Restores an environment variable when it goes out of scope.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

class TestFirstRun : public QObject {
    Q_OBJECT

private slots:
    void freshStartCopiesDataAndAlmanacAndEntersFolder()
    {
        ScratchDir scratch;
        const QString work = scratch.file(QStringLiteral("home/Ombrava"));
        const QString almanac = scratch.file(QStringLiteral("c/dech/s.dat"));
        QCOMPARE(PrepareWorkingFolder({S(kData.path()), S(work), S(almanac)}), std::string());
        for (const QString& name : kSamples) {
            QVERIFY2(ReadBytes(kData.filePath(name)) == ReadBytes(QDir(work).filePath(name)), qPrintable(name));
        }
        QCOMPARE(ReadBytes(almanac), ReadBytes(kData.filePath(QStringLiteral("s.dat"))));
        QCOMPARE(QDir::currentPath(), QDir(work).canonicalPath());
        // The copies are the user's to change.
        QVERIFY(QFileInfo(QDir(work).filePath(QStringLiteral("s.dat"))).isWritable());
    }

    void userFilesAreKeptAndMissingOnesRestored()
    {
        ScratchDir scratch;
        const QString work = scratch.file(QStringLiteral("work"));
        const QString almanac = scratch.file(QStringLiteral("c/dech/s.dat"));
        QDir().mkpath(work);
        QDir().mkpath(scratch.file(QStringLiteral("c/dech")));
        WriteBytes(QDir(work).filePath(QStringLiteral("s.dat")), "my almanac\r\n");
        WriteBytes(QDir(work).filePath(QStringLiteral("5.bmp")), "my five");
        WriteBytes(almanac, "my mapped almanac\r\n");

        QCOMPARE(PrepareWorkingFolder({S(kData.path()), S(work), S(almanac)}), std::string());
        QCOMPARE(ReadBytes(QDir(work).filePath(QStringLiteral("s.dat"))), QByteArray("my almanac\r\n"));
        QCOMPARE(ReadBytes(QDir(work).filePath(QStringLiteral("5.bmp"))), QByteArray("my five"));
        QCOMPARE(ReadBytes(almanac), QByteArray("my mapped almanac\r\n"));
        QCOMPARE(ReadBytes(QDir(work).filePath(QStringLiteral("6.bmp"))),
                 ReadBytes(kData.filePath(QStringLiteral("6.bmp"))));
    }

    // Every failing step is named in the one message; the others still happen.
    // The pictures are found by their suffix, in any case; nothing else of
    // the sample folder is copied.
    void onlyPicturesAndTheAlmanacAreCopied()
    {
        ScratchDir scratch;
        const QString data = scratch.file(QStringLiteral("data"));
        const QString work = scratch.file(QStringLiteral("work"));
        QDir().mkpath(data);
        for (const char* name : {"s.dat", "a.bmp", "B.BMP", "notes.txt", "c.bmp.txt", "bmp"})
            WriteBytes(QDir(data).filePath(QString::fromLatin1(name)), name);
        QCOMPARE(PrepareWorkingFolder({S(data), S(work), S(scratch.file(QStringLiteral("c/dech/s.dat")))}),
                 std::string());
        QStringList copied = QDir(work).entryList(QDir::Files);
        copied.sort();
        QCOMPARE(copied, QStringList({QStringLiteral("B.BMP"), QStringLiteral("a.bmp"), QStringLiteral("s.dat")}));
    }

    void failuresAreNamedAndTheRestIsDone_data()
    {
        QTest::addColumn<QString>("blocked");   // a plain file put where a folder is wanted
        QTest::addColumn<bool>("dataMissing");  // the sample data folder is absent
        QTest::addColumn<QStringList>(
            "failures");                    // the lines of the message, with %W work, %C almanac folder, %D data
        QTest::addColumn<bool>("copied");   // the working folder holds the samples
        QTest::addColumn<bool>("entered");  // the working folder is the current one

        // clang-format off
        QTest::newRow("working folder is a file")
            << QStringLiteral("work") << false
            << QStringList{QStringLiteral("- nelze vytvořit složku %W"), QStringLiteral("- nelze přejít do složky %W")}
            << false << false;
        QTest::newRow("almanac folder is a file")
            << QStringLiteral("c/dech") << false << QStringList{QStringLiteral("- nelze vytvořit složku %C")} << true << true;
        QTest::newRow("no sample data")
            << QString() << true << QStringList{QStringLiteral("- vzorová data nejsou ve složce %D")} << false << true;
        // clang-format on
    }

    void failuresAreNamedAndTheRestIsDone()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, dataMissing);
        QFETCH(QStringList, failures);
        QFETCH(bool, copied);
        QFETCH(bool, entered);

        ScratchDir scratch;
        const QString work = scratch.file(QStringLiteral("work"));
        const QString almanacFolder = scratch.file(QStringLiteral("c/dech"));
        const QString almanac = almanacFolder + QStringLiteral("/s.dat");
        const QString data = dataMissing ? scratch.file(QStringLiteral("nothing")) : kData.path();
        if (!blocked.isEmpty()) {
            QDir().mkpath(QFileInfo(scratch.file(blocked)).path());
            WriteBytes(scratch.file(blocked), "in the way");
        }

        const std::string message = PrepareWorkingFolder({S(data), S(work), S(almanac)});

        QString expected = QStringLiteral("Pracovní složku se nepodařilo připravit:\n");
        for (QString line : failures)
            expected += line.replace(QStringLiteral("%W"), work)
                            .replace(QStringLiteral("%C"), almanacFolder)
                            .replace(QStringLiteral("%D"), data) +
                        QLatin1Char('\n');
        expected += QStringLiteral("Program se přesto spustí, ale bez těchto souborů nemusí pracovat správně.");
        QCOMPARE(QString::fromStdString(ToUtf8(message)), expected);

        QCOMPARE(QFileInfo::exists(QDir(work).filePath(QStringLiteral("segment.bmp"))), copied);
        QCOMPARE(QDir::currentPath() == QDir(work).canonicalPath(), entered);
        if (blocked != QStringLiteral("c/dech") && !dataMissing)
            QCOMPARE(ReadBytes(almanac), ReadBytes(kData.filePath(QStringLiteral("s.dat"))));
    }

    void defaultFoldersFollowTheEnvironment()
    {
        ScratchDir scratch;  // sets OMBRAVA_DRIVE_C to its drive_c
        // The user's folder: $HOME, %USERPROFILE% on Windows.
        EnvGuard home("HOME"), profile("USERPROFILE"), ombravaHome("OMBRAVA_HOME");
        qputenv("HOME", scratch.path().toLocal8Bit());
        qputenv("USERPROFILE", QDir::toNativeSeparators(scratch.path()).toLocal8Bit());
        qunsetenv("OMBRAVA_HOME");

        // A test program has no share/ombrava beside it: the source tree's data.
        StartFolders folders = platform::DefaultStartFolders(S(kData.path()));
        QCOMPARE(QString::fromStdString(folders.sampleData), kData.path());
        QCOMPARE(QString::fromStdString(folders.work), scratch.file(QStringLiteral("Ombrava")));
        QCOMPARE(QString::fromStdString(folders.almanac), scratch.driveC() + QStringLiteral("/dech/s.dat"));

        qputenv("OMBRAVA_HOME", scratch.file(QStringLiteral("elsewhere")).toLocal8Bit());
        folders = platform::DefaultStartFolders(S(kData.path()));
        QCOMPARE(QString::fromStdString(folders.work), scratch.file(QStringLiteral("elsewhere")));
    }
};

QTEST_MAIN(TestFirstRun)
#include "test_first_run.moc"
