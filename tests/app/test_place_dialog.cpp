// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The "Místo" dialog: finding a place, the preview, "Použít" writing both
// copies of the almanac or neither, and the place line of the "Tatvy" page.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "almanac/AlmanacMaker.h"
#include "text/NativeFiles.h"
#include "app/place/PlaceDialog.h"
#include "app/place/SummerHints.h"
#include "app/window/Unit2.h"
#include "text/Cp1250.h"

namespace {

using Line = PlaceDialog::Line;
using Action = PlaceDialog::Action;

// A few cities of our own instead of the installed list.
class ListSource : public zones::CitySource {
public:
    // Hands out the public field itself, so a test can shorten or change the list after
    // construction, as missingCityListSaidSo() does, before the dialog searches it.
    const std::vector<zones::City>& Cities() override { return cities; }
    QString Problem() const override { return problem; }
    // Empty means the list was read. A text here makes the dialog put it into an extra first row
    // above the cities found.
    QString problem;
    // Coordinates carry more decimals than the dialog shows, so roundings can be told apart:
    // 50.083333 becomes "50,08" in a result row and "50,0833" in the field. Praha must stay first,
    // because missingCityListSaidSo() cuts the list to one entry.
    std::vector<zones::City> cities = {
        {QStringLiteral("Praha"), QStringLiteral("Prague"), QStringLiteral("Česká republika"), QStringLiteral("CZ"),
         50.083333, 14.466667, "Europe/Prague"},
        {QStringLiteral("Brno"), QStringLiteral("Brno"), QStringLiteral("Česká republika"), QStringLiteral("CZ"), 49.2,
         16.633333, "Europe/Prague"},
        {QStringLiteral("Plzeň"), QStringLiteral("Plzeň"), QStringLiteral("Česká republika"), QStringLiteral("CZ"),
         49.7475, 13.3775, "Europe/Prague"},
        {QStringLiteral("New York"), QStringLiteral("New York"), QStringLiteral("Spojené státy americké"),
         QStringLiteral("US"), 40.714272, -74.005966, "America/New_York"},
    };
};

// Shared by the whole process and not touched by init(), so a test that installs SecondRenameFails
// must set it to 0 first; otherwise the failure lands on the wrong call or does not come.
int RenameCalls = 0;

// The replacing rename failing at its second call, as a full disk would at the second copy.
int SecondRenameFails(const char* from, const char* to)
{
    // Counts before comparing: call 1 renames for real, call 2 fails, and from call 3 on renames
    // work again.
    if (++RenameCalls == 2) {
        // The caller words its message from errno; failedSecondWriteKeepsBoth() expects the text
        // of exactly this code.
        errno = ENOSPC;
        return -1;
    }
    return ReplaceSystemFileNamed(from, to);
}

// Read from the data directory and not from the scratch copy, so it stays the yardstick after a
// test has overwritten its own s.dat.
QByteArray Sample() { return ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")); }

// The second copy of the almanac. The first is scratch_->file("s.dat"), and the tests check the
// two separately.
QString DriveC(const ScratchDir& scratch) { return scratch.driveC() + QStringLiteral("/dech/s.dat"); }

// Captions and recorded error messages are held as CP1250 bytes; they are converted here so that
// they compare with the Czech literals of this file.
QString Utf8(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// Fills the whole form the way a user would leave it, without going through the search.
// Coordinates are passed as text, so the caller decides on comma, point or degree notation and
// thereby tests the dialog's parsing.
void Enter(PlaceDialog& dialog, const QString& name, const QString& lat, const QString& lon, const QString& zone,
           int year)
{
    dialog.Field(Line::Name).setText(name);
    dialog.Field(Line::Latitude).setText(lat);
    dialog.Field(Line::Longitude).setText(lon);
    dialog.ZoneField().setCurrentText(zone);
    dialog.YearField().setValue(year);
    // The preview follows once the queue is processed.
    QCoreApplication::processEvents();
}

// The almanac file of a place as the maker writes it.
QByteArray AlmanacOf(double lat, double lon, double offset, int year)
{
    // The offset is the zone's standard time in hours, 1 for Brno and -5 for New York, also when
    // the shown day falls in summer time. As the expected bytes come from the maker itself, a
    // match proves which place, offset and year reached it, not that its sun times are right.
    return QByteArray::fromStdString(almanac::FileBytes(almanac::Compute({lat, lon, offset, year}).records));
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and, for those with a _data slot,
// around each row, so no test sees files, remembered places or errors left by another.
class TestPlaceDialog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace() drops an older value before it builds the new one, so a row cannot inherit its
        // predecessor's state even if that one was left behind.
        world_.emplace();
        scratch_.emplace();
        scratch_->copyData();
        // The literal dates below hang on this day: 16.12. is "Dnes" in the preview, and 2026 is
        // "letos" in the place line. Moving it means recounting the record indexes as well.
        clock_.emplace(EncodeDate(2026, 12, 16) + EncodeTime(9, 0, 0, 0));
    }
    void cleanup()
    {
        // Reverse order of init(), so each object is gone before those that were set up ahead of
        // it.
        clock_.reset();
        scratch_.reset();
        world_.reset();
    }

    // Qt Test finds the rows by name: the slot called like the test plus "_data" runs first, then
    // the test once for each row. Renaming one of the pair without the other breaks the link.
    void searchFillsTheFields_data();
    void searchFillsTheFields();
    void missingCityListSaidSo();
    void highlightedCityIsTheChosenOne();
    void nothingFoundSaidSo_data();
    void nothingFoundSaidSo();
    void chosenPlaceBringsItsSummerTime();
    void summerTimeLeftOffWhenUntickedHere();
    void previewOfAPlace();
    void applyWritesBothCopies();
    void failedSecondWriteKeepsBoth();
    void sampleKeptAndRestored();
    void restoreWithoutAKeptSampleSaysSo();
    void polarPlaceRefused_data();
    void polarPlaceRefused();
    void wrongInputRefused_data();
    void wrongInputRefused();
    void placeLine();
    void placeLineNamesTheAskedYear();
    void placeLineOpensTheDialog();

private:
    // Optional, because they must be built and destroyed around each test, while the test object
    // itself lives through the whole run. The world records the errors and messages that the
    // dialogs would have shown.
    std::optional<TestWorld> world_;
    std::optional<ScratchDir> scratch_;
    std::optional<ClockOverride> clock_;
};

void TestPlaceDialog::searchFillsTheFields_data()
{
    // The column names and types must match the QFETCH lines of the test. Since the columns are
    // QString, Qt Test turns the plain literals of the rows into QString from UTF-8.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("zone");
    // The Czech and the English name are equal, so the row has no name in brackets. The list
    // rounds to two decimals (16.633333 to 16,63), the field to four (49.2 to 49,2000).
    QTest::newRow("Brno") << "Brno"
                          << "Brno — Česká republika · 49,20° s. š., 16,63° v. d."
                          << "Brno"
                          << "49,2000"
                          << "Europe/Prague";
    // Small letters and no háček still find Plzeň, and the field gets the name in its proper
    // spelling.
    QTest::newRow("Plzen") << "plzen"
                           << "Plzeň — Česká republika · 49,75° s. š., 13,38° v. d."
                           << "Plzeň"
                           << "49,7475"
                           << "Europe/Prague";
    // Here the two names differ, so the English one follows in brackets; the name field takes only
    // the Czech one.
    QTest::newRow("Praha") << "Praha"
                           << "Praha (Prague) — Česká republika · 50,08° s. š., 14,47° v. d."
                           << "Praha"
                           << "50,0833"
                           << "Europe/Prague";
    // The English name finds the same city, yet what goes into the name field is "Praha", not what
    // was typed.
    QTest::newRow("Prague") << "Prague"
                            << "Praha (Prague) — Česká republika · 50,08° s. š., 14,47° v. d."
                            << "Praha"
                            << "50,0833"
                            << "Europe/Prague";
    // Part of a name with a space in it is enough. The negative longitude -74.005966 appears in
    // the list without its sign, as 74,01° z. d. (west).
    QTest::newRow("New York, west") << "new y"
                                    << "New York — Spojené státy americké · 40,71° s. š., 74,01° z. d."
                                    << "New York"
                                    << "40,7143"
                                    << "America/New_York";
}

void TestPlaceDialog::searchFillsTheFields()
{
    QFETCH(QString, typed);
    QFETCH(QString, firstRow);
    QFETCH(QString, name);
    QFETCH(QString, latitude);
    QFETCH(QString, zone);
    ListSource source;
    // The order of these declarations matters: the dialog is destroyed first, then the scope that
    // puts the list in place, then the list.
    const zones::ScopedCitySource cities(source);
    PlaceDialog dialog;
    dialog.show();
    // Really shown, because the isVisible() check at the end would fail for a dialog that never
    // was on screen, whatever Return did.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(&dialog.Field(Line::Search), typed);
    // Exactly one row: the city, with no row about a problem, since the source reports none.
    QCOMPARE(dialog.Results().count(), 1);
    QCOMPARE(dialog.Results().item(0)->text(), firstRow);
    QTest::keyClick(&dialog.Field(Line::Search), Qt::Key_Return);
    QCOMPARE(dialog.Field(Line::Name).text(), name);
    QCOMPARE(dialog.Field(Line::Latitude).text(), latitude);
    QCOMPARE(dialog.ZoneField().currentText(), zone);
    // Return in a QDialog normally presses the default button. In the search field it must only
    // take the city and leave the dialog open.
    QVERIFY(dialog.isVisible());
    QVERIFY(world_->dialogs.errors.empty());
}

// Without libgweather's list the zones' cities remain, and the list says why.
void TestPlaceDialog::missingCityListSaidSo()
{
    ListSource source;
    // Set before the dialog exists and before anything is searched, so the first result list
    // already carries the text.
    source.problem = QStringLiteral("/usr/share/libgweather-4/Locations.xml: No such file or directory");
    source.cities.resize(1);  // Prague, as the zone table knows it
    const zones::ScopedCitySource cities(source);
    PlaceDialog dialog;
    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("prag"));
    // Two rows for one city: the explanation at row 0, Praha at row 1. The typed "prag" matches
    // its English name.
    QCOMPARE(dialog.Results().count(), 2);
    QCOMPARE(dialog.Results().item(0)->text(),
             QStringLiteral("Seznam měst nelze přečíst (/usr/share/libgweather-4/Locations.xml: No such file or "
                            "directory); je nainstalován balíček libgweather-4-common?"));
    QVERIFY(!(dialog.Results().item(0)->flags() & Qt::ItemIsSelectable));
    // The highlight skips the explanation and rests on the first real city; otherwise Return would
    // have no city to take.
    QCOMPARE(dialog.Results().currentRow(), 1);
    QTest::keyClick(&dialog.Field(Line::Search), Qt::Key_Return);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Praha"));
    QCOMPARE(dialog.ZoneField().currentText(), QStringLiteral("Europe/Prague"));
}

// The fields follow the highlighted city as the user types and moves through
// the list, and "Použít" applies it; without a highlighted city the fields
// hold what they held before.
void TestPlaceDialog::highlightedCityIsTheChosenOne()
{
    ListSource source;
    const zones::ScopedCitySource cities(source);
    // The dialog gets a bare pointer to the form, so the form is declared first and outlives it.
    auto form = TForm2::Create();
    PlaceDialog dialog(form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The sample's Praha (50,0755) differs from the Praha of the list (50,0833) on purpose of this
    // test: the latitude alone shows whether the fields hold the place from before or the
    // highlighted city.
    QCOMPARE(dialog.Field(Line::Latitude).text(), QStringLiteral("50,0755"));  // the sample's Praha

    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("p"));
    // Only city names count in the search: Brno is absent although "republika" contains a p. Plzeň
    // comes before Praha even though the source lists Praha first.
    QCOMPARE(dialog.Results().count(), 2);
    QCOMPARE(dialog.Results().currentRow(), 0);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Plzeň"));
    QCOMPARE(dialog.Field(Line::Latitude).text(), QStringLiteral("49,7475"));
    QVERIFY(dialog.SummerFromPlaceBox().isChecked());  // shown, remembered only by "Použít"
    QVERIFY(!SummerFromPlace());
    // Down and Up from the search field, and in the list itself.
    QTest::keyClick(&dialog.Field(Line::Search), Qt::Key_Down);
    QCOMPARE(dialog.Results().currentRow(), 1);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Praha"));
    QCOMPARE(dialog.Field(Line::Longitude).text(), QStringLiteral("14,4667"));
    // The arrow keys move the highlight in the list while the focus stays in the search field, so
    // the user can go on typing.
    QVERIFY(dialog.Field(Line::Search).hasFocus());
    QTest::keyClick(&dialog.Field(Line::Search), Qt::Key_Up);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Plzeň"));
    dialog.Results().setFocus();
    QTest::keyClick(&dialog.Results(), Qt::Key_Down);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Praha"));
    QCOMPARE(dialog.Field(Line::Longitude).text(), QStringLiteral("14,4667"));
    // Without a search there is no highlighted city, so the coordinates fall back from the list's
    // 50,0833 and 14,4667 to the sample's, and the summer time tick set by the highlight goes too.
    dialog.Field(Line::Search).clear();
    QCOMPARE(dialog.Results().count(), 0);
    QCOMPARE(dialog.Field(Line::Latitude).text(), QStringLiteral("50,0755"));
    QCOMPARE(dialog.Field(Line::Longitude).text(), QStringLiteral("14,4378"));
    QVERIFY(!dialog.SummerFromPlaceBox().isChecked());

    // Typed, highlighted, applied: no Enter, no click in the list.
    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("Brno"));
    QCOMPARE(dialog.Results().currentRow(), 0);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Brno"));
    QTest::mouseClick(&dialog.Button(Action::Apply), Qt::LeftButton);
    QVERIFY(world_->dialogs.errors.empty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const platform::Place place = platform::RememberedPlace();
    QCOMPARE(place.name, QStringLiteral("Brno"));
    QCOMPARE(place.latitude, 49.2);
    // The place is remembered as the field shows it, to four decimals, not as the 16.633333 of the
    // list. QCOMPARE on doubles allows only a tiny relative difference, so the unrounded value
    // would fail here.
    QCOMPARE(place.longitude, 16.6333);
    QCOMPARE(place.zone, QStringLiteral("Europe/Prague"));
    // Made from the same rounded longitude, so the file and the remembered place agree and the
    // almanac can be made again from what was remembered.
    QCOMPARE(ReadBytes(DriveC(*scratch_)), AlmanacOf(49.2, 16.6333, 1, 2026));
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2026"));
    // The counterpart of the check after the first highlight: only now, with the place applied, is
    // the tick remembered.
    QVERIFY(SummerFromPlace());
}

void TestPlaceDialog::nothingFoundSaidSo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("Třebíč") << "Třebíč";
    QTest::newRow("xyzzy") << "xyzzy";
    // Matches up to the last letter, so it covers a result list that turns empty while the user is
    // still typing.
    QTest::newRow("a city, then more letters") << "Brnox";
}

// An empty result says so in a row that cannot be chosen, and the fields keep
// the place they held before the search.
void TestPlaceDialog::nothingFoundSaidSo()
{
    QFETCH(QString, typed);
    ListSource source;
    const zones::ScopedCitySource cities(source);
    PlaceDialog dialog;
    // A hit first, so that the fields really hold Brno. Only then does the miss prove that they go
    // back to the sample instead of staying with the last city found.
    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("Br"));
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Brno"));
    dialog.Field(Line::Search).setText(typed);  // as typed, diacritics too
    QCOMPARE(dialog.Results().count(), 1);
    QCOMPARE(dialog.Results().item(0)->text(), QStringLiteral("Nic nenalezeno"));
    QVERIFY(!(dialog.Results().item(0)->flags() & Qt::ItemIsSelectable));
    // No current row, so the Return that follows has nothing to take and must leave the fields
    // alone.
    QCOMPARE(dialog.Results().currentRow(), -1);
    QTest::keyClick(&dialog.Field(Line::Search), Qt::Key_Return);
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Praha"));
    QCOMPARE(dialog.Field(Line::Latitude).text(), QStringLiteral("50,0755"));
    QCOMPARE(dialog.Field(Line::Longitude).text(), QStringLiteral("14,4378"));
    QCOMPARE(dialog.ZoneField().currentText(), QStringLiteral("Europe/Prague"));
    // What the user typed into a field stays, whatever the search finds.
    dialog.Field(Line::Search).clear();
    // From here the search finds Brno again, the name is edited by hand, and the added "x" makes
    // "Brnox", which finds nothing.
    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("Brno"));
    dialog.Field(Line::Name).clear();
    // Key clicks and not setText(): QLineEdit emits textEdited() only for an edit by the user, and
    // such an edit is what is tested.
    QTest::keyClicks(&dialog.Field(Line::Name), QStringLiteral("Brno-Lisen"));
    QTest::keyClicks(&dialog.Field(Line::Search), QStringLiteral("x"));
    QCOMPARE(dialog.Field(Line::Name).text(), QStringLiteral("Brno-Lisen"));
    // The latitude was not edited, yet it stays with the edited name and does not return to
    // 50,0755. One edit by hand keeps the rest of the place as well.
    QCOMPARE(dialog.Field(Line::Latitude).text(), QStringLiteral("49,2000"));
}

// A place chosen in Místo turns "Letní čas podle místa" on: the page ticks
// "Letní čas" for a day in the place's summer time at once.
void TestPlaceDialog::chosenPlaceBringsItsSummerTime()
{
    // Replaces the December clock of init(). The form must be created afterwards, as it takes its
    // day from the clock: 15.7. lies in summer time, 16.12. does not.
    clock_.emplace(EncodeDate(2026, 7, 15) + EncodeTime(9, 0, 0, 0));
    auto form = TForm2::Create();
    QVERIFY(!SummerFromPlace());
    // Unticked in the middle of July, because the summer time does not follow the place yet.
    QVERIFY(!form->CheckBox1.Checked());

    // A failed write changes nothing, this choice neither.
    RenameCalls = 0;
    {
        // Bound to this block, so both the failing rename and the first dialog are gone before the
        // second attempt, which then writes with the real rename.
        const ScopedAlmanacRename failing(&SecondRenameFails);
        PlaceDialog dialog(form.get());
        Enter(dialog, QStringLiteral("Brno"), QStringLiteral("49,1951"), QStringLiteral("16,6068"),
              QStringLiteral("Europe/Prague"), 2026);
        dialog.Apply();
        QCOMPARE(world_->dialogs.errors.size(), std::size_t{1});
    }
    QVERIFY(!SummerFromPlace());
    QVERIFY(!form->CheckBox1.Checked());

    PlaceDialog dialog(form.get());
    // The place is typed by hand, with no city taken from the list; applying it is enough to turn
    // the choice on.
    Enter(dialog, QStringLiteral("Brno"), QStringLiteral("49,1951"), QStringLiteral("16,6068"),
          QStringLiteral("Europe/Prague"), 2026);
    dialog.Apply();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(SummerFromPlace());
    QVERIFY(form->CheckBox1.Checked());
    // These are the Saturdays before the clocks change, which in 2026 happens on Sunday 29.3. and
    // Sunday 25.10.
    QCOMPARE(form->Edit3.Text(), std::string("28.3."));
    QCOMPARE(form->Edit4.Text(), std::string("24.10."));
    // The records count 29.2. in every year. Up to the end of June that makes 31+29+31+30+31+30 =
    // 182 days, so 15.7. is the 197th record, at index 196. The next check guards this count.
    const almanac::Record today = almanac::Compute({49.1951, 16.6068, 1, 2026}).records[196];
    QCOMPARE(QString::fromStdString(zones::DayKey(today.day, today.month)), QStringLiteral("15.7."));
    // The almanac holds minutes in standard time (offset 1), so the page must show one hour more:
    // 60 minutes are added before formatting.
    QCOMPARE(Utf8(form->Label2.Caption()),
             QStringLiteral("Východ Slunce: ") + QString::fromStdString(almanac::TimeText(today.sunrise + 60)));
    // Still the one error of the failed attempt; the second one added none.
    QCOMPARE(world_->dialogs.errors.size(), std::size_t{1});
}

// Unticked by the user in the dialog, it stays off.
void TestPlaceDialog::summerTimeLeftOffWhenUntickedHere()
{
    // Set before the dialog is built, which takes the state of its box from it.
    SetSummerFromPlace(true);
    PlaceDialog dialog;
    QVERIFY(dialog.SummerFromPlaceBox().isChecked());
    QTest::mouseClick(&dialog.SummerFromPlaceBox(), Qt::LeftButton);
    // A click on the box is remembered at once, without "Použít", whereas the tick that comes with
    // a highlighted city waits for it.
    QVERIFY(!SummerFromPlace());
    Enter(dialog, QStringLiteral("Brno"), QStringLiteral("49,1951"), QStringLiteral("16,6068"),
          QStringLiteral("Europe/Prague"), 2026);
    dialog.Apply();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!SummerFromPlace());
    QVERIFY(!dialog.SummerFromPlaceBox().isChecked());
}

void TestPlaceDialog::previewOfAPlace()
{
    PlaceDialog dialog;
    // Comma in one coordinate, point in the other: both are accepted as decimal separators, also
    // side by side in one form.
    Enter(dialog, QStringLiteral("Brno"), QStringLiteral("49,1951"), QStringLiteral("16.6068"),
          QStringLiteral("Europe/Prague"), 2026);
    const std::vector<almanac::Record> records = almanac::Compute({49.1951, 16.6068, 1, 2026}).records;
    // 16.12. is the 351st record (29.2. included), 17.12. the next.
    const almanac::Record& today = records[350];
    QCOMPARE(QString::fromStdString(zones::DayKey(today.day, today.month)), QStringLiteral("16.12."));
    const QString text = dialog.PreviewText();
    const QString sun = QStringLiteral("Dnes (16.12.): východ Slunce %1, západ %2")
                            .arg(QString::fromStdString(almanac::TimeText(today.sunrise)),
                                 QString::fromStdString(almanac::TimeText(today.sunset)));
    QVERIFY2(text.startsWith(sun), qPrintable(text));
    // Times are minutes from midnight. The night runs from today's sunset to midnight and on to
    // tomorrow's sunrise, hence the second record: a sunset at 960 and a sunrise at 470 give 1440
    // - 960 + 470 = 950, shown as 15 h 50 min.
    const int day = today.sunset - today.sunrise, night = 1440 - today.sunset + records[351].sunrise;
    QVERIFY2(text.contains(QStringLiteral("Den trvá %1 h %2 min, noc %3 h %4 min.")
                               .arg(day / 60)
                               .arg(day % 60)
                               .arg(night / 60)
                               .arg(night % 60)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Letní čas 2026: od 28.3. do 24.10.")), qPrintable(text));

    // A zone without summer time, and the year moves the days.
    dialog.ZoneField().setCurrentText(QStringLiteral("Asia/Kolkata"));
    // These changes bypass Enter(), so the queue has to be processed here, or the text of the
    // former zone would be read.
    QCoreApplication::processEvents();
    QVERIFY2(dialog.PreviewText().contains(QStringLiteral("Rok 2026: bez letního času.")),
             qPrintable(dialog.PreviewText()));
    dialog.ZoneField().setCurrentText(QStringLiteral("Europe/Prague"));
    dialog.YearField().setValue(2027);
    QCoreApplication::processEvents();
    // In 2027 the last Sundays are 28.3. and 31.10.; as for 2026, the preview names the day before
    // each.
    QVERIFY(dialog.PreviewText().contains(QStringLiteral("Letní čas 2027: od 27.3. do 30.10.")));
    QVERIFY(world_->dialogs.errors.empty());
}

void TestPlaceDialog::applyWritesBothCopies()
{
    auto form = TForm2::Create();
    QCOMPARE(Utf8(form->Label2.Caption()), QStringLiteral("Východ Slunce: 7.56"));  // the Prague sample

    PlaceDialog dialog(form.get());
    Enter(dialog, QStringLiteral("New York"), QStringLiteral("40.7143"), QStringLiteral("-74,006"),
          QStringLiteral("America/New_York"), 2026);
    QTest::mouseClick(&dialog.Button(Action::Apply), Qt::LeftButton);

    QCOMPARE(world_->dialogs.errors, std::vector<std::string>());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The offset -5 is New York's standard time. The dialog gets only the zone's name and has to
    // find the offset itself.
    const QByteArray made = AlmanacOf(40.7143, -74.006, -5, 2026);
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), made);
    QCOMPARE(ReadBytes(DriveC(*scratch_)), made);
    // Each copy has its own .bak beside it, holding what that copy contained before the write,
    // here the sample in both.
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat.bak"))), Sample());
    QCOMPARE(ReadBytes(DriveC(*scratch_) + QStringLiteral(".bak")), Sample());

    const platform::Place place = platform::RememberedPlace();
    QVERIFY(place.chosen);
    QCOMPARE(place.name, QStringLiteral("New York"));
    QCOMPARE(place.zone, QStringLiteral("America/New_York"));
    QCOMPARE(place.year, 2026);
    QCOMPARE(place.latitude, 40.7143);
    QCOMPARE(place.longitude, -74.006);

    // The page analyses the shown day 16.12. again from the new almanac.
    const almanac::Record today = almanac::Compute({40.7143, -74.006, -5, 2026}).records[350];
    QCOMPARE(Utf8(form->Label2.Caption()),
             QStringLiteral("Východ Slunce: ") + QString::fromStdString(almanac::TimeText(today.sunrise)));
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("New York · almanach 2026"));
    // Success is silent: the dialog closes, and the page itself shows the new place.
    QVERIFY(world_->dialogs.messages.empty());
}

void TestPlaceDialog::failedSecondWriteKeepsBoth()
{
    // The first copy starts with an older .bak, the second with none. After the failure both
    // states must be back: the old content here, and no .bak there.
    WriteBytes(scratch_->file(QStringLiteral("s.dat.bak")), "older\r\n");
    RenameCalls = 0;
    const ScopedAlmanacRename failing(&SecondRenameFails);
    PlaceDialog dialog;
    Enter(dialog, QStringLiteral("Brno"), QStringLiteral("49,1951"), QStringLiteral("16,6068"),
          QStringLiteral("Europe/Prague"), 2026);
    dialog.Apply();

    // Exactly two calls: whatever undoes the first write does not pass through this rename,
    // otherwise the count would be higher.
    QCOMPARE(RenameCalls, 2);
    QCOMPARE(world_->dialogs.errors.size(), std::size_t{1});
    const QString error = Utf8(world_->dialogs.errors.front());
    // All Czech but the system's own error text, which the system's locale words.
    QCOMPARE(error, QStringLiteral("Almanach se nepodařilo zapsat: nelze přejmenovat %1.tmp na %1 (%2). Oba "
                                   "dosavadní almanachy zůstaly beze změny.")
                        .arg(DriveC(*scratch_), QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), Sample());
    QCOMPARE(ReadBytes(DriveC(*scratch_)), Sample());
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat.bak"))), QByteArray("older\r\n"));
    QVERIFY(!QFile::exists(DriveC(*scratch_) + QStringLiteral(".bak")));
    // The place is not remembered either; the place line would otherwise name a place whose
    // almanac was never written.
    QVERIFY(!platform::RememberedPlace().chosen);
    QVERIFY(dialog.result() != QDialog::Accepted);
}

// The first place chosen over the sample keeps it as s.dat.ukazka, which a
// second place leaves alone (its .bak is the first place's); "Obnovit
// ukázku" puts it back into both copies and the place is the sample again.
void TestPlaceDialog::sampleKeptAndRestored()
{
    const QString kept = scratch_->file(QStringLiteral("s.dat.ukazka"));
    // The last member marks the place as chosen by the user, in contrast to the sample, for which
    // it is false.
    const platform::Place brno{QStringLiteral("Brno"), 49.1951, 16.6068, QStringLiteral("Europe/Prague"), 2026, true};
    QVERIFY(InstallPlace(brno));
    QCOMPARE(ReadBytes(kept), Sample());
    const QByteArray brnoAlmanac = AlmanacOf(49.1951, 16.6068, 1, 2026);
    const platform::Place wien{QStringLiteral("Wien"), 48.2082, 16.3738, QStringLiteral("Europe/Vienna"), 2026, true};
    QVERIFY(InstallPlace(wien));
    QCOMPARE(ReadBytes(kept), Sample());
    // One generation only: the .bak now holds Brno, so the sample would be lost by the second
    // place were it not for the separate kept file.
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat.bak"))), brnoAlmanac);

    PlaceDialog dialog;
    // After the dialog's own buttons in the tab order, with its Czech names.
    QCOMPARE(dialog.Button(Action::Close).nextInFocusChain(),
             static_cast<QWidget*>(&dialog.Button(Action::RestoreSample)));
    QCOMPARE(dialog.Button(Action::RestoreSample).text(), QStringLiteral("&Obnovit ukázku"));
    // The accessible name repeats the text without the "&", which only marks the shortcut key.
    QCOMPARE(dialog.Button(Action::RestoreSample).accessibleName(), QStringLiteral("Obnovit ukázku"));
    QVERIFY(dialog.Button(Action::RestoreSample).toolTip().contains(QStringLiteral("s.dat.ukazka")));
    QTest::mouseClick(&dialog.Button(Action::RestoreSample), Qt::LeftButton);

    QCOMPARE(world_->dialogs.errors, std::vector<std::string>());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), Sample());
    QCOMPARE(ReadBytes(DriveC(*scratch_)), Sample());
    // Restoring is a write like any other, so the almanac it replaces, Wien, goes to .bak.
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat.bak"))), AlmanacOf(48.2082, 16.3738, 1, 2026));
    QCOMPARE(ReadBytes(kept), Sample());
    QVERIFY(!platform::RememberedPlace().chosen);

    // Chosen again, the place over the restored sample keeps the kept one as it is.
    QVERIFY(InstallPlace(brno));
    // The content is what counts here: whether the file was left alone or written again from the
    // restored sample, it must equal the sample.
    QCOMPARE(ReadBytes(kept), Sample());
}

void TestPlaceDialog::restoreWithoutAKeptSampleSaysSo()
{
    PlaceDialog dialog;
    dialog.RestoreSample();
    QCOMPARE(world_->dialogs.errors.size(), std::size_t{1});
    // Only the beginning is compared; what follows "soubor " is left open, as the files of a test
    // lie in a scratch directory.
    QVERIFY2(Utf8(world_->dialogs.errors.front()).startsWith(QStringLiteral("Ukázku nelze obnovit: soubor ")),
             qPrintable(Utf8(world_->dialogs.errors.front())));
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), Sample());
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void TestPlaceDialog::polarPlaceRefused_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("why");
    // The reason names the first day of the year that fails. So far north in January that is
    // already 1.1.
    QTest::newRow("Longyearbyen, polar night") << "78,2232"
                                               << "15,6267"
                                               << "Arctic/Longyearbyen"
                                               << "dne 1.1. Slunce nevychází (polární noc)";
    // South of the polar circle (about 66.56°), yet the sun does not set around the solstice,
    // because refraction and the size of its disc lift the visible edge. The year starts well, so
    // the check has to go on past January.
    QTest::newRow("66 N, polar day from June") << "66"
                                               << "15"
                                               << "Europe/Oslo"
                                               << "dne 12.6. Slunce nezapadá (polární den)";
    // "J" means south, so 77°51' becomes -77.85; the longitude without a letter is east. The
    // expected reason proves the sign: on 1.1. the south has polar day, while the same latitude in
    // the north would have polar night.
    QTest::newRow("degrees and minutes, south") << "77°51' J"
                                                << "166°40'"
                                                << "Antarctica/McMurdo"
                                                << "dne 1.1. Slunce nezapadá (polární den)";
}

void TestPlaceDialog::polarPlaceRefused()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, zone);
    QFETCH(QString, why);
    PlaceDialog dialog;
    Enter(dialog, QStringLiteral("Sever"), lat, lon, zone, 2025);
    const QString sentence = QStringLiteral(
                                 "Pro toto místo nelze almanach vytvořit: %1. Almanach potřebuje "
                                 "východ i západ Slunce v každém dni roku.")
                                 .arg(why);
    // The preview already gives the reason, before the user tries to apply the place.
    QVERIFY2(dialog.PreviewText().contains(sentence), qPrintable(dialog.PreviewText()));
    dialog.Apply();
    // The error is the sentence of the preview plus the assurance that nothing was written.
    // Comparing the whole vector also proves that the user is told just once.
    QCOMPARE(world_->dialogs.errors,
             std::vector<std::string>{ToCp1250((sentence + QStringLiteral(" Nic nebylo zapsáno.")).toStdString())});
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), Sample());
    QCOMPARE(ReadBytes(DriveC(*scratch_)), Sample());
    // Not even a backup appears, so the refusal comes before the files are touched.
    QVERIFY(!QFile::exists(scratch_->file(QStringLiteral("s.dat.bak"))));
    QVERIFY(!platform::RememberedPlace().chosen);
}

void TestPlaceDialog::wrongInputRefused_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("problem");
    // Just outside the range, which ends at 90.
    QTest::newRow("latitude") << "91"
                              << "16"
                              << "Europe/Prague"
                              << "Zeměpisná šířka není číslo mezi -90 a 90 stupni.";
    // Comma and point are each accepted as the separator, but not both in one number.
    QTest::newRow("longitude") << "49"
                               << "16,6.1"
                               << "Europe/Prague"
                               << "Zeměpisná délka není číslo mezi -180 a 180 stupni.";
    // Has the form of a zone name, but no such zone exists; only a lookup in the zone database can
    // tell.
    QTest::newRow("zone") << "49"
                          << "16"
                          << "Europe/Brno"
                          << "Časové pásmo „Europe/Brno“ databáze systému nezná.";
}

void TestPlaceDialog::wrongInputRefused()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, zone);
    QFETCH(QString, problem);
    PlaceDialog dialog;
    // The name is left empty, and still the expected text speaks only of the field under test.
    Enter(dialog, QString(), lat, lon, zone, 2026);
    // Compared whole and not with contains(): for wrong input the preview consists of the problem
    // alone.
    QCOMPARE(dialog.PreviewText(), problem);
    dialog.Apply();
    QCOMPARE(world_->dialogs.errors, std::vector<std::string>{ToCp1250(problem.toStdString())});
    QCOMPARE(ReadBytes(scratch_->file(QStringLiteral("s.dat"))), Sample());
}

// The line names the sample until a place is chosen, then the place and the
// year; an almanac of another year offers this year's in one click.
void TestPlaceDialog::placeLine()
{
    auto form = TForm2::Create();
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("ukázka: Praha 2024 — zvolte své místo"));
    // Hidden for the sample although its year, 2024, is not this one: there is no chosen place yet
    // to make this year's almanac for.
    QVERIFY(!form->ThisYearButton.Visible());
    QCOMPARE(form->PlaceButton.Widget()->nextInFocusChain(), form->ThisYearButton.Widget());

    // Only the remembered place changes here; the files still hold the sample, and the line has to
    // be refreshed by ShowPlace().
    platform::RememberPlace({QStringLiteral("Brno"), 49.1951, 16.6068, QStringLiteral("Europe/Prague"), 2025, true});
    form->ShowPlace();
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2025, letos 2026"));
    // The form is never shown in this test, so isVisible() would be false for its children in any
    // case. isVisibleTo() tells whether the button would appear together with the form.
    QVERIFY(form->ThisYearButton.Widget()->isVisibleTo(form.get()));
    QCOMPARE(Utf8(form->ThisYearButton.Caption()), QStringLiteral("Almanach 2026"));

    form->ThisYearButton.Click();
    QVERIFY(world_->dialogs.errors.empty());
    QVERIFY(!SummerFromPlace());  // the same place again, not one chosen in Místo
    // The click makes the almanac from the remembered coordinates and zone, with only the year
    // moved from 2025 to 2026.
    QCOMPARE(ReadBytes(DriveC(*scratch_)), AlmanacOf(49.1951, 16.6068, 1, 2026));
    QCOMPARE(platform::RememberedPlace().year, 2026);
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2026"));
    QVERIFY(!form->ThisYearButton.Widget()->isVisibleTo(form.get()));
}

// Tables asked for a year that is neither this one nor the almanac's: the
// line names that year and its hint says what it costs; the line follows
// Edit2 as it changes.
void TestPlaceDialog::placeLineNamesTheAskedYear()
{
    auto form = TForm2::Create();
    const QString note = QStringLiteral(
        " Almanach je na rok %1, ne na rok 2031; východ a západ slunce se mohou o "
        "minutu či dvě lišit.");
    form->Edit2.SetText("2031");
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("ukázka: Praha 2024, ne 2031 — zvolte své místo"));
    // Only the end is compared, since the note is appended to the usual hint. Its %1 takes the
    // almanac's year, 2024 for the sample.
    QVERIFY(form->PlaceButton.Widget()->toolTip().endsWith(note.arg(2024)));

    platform::RememberPlace({QStringLiteral("Brno"), 49.1951, 16.6068, QStringLiteral("Europe/Prague"), 2025, true});
    // The field already holds "2031", and setting the same text again would be no change. The step
    // through 2030 makes the line refresh with the place just remembered.
    form->Edit2.SetText("2030");
    form->Edit2.SetText("2031");
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2025, ne 2031"));
    QVERIFY(form->PlaceButton.Widget()->toolTip().endsWith(note.arg(2025)));
    QVERIFY(form->ThisYearButton.Widget()->isVisibleTo(form.get()));

    // The almanac's year and this year: as before.
    form->Edit2.SetText("2025");
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2025, letos 2026"));
    // "lišit" occurs in the note about the differing year, so its absence shows that the note was
    // taken away again.
    QVERIFY(!form->PlaceButton.Widget()->toolTip().contains(QStringLiteral("lišit")));
    form->Edit2.SetText("2026");
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2025, letos 2026"));
    // A year that is still being typed is not taken as asked for; the line reads as it does for
    // this year.
    form->Edit2.SetText("20");
    QCOMPARE(Utf8(form->PlaceButton.Caption()), QStringLiteral("Brno · almanach 2025, letos 2026"));
}

// The line opens the dialog from the keyboard; closing it changes nothing.
void TestPlaceDialog::placeLineOpensTheDialog()
{
    auto form = TForm2::Create();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QString shownTitle;
    // Closes the dialog from inside its own event loop, once it is there.
    QTimer closer;
    // With an interval of 0 the timer fires on each round of the event loop, so it also runs
    // inside the loop of the modal dialog.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, form.get(), [&shownTitle, &closer] {
        // Rounds before the dialog is up find no PlaceDialog as the active modal widget, and the
        // timer simply tries again.
        if (auto* dialog = qobject_cast<PlaceDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the click, so that no further round clicks the button while the
            // dialog is closing.
            closer.stop();
            shownTitle = dialog->windowTitle();
            QTest::mouseClick(&dialog->Button(Action::Close), Qt::LeftButton);
        }
    });
    // Started before the key is pressed, because that call returns only after the modal dialog has
    // closed; started later, it would never get to close it.
    closer.start();
    form->PlaceButton.SetFocus();
    QTest::keyClick(form->PlaceButton.Widget(), Qt::Key_Space);
    // For the case that no dialog appeared: then the handler never stopped the timer, and the
    // empty title makes the next check fail.
    closer.stop();
    QCOMPARE(shownTitle, QStringLiteral("Místo"));
    QCOMPARE(ReadBytes(DriveC(*scratch_)), Sample());
    QVERIFY(!platform::RememberedPlace().chosen);
    QVERIFY(world_->dialogs.errors.empty());
}

// Provides main() with an application object and runs the private slots as tests. The moc file has
// to be included below, because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestPlaceDialog)
#include "test_place_dialog.moc"
