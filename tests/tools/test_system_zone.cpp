// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's time zone: the system's own until a guard puts another in,
// and the one before back when the guard ends, however deep the guards nest.

#include <QTimeZone>
#include <QtTest>

#include <optional>
#include <string>

#include "zones/TimeZones.h"

namespace {

// Answers a zone and counts the questions.
class CountingZone : public zones::SystemZoneSource {
public:
    std::string ZoneId() override
    {
        ++asked;
        return "America/New_York";
    }
    int asked = 0;
};

}  // namespace

class TestSystemZone : public QObject {
    Q_OBJECT

private slots:
    void theSystemsOwnWithoutAGuard() { QCOMPARE(zones::SystemZoneId(), QTimeZone::systemTimeZoneId().toStdString()); }

    void guardsNestAndPutTheZoneBack()
    {
        const std::string system = zones::SystemZoneId();
        CountingZone counting;
        {
            const zones::ScopedSystemZone outer("Europe/Prague");
            QCOMPARE(zones::SystemZoneId(), std::string("Europe/Prague"));
            {
                std::optional<zones::ScopedSystemZone> inner;
                inner.emplace(counting);
                QCOMPARE(zones::SystemZoneId(), std::string("America/New_York"));
                QCOMPARE(zones::SystemZoneId(), std::string("America/New_York"));
                QCOMPARE(counting.asked, 2);
            }
            QCOMPARE(zones::SystemZoneId(), std::string("Europe/Prague"));
            QCOMPARE(counting.asked, 2);
        }
        QCOMPARE(zones::SystemZoneId(), system);
    }
};

QTEST_GUILESS_MAIN(TestSystemZone)
#include "test_system_zone.moc"
