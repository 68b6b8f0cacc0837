// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Latitudes and longitudes as people type them into the "Místo" dialog.

#include <QtTest>

#include "almanac/Coordinates.h"

// ParseDegrees reads typed text into signed degrees and CzechDegrees writes degrees out for
// display; each is tested with a table of rows. The flag `latitude` chooses the limit, 90 or 180,
// and the side letters that are allowed.
class TestCoordinates : public QObject {
    Q_OBJECT

private slots:
    void parsed_data();
    void parsed();
    void shown_data();
    void shown();
};

void TestCoordinates::parsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<bool>("valid");
    // Refused texts carry 0.0 here only to fill the column; `parsed` does not look at it when
    // `valid` is false.
    QTest::addColumn<double>("degrees");
    QTest::newRow("decimal point") << "49.1951" << true << true << 49.1951;
    QTest::newRow("decimal comma") << "49,1951" << true << true << 49.1951;
    QTest::newRow("spaces around, plus") << "  +16,6068 " << false << true << 16.6068;
    QTest::newRow("west negative") << "-74.006" << false << true << -74.006;
    QTest::newRow("degrees and minutes") << "49 12" << true << true << 49.2;
    QTest::newRow("degree and minute signs") << "49°12'" << true << true << 49.2;
    // Minutes may have a fraction when the degrees are whole: 11.7 / 60 = 0.195.
    QTest::newRow("prime, decimal minutes") << "49° 11,7′" << true << true << 49.195;
    // The sign applies to degrees and minutes together: the result is -33.8667, not -33 + 0.8667 =
    // -32.1333.
    QTest::newRow("negative with minutes") << "-33°52'" << true << true << -(33 + 52 / 60.0);
    QTest::newRow("south as J") << "33°52' J" << true << true << -(33 + 52 / 60.0);
    QTest::newRow("north as N") << "64.15 N" << true << true << 64.15;
    QTest::newRow("west as Z") << "21.85 z" << false << true << -21.85;
    QTest::newRow("west as W") << "74°0,36' W" << false << true << -74.006;
    QTest::newRow("east as V") << "16,6 v" << false << true << 16.6;
    QTest::newRow("edge 90") << "90" << true << true << 90.0;
    QTest::newRow("edge -180") << "-180" << false << true << -180.0;
    // The limits themselves are accepted, as the two rows before show; anything past them is
    // refused, not clamped.
    QTest::newRow("beyond 90") << "90.01" << true << false << 0.0;
    QTest::newRow("beyond 180") << "180,5" << false << false << 0.0;
    // S begins the Czech word for north and the English word for south, so the parser must refuse
    // it instead of choosing one.
    QTest::newRow("S is ambiguous") << "33.9 S" << true << false << 0.0;
    QTest::newRow("east for a latitude") << "49 E" << true << false << 0.0;
    QTest::newRow("sign and side") << "-33 J" << true << false << 0.0;
    QTest::newRow("minutes 60") << "49 60" << true << false << 0.0;
    QTest::newRow("fractional degrees with minutes") << "49.5 12" << true << false << 0.0;
    QTest::newRow("two commas") << "49,1,2" << true << false << 0.0;
    QTest::newRow("two signs") << "+-49" << true << false << 0.0;
    QTest::newRow("three numbers") << "49 12 30" << true << false << 0.0;
    QTest::newRow("empty") << "" << true << false << 0.0;
    QTest::newRow("a word") << "Brno" << true << false << 0.0;
}

void TestCoordinates::parsed()
{
    QFETCH(QString, text);
    QFETCH(bool, latitude);
    QFETCH(bool, valid);
    QFETCH(double, degrees);
    const std::optional<double> value = almanac::ParseDegrees(text.toStdString(), latitude);
    QCOMPARE(value.has_value(), valid);
    // Only a present value may be dereferenced. The tolerance allows for the rounding of minutes
    // divided by 60.
    if (valid)
        QVERIFY2(std::fabs(*value - degrees) < 1e-9, qPrintable(QString::number(*value, 'g', 12)));
}

void TestCoordinates::shown_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<QString>("text");
    // Four decimals are shown, so 49.19512 ends as 49,1951.
    QTest::newRow("north") << 49.19512 << true << "49,1951° s. š.";
    QTest::newRow("south") << -33.86667 << true << "33,8667° j. š.";
    QTest::newRow("east") << 16.6068 << false << "16,6068° v. d.";
    // The side replaces the minus sign, and trailing zeros stay: -74.006 becomes 74,0060.
    QTest::newRow("west") << -74.006 << false << "74,0060° z. d.";
}

void TestCoordinates::shown()
{
    QFETCH(double, degrees);
    QFETCH(bool, latitude);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(almanac::CzechDegrees(degrees, latitude)), text);
}

QTEST_GUILESS_MAIN(TestCoordinates)
#include "test_coordinates.moc"
