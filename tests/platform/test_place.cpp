// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The remembered place: the sample until the user chooses one, a chosen place
// read back as it was stored, and an incomplete or damaged record taken as
// the sample rather than as a place with holes in it.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "platform/Place.h"
#include "platform/Settings.h"

using platform::Place;

// Each test works on its own INI file in a temporary folder: init() points the platform settings
// at it through settings_, and cleanup() ends that before the next test. Places are stored with
// RememberPlace() and read back with RememberedPlace(), and the caption is built from the result.
// The damage test also edits the file directly with QSettings, so it can leave one bad key in an
// otherwise whole record.
class TestPlace : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString file_;
    std::optional<platform::ScopedSettingsFile> settings_;

private slots:
    void init()
    {
        // The name holds the function but not the data row, so all rows of one test share a file;
        // removing it keeps one row's damage from reaching the next.
        file_ = dir_.filePath(QStringLiteral("place-%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(file_);
        settings_.emplace(file_);
    }
    void cleanup() { settings_.reset(); }

    void sampleUntilChosen()
    {
        const Place place = platform::RememberedPlace();
        QVERIFY(!place.chosen);
        QCOMPARE(place.name, QStringLiteral("Praha"));
        QCOMPARE(place.zone, QStringLiteral("Europe/Prague"));
        QCOMPARE(place.year, 2024);
        QCOMPARE(platform::PlaceCaption(place), QStringLiteral("Praha · almanach 2024"));
    }

    void chosenPlaceReadsBack()
    {
        // The last field goes in as false and reads back as true: storing a place is what makes it
        // chosen.
        platform::RememberPlace(
            {QStringLiteral("Plzeň"), 49.7475, 13.3776, QStringLiteral("Europe/Prague"), 2026, false});
        const Place place = platform::RememberedPlace();
        QVERIFY(place.chosen);
        QCOMPARE(place.name, QStringLiteral("Plzeň"));
        QCOMPARE(place.latitude, 49.7475);
        QCOMPARE(place.longitude, 13.3776);
        QCOMPARE(place.year, 2026);
        QCOMPARE(platform::PlaceCaption(place), QStringLiteral("Plzeň · almanach 2026"));
    }

    void damagedRecordGivesTheSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no name") << "place/name"
                                 << "";
        QTest::newRow("no zone") << "place/zone"
                                 << "";
        QTest::newRow("year out of range") << "place/year"
                                           << "99999";
        QTest::newRow("latitude not a number") << "place/latitude"
                                               << "sever";
        // This value parses as a number, so only the range check (90 at most) can refuse it.
        QTest::newRow("latitude beyond the pole") << "place/latitude"
                                                  << "91";
        QTest::newRow("longitude out of range") << "place/longitude"
                                                << "-181";
    }
    void damagedRecordGivesTheSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        platform::RememberPlace({QStringLiteral("Brno"), 49.195, 16.608, QStringLiteral("Europe/Prague"), 2026, true});
        // Shows that the record is accepted while whole, so the later refusal comes from the one
        // changed key.
        QVERIFY(platform::RememberedPlace().chosen);
        {
            // The inner block matters: the QSettings destructor writes the change to disk before
            // the file is opened again.
            QSettings raw(file_, QSettings::IniFormat);
            raw.setValue(key, value);
        }
        // Open the file anew, as a new start does.
        settings_.emplace(file_);
        const Place place = platform::RememberedPlace();
        QVERIFY(!place.chosen);
        QCOMPARE(place.name, QStringLiteral("Praha"));
    }
};

QTEST_GUILESS_MAIN(TestPlace)
#include "test_place.moc"
