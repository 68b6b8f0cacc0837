// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows library without a window: a day file's lines as read, the change
// rows of a full table, a stored day file as a printed day with its picture,
// and the names of the days and months.

#include <QDate>
#include <QtTest>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "rows/DayNames.h"
#include "rows/DayRows.h"
#include "text/Cp1250.h"

namespace {

std::vector<std::string> Cp1250(const std::vector<std::string>& utf8)
{
    std::vector<std::string> lines;
    for (const std::string& line : utf8)
        lines.push_back(ToCp1250(line));
    return lines;
}

// A minute row of the day ruled by the Sun (Windows-1250): the tattva and
// planet labels padded to their cells, then the minute key.
std::string Row(const std::string& tattva, const std::string& planet, const std::string& key)
{
    std::string row = "SLUNCE  TEJAS    " + ToCp1250(tattva);
    row.resize(27, ' ');
    row += ' ' + ToCp1250(planet);
    row.resize(37, ' ');
    return row + ' ' + key;
}

QString Shown(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestDayRows : public QObject {
    Q_OBJECT

private slots:
    void readsLinesWhateverTheirEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<std::string>>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << std::vector<std::string>{"a", "b"};
        QTest::newRow("LF, no last end") << QByteArray("a\nb") << std::vector<std::string>{"a", "b"};
        QTest::newRow("one CR kept") << QByteArray("a\r\r\n\r\n") << std::vector<std::string>{"a\r", ""};
        QTest::newRow("Windows-1250 kept") << QByteArray(
                                                  "Aka\x9a"
                                                  "a\r\n")
                                           << std::vector<std::string>{
                                                  "Aka\x9a"
                                                  "a"};
        QTest::newRow("empty") << QByteArray() << std::vector<std::string>{};
    }

    void readsLinesWhateverTheirEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<std::string>, lines);
        ScratchDir scratch;
        WriteBytes(scratch.file(QStringLiteral("0101.txt")), bytes);
        QCOMPARE(rows::ReadCp1250Lines("0101.txt"), lines);
        QCOMPARE(rows::ReadCp1250Lines("chybi.txt"), std::vector<std::string>{});
    }

    // The first row and each row at which the tattva or the planet changes.
    void changeRowsKeepWhereACellChanges()
    {
        const std::vector<std::string> full = {Row("Akaša:", "Slunce:", "7:05"), Row("Akaša:", "Slunce:", "7:06"),
                                               Row("Wayu:", "Slunce:", "7:29"), Row("Wayu:", "Slunce:", "7:30"),
                                               Row("Wayu:", "Venuše:", "7:50")};
        QCOMPARE(rows::ChangeRows(full), (std::vector<std::string>{full[0], full[2], full[4]}));
    }

    // A stored day file as its printed page shows it: the weekday heading,
    // the ruler, the rows decoded and the picture of their changes.
    void printedDayOfAStoredDayFile()
    {
        std::vector<std::string> lines = Cp1250({"Datum dne: 14.12.2025", "Neděle, planeta: Slunce, tatva:_Tejas", ""});
        for (const std::string& row :
             {Row("Akaša:", "Slunce:", "7:05"), Row("Wayu:", "Slunce:", "7:29"), Row("Wayu:", "Venuše:", "7:50")})
            lines.push_back(row);

        const rows::PrintedDay day = rows::PrintedDayOf(lines, QStringLiteral("Praha · almanach 2025"));

        QCOMPARE(day.title, QStringLiteral("Neděle 14.12.2025"));
        QCOMPARE(day.place, QStringLiteral("Praha · almanach 2025"));
        QCOMPARE(day.ruler, QStringLiteral("Neděle, planeta: Slunce, tatva:_Tejas"));
        QCOMPARE(day.rows, (QStringList{Shown(lines[3]), Shown(lines[4]), Shown(lines[5])}));
        QVERIFY(day.rows[0].contains(QStringLiteral("Akaša:")));
        QCOMPARE(day.picture.startClock, 7 * 60 + 5);
        QCOMPARE(day.picture.tattvas.size(), std::size_t{2});
        QCOMPARE(day.picture.tattvas[1].start, 24);
        QCOMPARE(day.picture.tattvas[1].tattva, Tattva::Wayu);
        QCOMPARE(day.picture.hours.size(), std::size_t{2});
        QCOMPARE(day.picture.hours[1].start, 45);
        QCOMPARE(day.picture.hours[1].planet, Planet::Venuse);
        QCOMPARE(day.picture.hours[1].number, 2);

        // A first line that is no date stays as it is.
        QCOMPARE(rows::PrintedDayOf(Cp1250({"Datum dne: 31.2.2025"}), {}).title, QStringLiteral("31.2.2025"));
    }

    void namesOfDaysAndMonths()
    {
        QStringList days;
        for (int day = 1; day <= 7; ++day)
            days << rows::WeekdayName(day);
        QCOMPARE(days.join(QLatin1Char(' ')), QStringLiteral("Pondělí Úterý Středa Čtvrtek Pátek Sobota Neděle"));
        QStringList months;
        for (int month = 0; month < 12; ++month)
            months << rows::MonthName(month);
        QCOMPARE(months.join(QLatin1Char(' ')),
                 QStringLiteral("leden únor březen duben květen červen červenec srpen září říjen listopad prosinec"));
        QCOMPARE(rows::WeekdayTitle(QDate(2026, 3, 28)), QStringLiteral("Sobota 28.3.2026"));
    }
};

QTEST_GUILESS_MAIN(TestDayRows)
#include "test_day_rows.moc"
