// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every key of the settings file in one list: its section and name, what it
// holds, its default and the values it takes. Keys are English, the section
// and a camel-case name ("now/openAtStart"). A key that older versions wrote
// under another name names that key too: the settings move it to its new name
// at the file's first open (platform/Settings.h).
//
// The program reads and writes its choices only with these keys; a new
// choice is a new line here and in `kAllKeys`.

#include <QString>

#include <array>
#include <variant>

#include "text/Rhythm.h"

namespace platform::settings {

// A key of the settings file.
struct Key {
    const char* section;
    const char* name;
    // The key older files hold the value under; nullptr: none.
    const char* oldKey;

    // "section/name", as QSettings addresses it.
    QString Path() const { return QLatin1String(section) + QLatin1Char('/') + QLatin1String(name); }
};

// A whole number in [min, max]; `fallback` when missing, not a number or
// outside that range.
struct IntKey : Key {
    int fallback;
    int min;
    int max;
};

// A yes or no ("true"/"false", also "1"/"0"); `fallback` for anything else.
struct BoolKey : Key {
    bool fallback;
};

// A text; empty when missing.
struct TextKey : Key {};

// A number in [min, max]; none when missing, not a number or outside it.
struct NumberKey : Key {
    double min;
    double max;
};

// The place the almanac was made for (platform/Place.h), written and
// forgotten as a whole; the year 0 when none is stored.
inline constexpr TextKey kPlaceName{{"place", "name", nullptr}};
inline constexpr NumberKey kPlaceLatitude{{"place", "latitude", nullptr}, -90, 90};
inline constexpr NumberKey kPlaceLongitude{{"place", "longitude", nullptr}, -180, 180};
inline constexpr TextKey kPlaceZone{{"place", "zone", nullptr}};
inline constexpr IntKey kPlaceYear{{"place", "year", nullptr}, 0, 1900, 2200};
// Místo's choice: the summer time of the main window's fields follows the
// place's zone.
inline constexpr BoolKey kPlaceSummerFromPlace{{"place", "summerFromPlace", "tatvy/summerFromPlace"}, false};

// Nyní: which changes give a notice (0 none, 1 the Tattvas, 2 the hours,
// 3 both), the bell with them, the window at start, the tray icon.
inline constexpr IntKey kNowNotices{{"now", "notices", nullptr}, 0, 0, 3};
inline constexpr BoolKey kNowSound{{"now", "sound", nullptr}, false};
inline constexpr BoolKey kNowOpenAtStart{{"now", "openAtStart", nullptr}, false};
inline constexpr BoolKey kNowTray{{"now", "tray", nullptr}, true};

// The "Dech" page: the cues and their volume, the session's minutes (0:
// until Stop), the chosen rhythm (0-4 the presets, 5 the own one) and the
// user's own rhythm in seconds.
inline constexpr BoolKey kBreathSound{{"breath", "sound", "dech/zvuk"}, true};
inline constexpr IntKey kBreathVolume{{"breath", "volume", "dech/hlasitost"}, 100, 0, 100};
inline constexpr IntKey kBreathMinutes{{"breath", "minutes", "dech/delka"}, 0, kMinSessionMinutes, kMaxSessionMinutes};
inline constexpr IntKey kBreathRhythm{{"breath", "rhythm", "dech/rytmus"}, 0, 0, 5};
inline constexpr IntKey kBreathOwnInhale{
    {"breath", "ownInhale", "dech/vlastni_nadech"}, kDefaultOwnRhythm.inhale, Rhythm::kMinBreath, Rhythm::kMaxBreath};
inline constexpr IntKey kBreathOwnHold{
    {"breath", "ownHold", "dech/vlastni_zadrz"}, kDefaultOwnRhythm.hold, Rhythm::kMinHold, Rhythm::kMaxHold};
inline constexpr IntKey kBreathOwnExhale{
    {"breath", "ownExhale", "dech/vlastni_vydech"}, kDefaultOwnRhythm.exhale, Rhythm::kMinBreath, Rhythm::kMaxBreath};
inline constexpr IntKey kBreathOwnRest{
    {"breath", "ownRest", "dech/vlastni_zadrz_po_vydechu"}, kDefaultOwnRhythm.rest, Rhythm::kMinHold, Rhythm::kMaxHold};

// The table window's size in pixels, and a day's table always in the editor.
inline constexpr IntKey kTablesWindowWidth{{"tables", "windowWidth", "tabulky/okno_sirka"}, 560, 200, 10000};
inline constexpr IntKey kTablesWindowHeight{{"tables", "windowHeight", "tabulky/okno_vyska"}, 640, 200, 10000};
inline constexpr BoolKey kTablesAlwaysEditor{{"tables", "alwaysEditor", "tabulky/vzdy_editor"}, false};

// The practice reminders (practice/Reminders.h): the daily one (0 off, 1 on)
// at its minute of the day, the Tattvas and planets (a bit each) whose
// changes give one, by day, by night or both (0 both, 1 day, 2 night), how
// many minutes ahead, and a day's goal in minutes (0: none).
inline constexpr IntKey kPracticeDaily{{"practice", "daily", "praxe/denni"}, 0, 0, 1};
inline constexpr IntKey kPracticeDailyMinute{{"practice", "dailyMinute", "praxe/denni_minuta"}, 8 * 60, 0, 1439};
inline constexpr IntKey kPracticeTattvas{{"practice", "tattvas", "praxe/tatvy"}, 0, 0, 31};
inline constexpr IntKey kPracticePlanets{{"practice", "planets", "praxe/planety"}, 0, 0, 127};
inline constexpr IntKey kPracticeHours{{"practice", "hours", "praxe/hodiny"}, 0, 0, 2};
inline constexpr IntKey kPracticeAhead{{"practice", "ahead", "praxe/predem"}, 5, 0, 30};
inline constexpr IntKey kPracticeGoalMinutes{{"practice", "goalMinutes", "praxe/cil"}, 0, 0, 600};

// One of the keys above, with what it holds.
using AnyKey = std::variant<const IntKey*, const BoolKey*, const TextKey*, const NumberKey*>;

inline const Key& KeyOf(const AnyKey& key)
{
    return *std::visit([](const auto* k) -> const Key* { return k; }, key);
}

// Every key above.
inline constexpr auto kAllKeys = std::to_array<AnyKey>({
    &kPlaceName,           &kPlaceLatitude,
    &kPlaceLongitude,      &kPlaceZone,
    &kPlaceYear,           &kPlaceSummerFromPlace,
    &kNowNotices,          &kNowSound,
    &kNowOpenAtStart,      &kNowTray,
    &kBreathSound,         &kBreathVolume,
    &kBreathMinutes,       &kBreathRhythm,
    &kBreathOwnInhale,     &kBreathOwnHold,
    &kBreathOwnExhale,     &kBreathOwnRest,
    &kTablesWindowWidth,   &kTablesWindowHeight,
    &kTablesAlwaysEditor,  &kPracticeDaily,
    &kPracticeDailyMinute, &kPracticeTattvas,
    &kPracticePlanets,     &kPracticeHours,
    &kPracticeAhead,       &kPracticeGoalMinutes,
});

}  // namespace platform::settings
