// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's layout and its event bindings, kept as data: one table of
// the controls' places and looks that BuildLayout walks, and one table of the
// handlers that BindEvents walks.

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <variant>

#include "app/window/FormAccess.h"
#include "app/breathing/BreathingCompanion.h"
#include "app/breathing/Rhythms.h"
#include "app/now/NowCompanion.h"
#include "app/place/PlaceDialog.h"
#include "app/practice/PracticeCompanion.h"
#include "app/window/SummerFields.h"
#include "app/window/TableWays.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "platform/Widgets.h"
#include "text/Cp1250.h"

namespace {

using platform::Button;
using platform::CheckBox;
using platform::Edit;
using platform::Gauge;
using platform::GroupBox;
using platform::Image;
using platform::Label;
using platform::Memo;
using platform::Notebook;
using platform::Panel;
using platform::SpinBox;
using platform::TabSet;

// A control of the window, named by its member.
template <class C>
using Member = C TForm2::*;
using ControlRef =
    std::variant<Member<Notebook>, Member<Button>, Member<TabSet>, Member<GroupBox>, Member<Panel>, Member<Image>,
                 Member<Label>, Member<Gauge>, Member<SpinBox>, Member<CheckBox>, Member<Memo>, Member<Edit>>;

// Where a control sits: the window itself, a page of Notebook1, or a group
// box or panel.
enum class Page { Window, Dech, Tatvy };
using ParentRef = std::variant<Page, Member<GroupBox>, Member<Panel>>;

enum class Colour { None, Black, Maroon, Green, Purple, Blue, Red, Yellow, White };

QColor ColourOf(Colour c)
{
    switch (c) {
    case Colour::Black: return {0, 0, 0};
    case Colour::Maroon: return {128, 0, 0};
    case Colour::Green: return {0, 128, 0};
    case Colour::Purple: return {128, 0, 128};
    case Colour::Blue: return {0, 0, 255};
    case Colour::Red: return {255, 0, 0};
    case Colour::Yellow: return {255, 255, 0};
    case Colour::White: return {255, 255, 255};
    case Colour::None: break;
    }
    return {};
}

// A font of its own; without a family the control keeps its parent's.
struct Font {
    const char* family = nullptr;
    int pixelSize = 0;
    bool bold = false;
};
constexpr Font kParentFont{};
constexpr Font kSerif8{"MS Serif", 8, true};
constexpr Font kSerif11{"MS Serif", 11, true};
constexpr Font kSerif11Light{"MS Serif", 11, false};
constexpr Font kSerif12{"MS Serif", 12, true};
constexpr Font kSerif16{"MS Serif", 16, true};
constexpr Font kFixedsys13{"Fixedsys", 13, true};

// The tab order runs in three separate chains: the "Dech" page, the "Tatvy"
// page and the window's own controls; `position` orders a chain.
enum class Chain { None, Dech, Tatvy, Window };
struct Tab {
    Chain chain = Chain::None;
    int position = 0;
};

// What the columns cannot say.
enum class Style {
    Plain,
    DarkFace,   // a dark face that keeps a yellow caption legible
    Tabs,       // the page tabs with their colours
    DeepBevel,  // a bevel three pixels wide
    Colon,      // the colon picture between hours, minutes and seconds
    DateField,  // an edit, black on white, at most 6 characters
    YearField,  // the same, at most 4 characters
    Field,      // an edit, black on white
    SpinField,  // a spin box as an edit, its arrows black on white
    WhiteBox,   // a check box, its box white
    Link,       // a flat button that reads as a line of text
};

// One control: where it is, what it says and how it looks. Texts are UTF-8 as
// they read (given to the control in Windows-1250); a null text is left alone.
// The face of a gauge is its bar.
struct ControlRow {
    ControlRef control;
    ParentRef parent;
    int left, top, width, height;
    const char* caption;
    const char* hint;
    Font font;
    Colour text;
    Colour face;
    bool visible;
    Tab tab;
    Style style;
    const char* accessibleName;
};

// Short names for the table's columns.
constexpr Colour NoC = Colour::None;
constexpr Colour Blk = Colour::Black;
constexpr Colour Yel = Colour::Yellow;
constexpr Chain Dech = Chain::Dech;
constexpr Chain Tatvy = Chain::Tatvy;
constexpr Chain Win = Chain::Window;
constexpr Tab kNoTab{};
constexpr const char* kTotalTime = "Celková doba cvičení";
constexpr const char* kPhaseWatch = "Stopky k jednotlivým fázím cviku";

// Rows within one parent come in stacking order, the lowest first. A label
// takes the size of its caption from the row's place.
// clang-format off
constexpr std::array kControls = std::to_array<ControlRow>({
//   control                       parent                   left top  w    h    caption              hint                              font          text face            visible tab            style             accessible name
    // The window
    {&TForm2::Notebook1,           Page::Window,            2,   5,   447, 340, nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  {Win, 0},      Style::Plain,     nullptr},
    {&TForm2::Button10,            Page::Window,            177, 368, 89,  25,  "&Konec",            "Ukončení programu",              kParentFont,  Yel, NoC,            true,  {Win, 1},      Style::DarkFace,  nullptr},
    {&TForm2::NowButton,           Page::Window,            352, 368, 89,  25,  "&Nyní",             "Tatva a planetární hodina této chvíle", kParentFont, Yel, NoC,     true,  {Win, 2},      Style::DarkFace,  "Nyní"},
    {&TForm2::TabSet1,             Page::Window,            8,   342, 161, 19,  nullptr,             nullptr,                          kSerif11,     Yel, NoC,            true,  kNoTab,        Style::Tabs,      nullptr},
    // Page "Dech": the exercise's buttons
    {&TForm2::Dechx,               Page::Dech,              11,  6,   430, 331, "Dechové cviky",     nullptr,                          kParentFont,  Yel, Colour::Purple, true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Button1,             &TForm2::Dechx,          65,  288, 89,  25,  "&Start",            "Start zvoleného dýchacího cviku", kParentFont,  Blk, NoC,            true,  {Dech, 1},     Style::Plain,     nullptr},
    {&TForm2::Button3,             &TForm2::Dechx,          169, 288, 89,  25,  "&Pauza",            "Pozastavení dýchacího cvičení",  kParentFont,  Blk, NoC,            true,  {Dech, 3},     Style::Plain,     nullptr},
    {&TForm2::Button2,             &TForm2::Dechx,          273, 288, 89,  25,  "St&op",             "Přerušení dýchacího cvičení",    kParentFont,  Blk, NoC,            true,  {Dech, 2},     Style::Plain,     nullptr},
    // The clock (Panel3) and the total time (Panel2): six digit cells each
    // and the colons between hours, minutes and seconds
    {&TForm2::Panel3,              &TForm2::Dechx,          120, 16,  185, 41,  nullptr,             "Hodiny",                         kParentFont,  NoC, Colour::Blue,   true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image13,             &TForm2::Panel3,         8,   3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image12,             &TForm2::Panel3,         34,  3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image11,             &TForm2::Panel3,         66,  3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image10,             &TForm2::Panel3,         92,  3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image9,              &TForm2::Panel3,         126, 3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image8,              &TForm2::Panel3,         152, 3,   25,  35,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image14,             &TForm2::Panel3,         61,  8,   6,   32,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Colon,     nullptr},
    {&TForm2::Image15,             &TForm2::Panel3,         119, 7,   6,   32,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Colon,     nullptr},
    {&TForm2::Panel2,              &TForm2::Dechx,          120, 64,  185, 41,  nullptr,             kTotalTime,                      kParentFont,  NoC, Colour::Blue,   true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image7,              &TForm2::Panel2,         8,   3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image6,              &TForm2::Panel2,         34,  3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image5,              &TForm2::Panel2,         66,  3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image4,              &TForm2::Panel2,         92,  3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image3,              &TForm2::Panel2,         126, 3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image2,              &TForm2::Panel2,         152, 3,   25,  35,  nullptr,             kTotalTime,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image17,             &TForm2::Panel2,         61,  8,   6,   32,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Colon,     nullptr},
    {&TForm2::Image16,             &TForm2::Panel2,         119, 7,   6,   32,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Colon,     nullptr},
    // The phase panel
    {&TForm2::Panel1,              &TForm2::Dechx,          56,  116, 321, 101, nullptr,             "Panel ukazatele stavu cviků",    kParentFont,  NoC, Colour::Green,  true,  kNoTab,        Style::DeepBevel, nullptr},
    {&TForm2::Label3,              &TForm2::Panel1,         96,  18,  52,  19,  nullptr,             "Pokyn k typu cviku",             kSerif16,     Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image18,             &TForm2::Panel1,         229, 9,   25,  35,  nullptr,             kPhaseWatch,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Image1,              &TForm2::Panel1,         255, 9,   25,  35,  nullptr,             kPhaseWatch,                      kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Gauge1,              &TForm2::Panel1,         14,  48,  291, 41,  nullptr,             "Stav cviku v procentech",        kParentFont,  NoC, Colour::Blue,   true,  kNoTab,        Style::Plain,     nullptr},
    // The presets, named by their rhythms (see NamePresets)
    {&TForm2::Panel4,              &TForm2::Dechx,          24,  224, 377, 33,  nullptr,             "Panel volících tlačítek cviků",  kParentFont,  NoC, Colour::Red,    true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Button5,             &TForm2::Panel4,         4,   4,   69,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 4},     Style::Plain,     nullptr},
    {&TForm2::Button6,             &TForm2::Panel4,         76,  4,   69,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 5},     Style::Plain,     nullptr},
    {&TForm2::Button7,             &TForm2::Panel4,         148, 4,   77,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 6},     Style::Plain,     nullptr},
    {&TForm2::Button8,             &TForm2::Panel4,         228, 4,   69,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 7},     Style::Plain,     nullptr},
    {&TForm2::Button9,             &TForm2::Panel4,         300, 4,   73,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 8},     Style::Plain,     nullptr},
    // Beyond the designed layout, in the free space beside the clocks: the
    // session length and the cue switch on the left, the user's own rhythm
    // and the cues' volume on the right; under the presets' panel, what the
    // session that ran to its end took, until the next Start.
    {&TForm2::LengthLabel,         &TForm2::Dechx,          12,  20,  96,  16,  "Dé&lka cvičení:",   nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::LengthSpinBox,       &TForm2::Dechx,          12,  38,  96,  24,  nullptr,             "Délka cvičení v minutách; poslední dech se vždy dokončí. Bez konce: až do zastavení",
                                                                                                                                       kParentFont,  NoC, NoC,            true,  {Dech, 12},    Style::SpinField, nullptr},
    {&TForm2::SoundCheckBox,       &TForm2::Dechx,          12,  74,  96,  20,  "&Zvuk",             "Zvukové pokyny na začátku nádechu, zádrže a výdechu a zvonek na konci cvičení",
                                                                                                                                       kParentFont,  NoC, NoC,            true,  {Dech, 11},    Style::WhiteBox,  nullptr},
    {&TForm2::OwnRhythmLabel,      &TForm2::Dechx,          316, 20,  104, 16,  "Vlastní cvik:",     nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::OwnRhythmButton,     &TForm2::Dechx,          316, 38,  78,  25,  nullptr,             nullptr,                          kParentFont,  Blk, NoC,            true,  {Dech, 9},     Style::Plain,     nullptr},
    {&TForm2::OwnRhythmEditButton, &TForm2::Dechx,          396, 38,  24,  25,  "…",                 "Nastavení vlastního cviku",      kParentFont,  Blk, NoC,            true,  {Dech, 10},    Style::Plain,     nullptr},
    {&TForm2::VolumeLabel,         &TForm2::Dechx,          316, 68,  104, 16,  "&Hlasitost:",       nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::VolumeSpinBox,       &TForm2::Dechx,          316, 86,  104, 24,  nullptr,             "Hlasitost zvukových pokynů a zvonku v procentech",
                                                                                                                                       kParentFont,  NoC, NoC,            true,  {Dech, 13},    Style::SpinField, "Hlasitost"},
    {&TForm2::SummaryLabel,        &TForm2::Dechx,          24,  262, 377, 20,  nullptr,             "Souhrn posledního dokončeného cvičení",
                                                                                                                                       kSerif12,     Yel, NoC,            true,  kNoTab,        Style::Plain,     "Souhrn cvičení"},
    // Under the buttons: what keeps the practice log from writing, while something does.
    {&TForm2::PracticeLabel,       &TForm2::Dechx,          12,  314, 406, 16,  nullptr,             "Co brání zápisu cvičení do záznamu praxe",
                                                                                                                                       kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     "Záznam praxe"},
    // Right of Stop: the Praxe window.
    {&TForm2::PracticeButton,      &TForm2::Dechx,          370, 288, 52,  25,  "P&raxe",            "Záznam praxe: minuty, řady dní, kalendář a všechna cvičení",
                                                                                                                                       kParentFont,  Blk, NoC,            true,  {Dech, 14},    Style::Plain,     "Praxe"},
    // Page "Tatvy": the day view in Panel5 with Memo1 over it
    {&TForm2::Tatvyx,              Page::Tatvy,             3,   6,   438, 331, "Tatvy",             nullptr,                          kParentFont,  Yel, Colour::Green,  true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Panel5,              &TForm2::Tatvyx,         23,  17,  386, 248, nullptr,             nullptr,                          kParentFont,  NoC, Colour::Black,  true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label1,              &TForm2::Panel5,         12,  12,  52,  19,  "Label1",            nullptr,                          kSerif16,     Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label11,             &TForm2::Panel5,         12,  40,  52,  19,  "Label1",            nullptr,                          kSerif16,     Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label2,              &TForm2::Panel5,         12,  68,  44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label4,              &TForm2::Panel5,         12,  92,  44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label6,              &TForm2::Panel5,         12,  116, 44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label8,              &TForm2::Panel5,         12,  140, 44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label9,              &TForm2::Panel5,         12,  164, 44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label7,              &TForm2::Panel5,         12,  188, 44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label10,             &TForm2::Panel5,         12,  212, 44,  16,  "Label1",            nullptr,                          kParentFont,  Yel, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Memo1,               &TForm2::Panel5,         9,   36,  368, 204, nullptr,             nullptr,                          kFixedsys13,  Yel, Colour::Blue,   false, {Tatvy, 4},    Style::Plain,     nullptr},
    // Below the day view: the gauge, the date and summer-time fields
    {&TForm2::Gauge3,              &TForm2::Tatvyx,         22,  265, 385, 15,  nullptr,             nullptr,                          kParentFont,  NoC, Colour::Red,    false, kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Label5,              &TForm2::Tatvyx,         11,  285, 99,  16,  "&Aktuální datum:",  nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Edit1,               &TForm2::Tatvyx,         114, 281, 47,  24,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  {Tatvy, 1},    Style::DateField, nullptr},
    {&TForm2::Edit2,               &TForm2::Tatvyx,         170, 281, 63,  24,  nullptr,             nullptr,                          kParentFont,  NoC, NoC,            true,  {Tatvy, 2},    Style::YearField, nullptr},
    {&TForm2::CheckBox1,           &TForm2::Tatvyx,         243, 280, 86,  20,  "&Letní čas",        nullptr,                          kParentFont,  NoC, NoC,            true,  {Tatvy, 3},    Style::WhiteBox,  nullptr},
    {&TForm2::CheckBox2,           &TForm2::Tatvyx,         323, 280, 110, 20,  "&Přestupný rok",    nullptr,                          kParentFont,  NoC, NoC,            true,  {Tatvy, 5},    Style::WhiteBox,  nullptr},
    {&TForm2::Label13,             &TForm2::Tatvyx,         243, 309, 82,  16,  "L&etní čas od:",    nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Edit3,               &TForm2::Tatvyx,         327, 305, 34,  21,  nullptr,             nullptr,                          kSerif11,     NoC, NoC,            true,  {Tatvy, 18},   Style::Field,     nullptr},
    {&TForm2::Label14,             &TForm2::Tatvyx,         365, 307, 24,  16,  "D&o:",              nullptr,                          kParentFont,  NoC, NoC,            true,  kNoTab,        Style::Plain,     nullptr},
    {&TForm2::Edit4,               &TForm2::Tatvyx,         391, 305, 34,  21,  nullptr,             nullptr,                          kSerif11,     NoC, NoC,            true,  {Tatvy, 19},   Style::Field,     nullptr},
    // Beyond the designed layout: the place and year of the almanac, and
    // this year's almanac for the same place (shown when it differs)
    {&TForm2::PlaceButton,         &TForm2::Tatvyx,         8,   308, 232, 19,  nullptr,             nullptr,                          kSerif11Light, Yel, NoC,           true,  {Tatvy, 20},   Style::Link,      nullptr},
    {&TForm2::ThisYearButton,      &TForm2::Tatvyx,         164, 308, 76,  19,  nullptr,             nullptr,                          kSerif11Light, Yel, NoC,           false, {Tatvy, 21},   Style::Link,      nullptr},
    // The month buttons
    {&TForm2::Button4,             &TForm2::Tatvyx,         409, 41,  27,  18,  "I.",                nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 6},    Style::Plain,     nullptr},
    {&TForm2::Button11,            &TForm2::Tatvyx,         409, 58,  27,  18,  "II.",               nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 7},    Style::Plain,     nullptr},
    {&TForm2::Button12,            &TForm2::Tatvyx,         409, 75,  27,  18,  "III.",              nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 8},    Style::Plain,     nullptr},
    {&TForm2::Button13,            &TForm2::Tatvyx,         409, 92,  27,  18,  "IV.",               nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 9},    Style::Plain,     nullptr},
    {&TForm2::Button14,            &TForm2::Tatvyx,         409, 109, 27,  18,  "V.",                nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 10},   Style::Plain,     nullptr},
    {&TForm2::Button15,            &TForm2::Tatvyx,         409, 126, 27,  18,  "VI.",               nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 11},   Style::Plain,     nullptr},
    {&TForm2::Button16,            &TForm2::Tatvyx,         409, 143, 27,  18,  "VII.",              nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 12},   Style::Plain,     nullptr},
    {&TForm2::Button17,            &TForm2::Tatvyx,         409, 160, 27,  18,  "VIII.",             nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 13},   Style::Plain,     nullptr},
    {&TForm2::Button18,            &TForm2::Tatvyx,         409, 177, 27,  18,  "IX.",               nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 14},   Style::Plain,     nullptr},
    {&TForm2::Button19,            &TForm2::Tatvyx,         409, 194, 27,  18,  "X.",                nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 15},   Style::Plain,     nullptr},
    {&TForm2::Button20,            &TForm2::Tatvyx,         409, 211, 27,  18,  "XI.",               nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 16},   Style::Plain,     nullptr},
    {&TForm2::Button21,            &TForm2::Tatvyx,         409, 228, 27,  18,  "XII.",              nullptr,                          kSerif8,      Blk, NoC,            true,  {Tatvy, 17},   Style::Plain,     nullptr},
    // Beyond the designed layout: "Zapnout" beside the place line's reminder
    // of an unticked "Letní čas" or "Přestupný rok" (shown when one is due)
    {&TForm2::SwitchOnButton,      &TForm2::Tatvyx,         164, 308, 76,  19,  "Zapnout",           "Zaškrtne pole, na které upozorňuje řádek vlevo",
                                                                                                                                       kSerif11Light, Yel, NoC,           false, {Tatvy, 22},   Style::Link,      "Zapnout"},
});
// clang-format on

template <class C>
constexpr bool ShowsCaption(Member<C> /*control*/)
{
    return requires(C & c) { c.SetCaption(std::string()); };
}

// A caption only where the control shows one; each chain's positions once each.
constexpr bool CaptionFits(const ControlRow& row)
{
    return row.caption == nullptr || std::visit([](auto member) { return ShowsCaption(member); }, row.control);
}
static_assert(std::all_of(kControls.begin(), kControls.end(), CaptionFits));

constexpr bool TabPositionsUnique()
{
    for (const ControlRow& a : kControls)
        for (const ControlRow& b : kControls)
            if (&a != &b && a.tab.chain != Chain::None && a.tab.chain == b.tab.chain &&
                a.tab.position == b.tab.position)
                return false;
    return true;
}
static_assert(TabPositionsUnique());

// A label's accelerator gives the focus to its control.
struct Buddy {
    Member<Label> label;
    ControlRef control;
};
constexpr std::array<Buddy, 5> kBuddies = {{
    {&TForm2::Label5, &TForm2::Edit1},
    {&TForm2::Label13, &TForm2::Edit3},
    {&TForm2::Label14, &TForm2::Edit4},
    {&TForm2::LengthLabel, &TForm2::LengthSpinBox},
    {&TForm2::VolumeLabel, &TForm2::VolumeSpinBox},
}};

using NotifyHandler = void (TForm2::*)(QObject*);
using KeyHandler = void (TForm2::*)(QObject*, std::uint16_t&, ShiftState);
enum class Event { Click, KeyDown, Change, DoubleClick, RightClick };

// One handler of one control; the control is the handler's sender.
struct Binding {
    ControlRef control;
    Event event;
    std::variant<NotifyHandler, KeyHandler> handler;
};

// clang-format off
constexpr std::array kBindings = std::to_array<Binding>({
    // The window: Ctrl+Tab switches the pages from the buttons of either
    {&TForm2::Button10,            Event::Click,       &TForm2::Button10Click},
    {&TForm2::Button10,            Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::NowButton,           Event::Click,       &TForm2::NowButtonClick},
    {&TForm2::PracticeButton,      Event::Click,       &TForm2::PracticeButtonClick},
    {&TForm2::PracticeButton,      Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::TabSet1,             Event::Click,       &TForm2::TabSet1Click},
    // Page "Dech"
    {&TForm2::Button1,             Event::Click,       &TForm2::Button1Click},
    {&TForm2::Button2,             Event::Click,       &TForm2::Button2Click},
    {&TForm2::Button3,             Event::Click,       &TForm2::Button3Click},
    {&TForm2::Button5,             Event::Click,       &TForm2::Button5Click},
    {&TForm2::Button6,             Event::Click,       &TForm2::Button6Click},
    {&TForm2::Button7,             Event::Click,       &TForm2::Button7Click},
    {&TForm2::Button8,             Event::Click,       &TForm2::Button8Click},
    {&TForm2::Button9,             Event::Click,       &TForm2::Button9Click},
    {&TForm2::Button1,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button2,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button3,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button5,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button6,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button7,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button8,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::Button9,             Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::OwnRhythmButton,     Event::Click,       &TForm2::OwnRhythmClick},
    {&TForm2::OwnRhythmButton,     Event::RightClick,  &TForm2::OwnRhythmEdit},
    {&TForm2::OwnRhythmEditButton, Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::SoundCheckBox,       Event::Click,       &TForm2::SoundCheckBoxClick},
    {&TForm2::SoundCheckBox,       Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::LengthSpinBox,       Event::Change,      &TForm2::LengthSpinBoxChange},
    {&TForm2::LengthSpinBox,       Event::KeyDown,     &TForm2::Button10KeyDown},
    {&TForm2::VolumeSpinBox,       Event::Change,      &TForm2::VolumeSpinBoxChange},
    {&TForm2::VolumeSpinBox,       Event::KeyDown,     &TForm2::Button10KeyDown},
    // Page "Tatvy": the date entry (Edit2 in BindYearField), the day view
    {&TForm2::Edit1,               Event::Change,      &TForm2::Edit1Change},
    {&TForm2::Edit1,               Event::KeyDown,     &TForm2::Edit1KeyDown},
    {&TForm2::Edit2,               Event::KeyDown,     &TForm2::Edit1KeyDown},
    {&TForm2::CheckBox1,           Event::Click,       &TForm2::CheckBox1Click},
    {&TForm2::CheckBox1,           Event::KeyDown,     &TForm2::Edit1KeyDown},
    {&TForm2::CheckBox2,           Event::Click,       &TForm2::CheckBox2Click},
    {&TForm2::CheckBox2,           Event::KeyDown,     &TForm2::Edit1KeyDown},
    {&TForm2::Tatvyx,              Event::DoubleClick, &TForm2::TatvyxDblClick},
    {&TForm2::Panel5,              Event::DoubleClick, &TForm2::Panel5DblClick},
    // The month buttons and the place line
    {&TForm2::Button4,             Event::Click,       &TForm2::Button4xClick},
    {&TForm2::Button11,            Event::Click,       &TForm2::Button11Click},
    {&TForm2::Button12,            Event::Click,       &TForm2::Button12Click},
    {&TForm2::Button13,            Event::Click,       &TForm2::Button13Click},
    {&TForm2::Button14,            Event::Click,       &TForm2::Button14Click},
    {&TForm2::Button15,            Event::Click,       &TForm2::Button15Click},
    {&TForm2::Button16,            Event::Click,       &TForm2::Button16Click},
    {&TForm2::Button17,            Event::Click,       &TForm2::Button17Click},
    {&TForm2::Button18,            Event::Click,       &TForm2::Button18Click},
    {&TForm2::Button19,            Event::Click,       &TForm2::Button19Click},
    {&TForm2::Button20,            Event::Click,       &TForm2::Button20Click},
    {&TForm2::Button21,            Event::Click,       &TForm2::Button21Click},
    {&TForm2::PlaceButton,         Event::Click,       &TForm2::PlaceButtonClick},
    {&TForm2::ThisYearButton,      Event::Click,       &TForm2::ThisYearButtonClick},
    {&TForm2::SwitchOnButton,      Event::Click,       &TForm2::SwitchOnButtonClick},
});
// clang-format on

// The control's own event that `event` names, or nullptr when it has none.
template <class C>
constexpr platform::NotifyEvent C::*NotifySlot(Event event)
{
    if constexpr (requires { &C::OnClick; })
        if (event == Event::Click)
            return &C::OnClick;
    if constexpr (requires { &C::OnChange; })
        if (event == Event::Change)
            return &C::OnChange;
    if constexpr (requires { &C::OnDblClick; })
        if (event == Event::DoubleClick)
            return &C::OnDblClick;
    if constexpr (requires { &C::OnRightClick; })
        if (event == Event::RightClick)
            return &C::OnRightClick;
    return nullptr;
}

// Every row names an event its control has, with a handler of that event's kind.
constexpr bool Fits(const Binding& b)
{
    const bool keyHandler = std::holds_alternative<KeyHandler>(b.handler);
    if (b.event == Event::KeyDown)
        return keyHandler;
    return !keyHandler && std::visit([&b]<class C>(Member<C>) { return NotifySlot<C>(b.event) != nullptr; }, b.control);
}
static_assert(std::all_of(kBindings.begin(), kBindings.end(), Fits));

platform::Control& ControlOf(TForm2& form, const ControlRef& ref)
{
    return std::visit([&form](auto member) -> platform::Control& { return form.*member; }, ref);
}

// The fixed colon between hours and minutes, and minutes and seconds:
// blue, with two dots of a yellow rim around a red 2 x 4 centre.
QImage ColonPicture()
{
    QImage img(4, 28, QImage::Format_RGB32);
    img.fill(ColourOf(Colour::Blue));
    for (int top : {5, 17}) {
        for (int y = top; y < top + 6; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool centre = x >= 1 && x <= 2 && y >= top + 1 && y <= top + 4;
                img.setPixelColor(x, y, ColourOf(centre ? Colour::Red : Colour::Yellow));
            }
    }
    return img;
}

void SetPaletteColour(platform::Control& c, QPalette::ColorRole role, const QColor& colour)
{
    QPalette pal = c.Widget()->palette();
    pal.setColor(role, colour);
    c.Widget()->setPalette(pal);
}

void FieldColours(platform::Control& e)
{
    SetPaletteColour(e, QPalette::Base, ColourOf(Colour::White));
    SetPaletteColour(e, QPalette::Text, ColourOf(Colour::Black));
}

// A spin box as an edit, its arrows black on the white face (Fusion draws
// them in the text colour of the page, yellow, otherwise).
void SpinFieldColours(platform::Control& e)
{
    FieldColours(e);
    SetPaletteColour(e, QPalette::ButtonText, ColourOf(Colour::Black));
    SetPaletteColour(e, QPalette::WindowText, ColourOf(Colour::Black));
    SetPaletteColour(e, QPalette::Button, ColourOf(Colour::White));
}

void MakeLink(platform::Control& c) { static_cast<platform::ButtonWidget*>(c.Widget())->setLinkLook(); }

void ApplyStyle(platform::Control& c, Style style)
{
    switch (style) {
    case Style::Plain: break;
    case Style::DarkFace: SetPaletteColour(c, QPalette::Button, QColor(96, 0, 0)); break;
    case Style::Tabs: {
        auto& tabs = dynamic_cast<TabSet&>(c);
        tabs.SetTabs({"&Dechové cviky"_cp, "&Tatvy"});
        tabs.SetColors(ColourOf(Colour::Maroon), ColourOf(Colour::Red), ColourOf(Colour::Black));
        break;
    }
    case Style::DeepBevel: dynamic_cast<Panel&>(c).SetBevelWidth(3); break;
    case Style::Colon: dynamic_cast<Image&>(c).SetPicture(ColonPicture()); break;
    case Style::DateField:
        dynamic_cast<Edit&>(c).SetMaxLength(6);
        FieldColours(c);
        break;
    case Style::YearField:
        dynamic_cast<Edit&>(c).SetMaxLength(4);
        FieldColours(c);
        break;
    case Style::Field: FieldColours(c); break;
    case Style::SpinField: SpinFieldColours(c); break;
    case Style::WhiteBox: SetPaletteColour(c, QPalette::Base, ColourOf(Colour::White)); break;
    case Style::Link: MakeLink(c); break;
    }
}

// The window, a page of Notebook1 or a control: the widget a row is placed in.
using Pages = std::array<QWidget*, 3>;
QWidget* ParentOf(TForm2& form, const Pages& pages, const ParentRef& parent)
{
    return std::visit(
        [&form, &pages]<class P>(P where) -> QWidget* {
            if constexpr (std::is_same_v<P, Page>)
                return pages.at(static_cast<std::size_t>(where));
            else
                return (form.*where).Widget();
        },
        parent);
}

// Places one row's control and gives it the row's texts and looks.
void PlaceRow(TForm2& form, const Pages& pages, const ControlRow& row)
{
    platform::Control& c = ControlOf(form, row.control);
    c.Place(ParentOf(form, pages, row.parent), row.left, row.top, row.width, row.height);
    // The font first: a label takes the size of its caption in it.
    if (row.font.family != nullptr)
        c.SetFont(QString::fromUtf8(row.font.family), row.font.pixelSize, row.font.bold);
    std::visit(
        [&form, &row]<class C>(Member<C> member) {
            C& typed = form.*member;
            if constexpr (requires { typed.SetCaption(std::string()); })
                if (row.caption != nullptr)
                    typed.SetCaption(ToCp1250(row.caption));
            if (row.face == Colour::None)
                return;
            if constexpr (std::is_same_v<C, Gauge>)
                typed.SetBarColor(ColourOf(row.face));
            else
                typed.SetColor(ColourOf(row.face));
        },
        row.control);
    if (row.hint != nullptr)
        c.SetHint(ToCp1250(row.hint));
    if (row.text != Colour::None)
        c.SetFontColor(ColourOf(row.text));
    ApplyStyle(c, row.style);
    if (row.accessibleName != nullptr)
        c.Widget()->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (!row.visible)
        c.Hide();
}

// Places the rows whose parent is the window (`onWindow`), or the others, in
// the order of the table.
void PlaceRows(TForm2& form, const Pages& pages, bool onWindow)
{
    for (const ControlRow& row : kControls)
        if ((row.parent == ParentRef(Page::Window)) == onWindow)
            PlaceRow(form, pages, row);
}

// The window itself: title, frame, place, size, colours and font.
void DressWindow(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Ombrava"));
    // Only the buttons named here: a window of fixed size offers no maximise button.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.move(147, 68);
    window.setFixedSize(451, 398);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, ColourOf(Colour::Maroon));
    pal.setColor(QPalette::WindowText, ColourOf(Colour::Black));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.setFont(platform::ControlFont());
}

// The presets are named by their rhythms: the caption and the hint.
void NamePresets(TForm2& form)
{
    const std::array<Button*, PresetRhythms.size()> presets = {&form.Button5, &form.Button6, &form.Button7,
                                                               &form.Button8, &form.Button9};
    for (std::size_t i = 0; i < presets.size(); ++i) {
        presets[i]->SetCaption(RhythmCaption(PresetRhythms[i]));
        presets[i]->SetHint(RhythmHint(PresetRhythms[i], i == 0));
    }
}

// Binds one row: the control's event runs the handler, the control its sender.
void Bind(TForm2& form, const Binding& b)
{
    std::visit(
        [&form, &b]<class C>(Member<C> member) {
            C& c = form.*member;
            QObject* sender = c.Widget();
            if (const KeyHandler* key = std::get_if<KeyHandler>(&b.handler)) {
                c.OnKeyDown = [&form, handler = *key, sender](std::uint16_t& k, ShiftState shift) {
                    (form.*handler)(sender, k, shift);
                };
                return;
            }
            const NotifyHandler handler = std::get<NotifyHandler>(b.handler);
            c.*NotifySlot<C>(b.event) = [&form, handler, sender] { (form.*handler)(sender); };
        },
        b.control);
}

// The own rhythm is edited from its "..." button too, and with Shift+Enter;
// its handler hears it as from the rhythm's button.
void BindOwnRhythmEditing(TForm2& form)
{
    QObject* sender = form.OwnRhythmButton.Widget();
    form.OwnRhythmEditButton.OnClick = [&form, sender] { form.OwnRhythmEdit(sender); };
    form.OwnRhythmButton.OnKeyDown = [&form, sender](std::uint16_t& key, ShiftState shift) {
        if (key == platform::VK_RETURN && shift == platform::ssShift)
            form.OwnRhythmEdit(sender);
        else
            form.Button10KeyDown(sender, key, shift);
    };
}

// Edit2 is handled as Edit1 and also gives the summer-time fields the hints
// of its year; it and "Přestupný rok" also renew the place line's reminder.
void BindYearField(TForm2& form)
{
    QObject* sender = form.Edit2.Widget();
    form.Edit2.OnChange = [&form, sender] {
        form.Edit1Change(sender);
        ShowSummerHints(form);
        form.ShowPlace();
    };
    QObject* leapBox = form.CheckBox2.Widget();
    form.CheckBox2.OnClick = [&form, leapBox] {
        form.CheckBox2Click(leapBox);
        form.ShowPlace();
    };
    ShowSummerHints(form);
    ShowHintsOnFocus(form);
}

}  // namespace

TForm2::TForm2()
{
    BuildLayout();
    BindEvents();
    app::BindTableWays(*this);
}

TForm2::~TForm2()
{
    platform::SetIdleHandler({});
    FormDestroy(this);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    EndPractice(practice::Ending::Closed);
    event->accept();
}

void TForm2::BuildLayout()
{
    DressWindow(*this);
    // The window's own controls first: the pages come into the notebook once
    // it has its place and size.
    PlaceRows(*this, {this, nullptr, nullptr}, true);
    PlaceRows(*this, {this, Notebook1.AddPage("Dech"), Notebook1.AddPage("Tatvy")}, false);
    for (const Buddy& buddy : kBuddies)
        (this->*buddy.label).SetFocusControl(&ControlOf(*this, buddy.control));
    NamePresets(*this);
    app::DescribeForAccess(*this);
    MakeBreathing();
    SetTabOrder();

    // Start on page "Tatvy", tab 1 selected (set quietly: no handler yet).
    Notebook1.SetActivePage("Tatvy");
    TabSet1.SetTabIndex(1);
}

// The breathing page's companion, handed the controls of its choices; it
// gives them what they hold at start.
void TForm2::MakeBreathing()
{
    breathing_ = std::make_unique<app::BreathingCompanion>(app::BreathingControls{
        {&Button5, &Button6, &Button7, &Button8, &Button9, &OwnRhythmButton},
        OwnRhythmEditButton,
        Button3,
        SoundCheckBox,
        LengthSpinBox,
        VolumeSpinBox,
        SummaryLabel,
    });
}

// Tab order: each chain of the table in its order; the chains stay apart.
void TForm2::SetTabOrder()
{
    for (Chain chain : {Chain::Dech, Chain::Tatvy, Chain::Window}) {
        std::vector<const ControlRow*> rows;
        for (const ControlRow& row : kControls)
            if (row.tab.chain == chain)
                rows.push_back(&row);
        std::sort(rows.begin(), rows.end(),
                  [](const ControlRow* a, const ControlRow* b) { return a->tab.position < b->tab.position; });
        for (std::size_t i = 1; i < rows.size(); ++i)
            QWidget::setTabOrder(ControlOf(*this, rows[i - 1]->control).Widget(),
                                 ControlOf(*this, rows[i]->control).Widget());
    }
}

void TForm2::BindEvents()
{
    for (const Binding& binding : kBindings)
        Bind(*this, binding);
    BindOwnRhythmEditing(*this);
    BindYearField(*this);
    QObject::connect(&CurrentPlaceEvents(), &PlaceEvents::placeChanged, this,
                     [this] { platform::RunGuarded([this] { PlaceChanged(); }); });
    ShowPlace();
}
