// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "text/Clock.h"
#include "text/Dialogs.h"
#include "text/Services.h"
#include "text/TextFile.h"

namespace {

// Installs doubles for every seam and leaves early, as a failed check does.
bool InstallDoublesAndLeaveEarly(DialogSeam& dialogs, std::vector<std::string>& opened, bool leaveEarly)
{
    ScopedServices services;
    services->clock = [] { return EncodeDate(2024, 12, 14); };
    services->dialogs = &dialogs;
    services->driveC = "/scratch/drive_c/";
    services->writeCheck = [&](const std::string& name, std::string_view) {
        opened.push_back(name);
        return 0;
    };
    if (CurrentStamp() != EncodeDate(2024, 12, 14) || NativePath("c:\\dech\\s.dat") != "/scratch/drive_c/dech/s.dat")
        return false;
    ShowMessage("inside");
    if (leaveEarly)
        return false;
    CurrentServices().writeCheck("t2.txt", "");
    return true;
}

}  // namespace

class TestServices : public QObject {
    Q_OBJECT

private slots:
    void guardPutsEverySeamBack_data()
    {
        QTest::addColumn<bool>("leaveEarly");
        QTest::newRow("scope ends") << false;
        QTest::newRow("left early") << true;
    }

    // The seams in use inside the guard are the doubles; after it, whatever
    // was installed before, however the scope was left.
    void guardPutsEverySeamBack()
    {
        QFETCH(bool, leaveEarly);
        DialogRecorder inner;
        DialogRecorder outer;  // installed last: the one in use
        const std::string driveBefore = NativePath("c:\\dech\\s.dat");
        std::vector<std::string> opened;

        QCOMPARE(InstallDoublesAndLeaveEarly(inner, opened, leaveEarly), !leaveEarly);

        QCOMPARE(inner.messages, std::vector<std::string>{"inside"});
        QCOMPARE(opened, leaveEarly ? std::vector<std::string>{} : std::vector<std::string>{"t2.txt"});
        QCOMPARE(Dialogs(), static_cast<DialogSeam*>(&outer));
        const auto* clock = CurrentServices().clock.target<DateStamp (*)()>();
        QVERIFY(clock && *clock == &SystemStamp);
        QVERIFY(!CurrentServices().writeCheck);
        QCOMPARE(NativePath("c:\\dech\\s.dat"), driveBefore);
        ShowMessage("outside");
        QCOMPARE(outer.messages, std::vector<std::string>{"outside"});
    }

    // Guards nest: each puts back what the one around it installed.
    void guardsNest()
    {
        ClockOverride outer(EncodeDate(2000, 1, 1));
        {
            ClockOverride inner(EncodeDate(2030, 6, 30));
            QCOMPARE(CurrentStamp(), EncodeDate(2030, 6, 30));
        }
        QCOMPARE(CurrentStamp(), EncodeDate(2000, 1, 1));
        outer.advanceSeconds(86400);
        QCOMPARE(CurrentStamp(), EncodeDate(2000, 1, 2));
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "test_services.moc"
