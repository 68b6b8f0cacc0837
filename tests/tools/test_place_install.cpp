// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The install of a place's almanac without its dialog (almanac/AlmanacInstall.h):
// both copies, the old ones kept, the sample kept once, the place's note handed
// to the memory only when everything is in place, and each failure as one
// Czech sentence with nothing changed.

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "almanac/AlmanacInstall.h"
#include "text/NativeFiles.h"

namespace {

// A place memory that records the notes applied.
struct MemoryRecorder {
    // Answer to whether the sample is still in use; the first test switches it between two
    // installs.
    bool sampleInUse = true;
    std::vector<std::string> notes;

    // Both functions capture this recorder, not copies of its fields. It must therefore outlive
    // the memory it returns, and a later change of sampleInUse is seen by a memory already handed
    // out.
    PlaceMemory Memory()
    {
        return {[this] { return sampleInUse; },
                [this](const std::string& note) {
                    // Returning true reports the note as stored, so in these tests a failure can
                    // come only from the place, the zone or the files.
                    notes.push_back(note);
                    return true;
                }};
    }
};

// Takes the place of the real rename step and fails like it: -1 with errno set. The error must be
// ENOSPC, because the expected sentence is built from strerror(ENOSPC).
int RenameFails(const char*, const char*)
{
    errno = ENOSPC;
    return -1;
}

const almanac::PlaceSite kPrague2024{50.0755, 14.4378, "Europe/Prague", 2024};

QByteArray Sample() { return ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")); }

}  // namespace

class TestPlaceInstall : public QObject {
    Q_OBJECT

private slots:
    // Prague 2024 is the sample's place: its almanac is the sample's bytes.
    void installsBothCopiesAndThenTheNote()
    {
        ScratchDir scratch;
        // Only the working copy is written beforehand, so one install covers both replacing a file
        // and creating one below drive C.
        WriteBytes(scratch.file(QStringLiteral("s.dat")), "old working");
        MemoryRecorder memory;

        // An empty string means success; anything else would be the sentence for the user.
        QCOMPARE(almanac::InstallPlace(kPrague2024, "note", memory.Memory(), &ReplaceSystemFileNamed), std::string());

        const std::vector<std::string> copies = AlmanacCopies();
        QCOMPARE(copies.size(), std::size_t{2});
        // The order matters: the working folder's copy comes first, the one below drive C second.
        QCOMPARE(QString::fromStdString(copies[0]), scratch.file(QStringLiteral("s.dat")));
        QCOMPARE(QString::fromStdString(copies[1]), scratch.driveC() + QStringLiteral("/dech/s.dat"));
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("s.dat"))), Sample());
        QCOMPARE(ReadBytes(scratch.driveC() + QStringLiteral("/dech/s.dat")), Sample());
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("s.dat.bak"))), QByteArray("old working"));
        // The first install leaves two copies of the old file: .bak for the replaced almanac and
        // .ukazka for the sample, taken because sampleInUse is true.
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("s.dat.ukazka"))), QByteArray("old working"));
        QCOMPARE(memory.notes, std::vector<std::string>{"note"});
        // The journal may exist only while the files are being exchanged; one left behind would
        // look like an interrupted install.
        QVERIFY(!QFile::exists(scratch.file(QStringLiteral("s.dat.journal"))));

        // Once a place is chosen, the kept sample is not replaced.
        memory.sampleInUse = false;
        // By now s.dat holds the sample's bytes, so a .ukazka written again would no longer read
        // "old working". That is how the next check tells a kept file from a replaced one.
        QCOMPARE(almanac::InstallPlace(kPrague2024, "again", memory.Memory(), &ReplaceSystemFileNamed), std::string());
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("s.dat.ukazka"))), QByteArray("old working"));
        QCOMPARE(memory.notes, (std::vector<std::string>{"note", "again"}));
    }

    void failuresChangeNothing_data()
    {
        // Each row changes one thing against the working Prague case: the zone, the latitude or
        // the rename.
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("renameFails");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("unknown zone") << 50.0755 << "Mars/Olympus" << false
                                      << "Časové pásmo Mars/Olympus nelze použít.";
        // From 1.1., the first day the almanac holds, in the polar night.
        QTest::newRow("polar night") << 80.0 << "Europe/Prague" << false
                                     << "Pro toto místo nelze almanach vytvořit: dne 1.1. Slunce nevychází (polární "
                                        "noc). Almanach potřebuje východ i západ Slunce v každém dni roku. Nic nebylo "
                                        "zapsáno.";
        // %1 and %2 stay open here, since the scratch folder's path and the system's error text
        // are known only at run time.
        QTest::newRow("rename fails") << 50.0755 << "Europe/Prague" << true
                                      << "Almanach se nepodařilo zapsat: nelze přejmenovat %1.tmp na %1 (%2). Oba "
                                         "dosavadní almanachy zůstaly beze změny.";
    }

    void failuresChangeNothing()
    {
        QFETCH(double, latitude);
        QFETCH(QString, zone);
        QFETCH(bool, renameFails);
        QFETCH(QString, sentence);
        ScratchDir scratch;
        WriteBytes(scratch.file(QStringLiteral("s.dat")), "old working");
        // The two old files differ in content, so a mix-up between them would show as well as an
        // overwrite.
        WriteBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"), "old mapped");
        MemoryRecorder memory;
        const almanac::PlaceSite place{latitude, 14.4378, zone.toStdString(), 2024};

        const std::string said =
            almanac::InstallPlace(place, "note", memory.Memory(), renameFails ? &RenameFails : &ReplaceSystemFileNamed);

        const QString working = scratch.file(QStringLiteral("s.dat"));
        // Only the rename row has places to fill; calling arg() on the other sentences would make
        // Qt warn about missing arguments.
        QCOMPARE(QString::fromStdString(said),
                 renameFails ? sentence.arg(working, QString::fromLocal8Bit(std::strerror(ENOSPC))) : sentence);
        QCOMPARE(ReadBytes(working), QByteArray("old working"));
        QCOMPARE(ReadBytes(scratch.driveC() + QStringLiteral("/dech/s.dat")), QByteArray("old mapped"));
        QVERIFY(memory.notes.empty());
        // A failure must not leave a backup either: "nothing changed" includes new files beside
        // the almanac.
        QVERIFY(!QFile::exists(scratch.file(QStringLiteral("s.dat.bak"))));
    }
};

QTEST_GUILESS_MAIN(TestPlaceInstall)
#include "test_place_install.moc"
