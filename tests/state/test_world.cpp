// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "state/DayFiles.h"
#include "state/Deklar.h"
#include "state/ScheduleLookup.h"

// ResetDeklar gives back the world as declared, whatever a run left in it.
class TestWorldReset : public QObject {
    Q_OBJECT

private slots:
    void resetGivesTheDeclaredWorld()
    {
        ScratchDir scratch;
        const TestWorld world;
        DayFilePacker packer;
        // A run that ended half way: variables set, files open, an error pending.
        BreathLimit = 24;
        PhaseName = "Výdech";
        DateKey = "29.2.";
        SunriseHourText = "7";
        DayRulerText = "SLUNCE  TEJAS    ";
        DayHourLength = 61.5;
        SummerTime = LeapYear = SingleDayMode = Closing = true;
        TheWorld.runMadeDayFile = true;
        TheWorld.startDayFile = "2903.txt";
        TheWorld.tablePacker = &packer;
        TableFile.Assign("t2.txt");
        TableFile.OpenWrite();
        BatchAlmanacFile.Assign("missing.dat");
        BatchAlmanacFile.OpenRead();
        QCOMPARE(TableFile.GetMode(), TextFile::Mode::Writing);

        ResetDeklar();

        QCOMPARE(BreathLimit, 0);
        QVERIFY(PhaseName.empty());
        QVERIFY(DateKey.empty());
        QCOMPARE(std::string(SunriseHourText), std::string());
        QCOMPARE(std::string(DayRulerText), std::string());
        QCOMPARE(DayHourLength, 0.0);
        QVERIFY(!SummerTime && !LeapYear && !SingleDayMode && !Closing);
        QVERIFY(!TheWorld.runMadeDayFile);
        QVERIFY(TheWorld.startDayFile.empty());
        QVERIFY(!TheWorld.tablePacker);
        QCOMPARE(TableFile.GetMode(), TextFile::Mode::Closed);
        QVERIFY(TableFile.Name().empty());
        QCOMPARE(BatchAlmanacFile.GetMode(), TextFile::Mode::Closed);
        QCOMPARE(TakeIoError(), 0);
        // The table that was open reached the disk, empty, when it was closed.
        QCOMPARE(ReadBytes(scratch.file(QStringLiteral("t2.txt"))), QByteArray());
        QVERIFY(QFile::exists(scratch.file(QStringLiteral("t2.txt"))));
    }

    // The names are the world's members: a change through one is seen through the other.
    void namesReferToTheWorld()
    {
        const TestWorld world;
        MinuteKey = "7:05";
        QCOMPARE(TheWorld.MinuteKey, std::string("7:05"));
        TheWorld.SelYear = 2024;
        QCOMPARE(SelYear, std::uint16_t{2024});
        QCOMPARE(&LookupFile, &TheWorld.LookupFile);
    }

    // The held schedules are part of the world only while they live.
    void heldSchedulesAreSeenWhileTheyLive()
    {
        ScratchDir scratch;
        const TestWorld world;
        QVERIFY(!TheWorld.heldSchedules);
        {
            const HeldSchedules held;
            QCOMPARE(TheWorld.heldSchedules, &held);
        }
        QVERIFY(!TheWorld.heldSchedules);
        TakeIoError();  // no "t.txt" in the scratch folder
    }
};

QTEST_GUILESS_MAIN(TestWorldReset)
#include "test_world.moc"
