// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys of the settings file: each named once, and the file of an older
// version, whose keys had other names, moved to the new ones at its first
// open, value for value, in one write; a value under the new name wins over
// one under the old, and a value a key does not take reads as its default.

#include <QSettings>
#include <QTest>

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "FileFaults.h"
#include "TestSupport.h"
#include "platform/Settings.h"

namespace settings = platform::settings;

namespace {

// What a key reads as, in words: "15", "true", "Brno", "49.195"; "none" for a
// number that is missing or out of range.
QString ReadAs(const platform::Settings& stored, const settings::AnyKey& any)
{
    // AnyKey holds a pointer to one kind of key at a time. get_if gives null for the other kinds,
    // so each test falls through to the next until the kind matches.
    if (const auto* key = std::get_if<const settings::IntKey*>(&any))
        return QString::number(stored.Get(**key));
    if (const auto* key = std::get_if<const settings::BoolKey*>(&any))
        return stored.Get(**key) ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* key = std::get_if<const settings::TextKey*>(&any))
        return stored.Get(**key);
    // Only a NumberKey is left here. std::get throws on another kind, so a kind added to AnyKey
    // needs a branch of its own above, and one in DefaultOf too.
    const std::optional<double> value = stored.Get(*std::get<const settings::NumberKey*>(any));
    // QString::number writes a double with six significant digits: 49.195 comes out as "49.195",
    // while a longer value would be rounded before it is compared.
    return value ? QString::number(*value) : QStringLiteral("none");
}

// What a key reads as in a file that does not hold it.
QString DefaultOf(const settings::AnyKey& any)
{
    // The default comes from the key itself, in the same words ReadAs uses, so the two results
    // compare as text and a changed fallback needs no change in the test.
    if (const auto* key = std::get_if<const settings::IntKey*>(&any))
        return QString::number((*key)->fallback);
    if (const auto* key = std::get_if<const settings::BoolKey*>(&any))
        return (*key)->fallback ? QStringLiteral("true") : QStringLiteral("false");
    // A text key is expected to read as empty. A null QString equals an empty one, so either
    // passes.
    if (std::holds_alternative<const settings::TextKey*>(any))
        return {};
    // A number has no fallback: when it is missing or refused, Get returns an empty optional,
    // which ReadAs also writes as "none".
    return QStringLiteral("none");
}

// Finds a key by its "section/name" path. The pointer leads into kAllKeys, so the caller frees
// nothing; it is null for a path that no key has, and the callers check that before they use it.
const settings::AnyKey* KeyAt(const QString& path)
{
    for (const settings::AnyKey& any : settings::kAllKeys) {
        if (settings::KeyOf(any).Path() == path)
            return &any;
    }
    return nullptr;
}

// The lines of an INI file as "[section] key=value", sorted: QSettings keeps
// the keys in order of name on Linux and in order of writing on Windows.
QStringList IniLines(const QByteArray& bytes)
{
    // Each line carries its section, so sorting cannot mix up equal names: sound=true under [now]
    // and sound=false under [breath] stay apart as "[now] sound=true" and "[breath] sound=false".
    QStringList lines;
    QString section;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return that a Windows line end leaves after the split
        // at the newline.
        const QString text = line.trimmed();
        // A header is only remembered for the lines below it, so a section without keys gives no
        // line of its own.
        if (text.startsWith(QLatin1Char('[')))
            section = text;
        else if (!text.isEmpty())
            lines.append(section + QLatin1Char(' ') + text);
    }
    lines.sort();
    return lines;
}

// A file as the version before wrote it: every key it knew, none at its
// default, and one key this version does not know.
constexpr char kOldFile[] =
    "[General]\n"
    "keep=7\n"
    "\n"
    "[dech]\n"
    "delka=15\n"
    "hlasitost=40\n"
    "rytmus=5\n"
    "vlastni_nadech=5\n"
    "vlastni_vydech=9\n"
    "vlastni_zadrz=0\n"
    "vlastni_zadrz_po_vydechu=3\n"
    "zvuk=false\n"
    "\n"
    "[now]\n"
    "notices=3\n"
    "openAtStart=true\n"
    "sound=true\n"
    "tray=false\n"
    "\n"
    "[place]\n"
    "latitude=49.195\n"
    "longitude=16.608\n"
    "name=Brno\n"
    "year=2026\n"
    "zone=Europe/Prague\n"
    "\n"
    "[praxe]\n"
    "cil=30\n"
    "denni=1\n"
    "denni_minuta=420\n"
    "hodiny=2\n"
    "planety=5\n"
    "predem=10\n"
    "tatvy=9\n"
    "\n"
    "[tabulky]\n"
    "okno_sirka=700\n"
    "okno_vyska=500\n"
    "vzdy_editor=true\n"
    "\n"
    "[tatvy]\n"
    "summerFromPlace=true\n";

// The same file after its first open (in the order Linux writes it).
constexpr char kMovedFile[] =
    "[General]\n"
    "keep=7\n"
    "\n"
    "[breath]\n"
    "minutes=15\n"
    "ownExhale=9\n"
    "ownHold=0\n"
    "ownInhale=5\n"
    "ownRest=3\n"
    "rhythm=5\n"
    "sound=false\n"
    "volume=40\n"
    "\n"
    "[now]\n"
    "notices=3\n"
    "openAtStart=true\n"
    "sound=true\n"
    "tray=false\n"
    "\n"
    "[place]\n"
    "latitude=49.195\n"
    "longitude=16.608\n"
    "name=Brno\n"
    "summerFromPlace=true\n"
    "year=2026\n"
    "zone=Europe/Prague\n"
    "\n"
    "[practice]\n"
    "ahead=10\n"
    "daily=1\n"
    "dailyMinute=420\n"
    "goalMinutes=30\n"
    "hours=2\n"
    "planets=5\n"
    "tattvas=9\n"
    "\n"
    "[tables]\n"
    "alwaysEditor=true\n"
    "windowHeight=500\n"
    "windowWidth=700\n";

}  // namespace

// Checks the key table itself first, then what the settings do with files. The file tests write an
// INI file into a scratch folder, make it the settings file with ScopedSettingsFile, and read it
// through AppSettings(). They look at the file itself only after that scope has closed, so that
// whatever is written on opening or closing is seen.
class TestSettingsKeys : public QObject {
    Q_OBJECT

private slots:
    // Each key has a path of its own, and no old name is a path or another's
    // old name: a file can then hold nothing that moves onto the wrong key.
    void everyKeyIsNamedOnce()
    {
        // Paths and old names share one set, where insert reports a duplicate through its second
        // member.
        std::set<QString> names;
        for (const settings::AnyKey& any : settings::kAllKeys) {
            const settings::Key& key = settings::KeyOf(any);
            QVERIFY2(*key.section != '\0' && *key.name != '\0', qPrintable(key.Path()));
            // QSettings takes a slash as the border of a group, so a name with one in it would
            // land in a subgroup and not directly in its section.
            QVERIFY2(QString::fromLatin1(key.name).indexOf(QLatin1Char('/')) < 0, qPrintable(key.Path()));
            QVERIFY2(names.insert(key.Path()).second, qPrintable(key.Path()));
        }
        // A second pass, with all the paths already in the set: an old name equal to some path,
        // even its own key's, fails here and is the one reported.
        for (const settings::AnyKey& any : settings::kAllKeys) {
            const settings::Key& key = settings::KeyOf(any);
            // Null marks a key that has no earlier name, so there is nothing to move for it.
            if (key.oldKey == nullptr)
                continue;
            // An old name is a full path with exactly one slash, such as "dech/hlasitost", and not
            // a bare name like Key::name.
            QVERIFY2(QString::fromLatin1(key.oldKey).count(QLatin1Char('/')) == 1, key.oldKey);
            QVERIFY2(names.insert(QString::fromLatin1(key.oldKey)).second, key.oldKey);
        }
    }

    void oldFileIsMovedToTheNewKeys()
    {
        ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Ombrava.ini"));
        WriteBytes(file, kOldFile);
        // Every old name is in the file.
        {
            // Guards the test data: a key that gets an old name but no line in kOldFile fails
            // here, and not later as a puzzling default.
            const QSettings raw(file, QSettings::IniFormat);
            for (const settings::AnyKey& any : settings::kAllKeys) {
                if (const char* oldKey = settings::KeyOf(any).oldKey)
                    QVERIFY2(raw.contains(QLatin1String(oldKey)), oldKey);
            }
        }
        // Set up after the file is written and read raw, so that disk.calls starts with what the
        // settings do.
        FaultyDisk disk;
        const std::vector<std::pair<QString, QString>> expected = {
            {"place/name", "Brno"},
            {"place/latitude", "49.195"},
            {"place/longitude", "16.608"},
            {"place/zone", "Europe/Prague"},
            {"place/year", "2026"},
            {"place/summerFromPlace", "true"},
            {"now/notices", "3"},
            {"now/sound", "true"},
            {"now/openAtStart", "true"},
            {"now/tray", "false"},
            {"breath/sound", "false"},
            {"breath/volume", "40"},
            {"breath/minutes", "15"},
            {"breath/rhythm", "5"},
            {"breath/ownInhale", "5"},
            {"breath/ownHold", "0"},
            {"breath/ownExhale", "9"},
            {"breath/ownRest", "3"},
            {"tables/windowWidth", "700"},
            {"tables/windowHeight", "500"},
            {"tables/alwaysEditor", "true"},
            {"practice/daily", "1"},
            {"practice/dailyMinute", "420"},
            {"practice/tattvas", "9"},
            {"practice/planets", "5"},
            {"practice/hours", "2"},
            {"practice/ahead", "10"},
            {"practice/goalMinutes", "30"},
        };
        // A key added to kAllKeys without a row above makes the counts differ, so its move cannot
        // go untested.
        QCOMPARE(expected.size(), settings::kAllKeys.size());
        {
            const platform::ScopedSettingsFile scoped(file);
            for (const auto& [path, value] : expected) {
                const settings::AnyKey* key = KeyAt(path);
                QVERIFY2(key != nullptr, qPrintable(path));
                QCOMPARE(ReadAs(platform::AppSettings(), *key), value);
            }
        }
        // All of it in one write.
        QCOMPARE(disk.calls, std::vector<std::string>{"sync folder"});
        // Kept as raw bytes for two comparisons: by sorted lines against kMovedFile, and byte for
        // byte after the second opening.
        const QByteArray moved = ReadBytes(file);
        QCOMPARE(IniLines(moved), IniLines(kMovedFile));

        // Opened again, the file stays as it is.
        disk.calls.clear();
        {
            const platform::ScopedSettingsFile again(file);
            // Reads a moved key, so the second scope is really used; the 40 stood under
            // dech/hlasitost before.
            QCOMPARE(platform::AppSettings().Get(settings::kBreathVolume), 40);
        }
        QVERIFY(disk.calls.empty());
        // Compared without sorting: even the same keys in another order would mean the file had
        // been written again.
        QCOMPARE(ReadBytes(file), moved);
    }

    void newKeyWinsOverItsOldName()
    {
        ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Ombrava.ini"));
        // The volume stands under both names with values the key takes, 30 and 70, so the number
        // read tells which one won. The sound stands only under its old name and has to move.
        WriteBytes(file, "[breath]\nvolume=30\n\n[dech]\nhlasitost=70\nzvuk=false\n");
        {
            const platform::ScopedSettingsFile scoped(file);
            QCOMPARE(platform::AppSettings().Get(settings::kBreathVolume), 30);
            QCOMPARE(platform::AppSettings().Get(settings::kBreathSound), false);
        }
        // The losing 70 is dropped with its old name; a leftover would show as an extra "[dech]"
        // line.
        QCOMPARE(IniLines(ReadBytes(file)), (QStringList{"[breath] sound=false", "[breath] volume=30"}));
    }

    // Where stored and key differ, the row sends the bad value through the move as well; where
    // they are the same, only the reading is tested. Many rows lie one step past a limit, such as
    // 101 for a volume up to 100.
    void valueTheKeyDoesNotTakeGivesItsDefault_data()
    {
        QTest::addColumn<QString>("stored");  // the key the file holds it under
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");  // the key it is read with
        QTest::newRow("volume above 100") << "dech/hlasitost"
                                          << "101"
                                          << "breath/volume";
        QTest::newRow("minutes below 0") << "dech/delka"
                                         << "-1"
                                         << "breath/minutes";
        QTest::newRow("minutes above 120") << "dech/delka"
                                           << "121"
                                           << "breath/minutes";
        // Zero is refused for the inhale, though the hold takes it: kOldFile has vlastni_zadrz=0,
        // which is expected to read as 0.
        QTest::newRow("inhale of 0 s") << "dech/vlastni_nadech"
                                       << "0"
                                       << "breath/ownInhale";
        QTest::newRow("rhythm 6") << "dech/rytmus"
                                  << "6"
                                  << "breath/rhythm";
        QTest::newRow("sound maybe") << "dech/zvuk"
                                     << "maybe"
                                     << "breath/sound";
        QTest::newRow("window narrower than 200") << "tabulky/okno_sirka"
                                                  << "199"
                                                  << "tables/windowWidth";
        QTest::newRow("editor not a yes or no") << "tabulky/vzdy_editor"
                                                << "2"
                                                << "tables/alwaysEditor";
        // Minutes of a day run from 0 to 1439 (23 * 60 + 59), so 1440 is the first one past
        // midnight.
        QTest::newRow("minute 1440") << "praxe/denni_minuta"
                                     << "1440"
                                     << "practice/dailyMinute";
        QTest::newRow("minute as a time") << "praxe/denni_minuta"
                                          << "8:00"
                                          << "practice/dailyMinute";
        QTest::newRow("hours 3") << "praxe/hodiny"
                                 << "3"
                                 << "practice/hours";
        // The value is a set of bits: five Tattvas fill 1 to 31 (1 + 2 + 4 + 8 + 16), and 32 is
        // the sixth bit alone.
        QTest::newRow("a sixth Tattva") << "praxe/tatvy"
                                        << "32"
                                        << "practice/tattvas";
        QTest::newRow("31 minutes ahead") << "praxe/predem"
                                          << "31"
                                          << "practice/ahead";
        QTest::newRow("summer from place 1.5") << "tatvy/summerFromPlace"
                                               << "1.5"
                                               << "place/summerFromPlace";
        QTest::newRow("new key: notices 4") << "now/notices"
                                            << "4"
                                            << "now/notices";
        QTest::newRow("new key: volume below 0") << "breath/volume"
                                                 << "-1"
                                                 << "breath/volume";
        // A number key has no fallback, so this row and the longitude one expect "none".
        QTest::newRow("new key: latitude 91") << "place/latitude"
                                              << "91"
                                              << "place/latitude";
        QTest::newRow("new key: longitude not a number") << "place/longitude"
                                                         << "east"
                                                         << "place/longitude";
        QTest::newRow("new key: year 2201") << "place/year"
                                            << "2201"
                                            << "place/year";
    }
    void valueTheKeyDoesNotTakeGivesItsDefault()
    {
        QFETCH(QString, stored);
        QFETCH(QString, value);
        QFETCH(QString, key);
        const settings::AnyKey* read = KeyAt(key);
        QVERIFY(read != nullptr);
        ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("Ombrava.ini"));
        {
            // QSettings writes its changes out at the latest when it is destroyed, so the block
            // has to end before the settings open the file.
            QSettings raw(file, QSettings::IniFormat);
            raw.setValue(stored, value);
        }
        {
            const platform::ScopedSettingsFile scoped(file);
            QCOMPARE(ReadAs(platform::AppSettings(), *read), DefaultOf(*read));
        }
        // What stood there moved as it was.
        const QSettings raw(file, QSettings::IniFormat);
        // Exactly one key may be left: the old name is gone, and no default was written beside it.
        QCOMPARE(raw.allKeys(), QStringList{key});
        // The refused value itself stays in the file: "maybe" moves from dech/zvuk to breath/sound
        // unchanged, although the key reads as its default.
        QCOMPARE(raw.value(key).toString(), value);
    }
};

QTEST_GUILESS_MAIN(TestSettingsKeys)
#include "test_settings_keys.moc"
