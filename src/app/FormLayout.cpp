// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's layout and its event bindings, kept together as data.

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

#include "app/PlaceDialog.h"
#include "app/Rhythms.h"
#include "app/SummerHints.h"
#include "app/NowCompanion.h"
#include "app/TableWays.h"
#include "app/Unit2.h"
#include "platform/Application.h"
#include "text/Cp1250.h"

namespace {

// Builds the main window from fixed pixel positions and ties its controls to the handlers of
// TForm2. The constructor lays out first and binds second, because binding captures each control's
// widget as the sender and because starting values set during layout should reach no handler.
// BuildLayout places the window's own controls, lets one method fill each of the two notebook
// pages, and sets the tab order once both exist. Shared handlers tell their controls apart by the
// captured sender. The destructor takes the idle handler away before the form's own shutdown runs.
const QColor clBlack(0, 0, 0);
const QColor clMaroon(128, 0, 0);
const QColor clGreen(0, 128, 0);
const QColor clPurple(128, 0, 128);
const QColor clBlue(0, 0, 255);
const QColor clRed(255, 0, 0);
const QColor clYellow(255, 255, 0);
const QColor clWhite(255, 255, 255);

// The fixed colon between hours and minutes, and minutes and seconds:
// blue, with two dots of a yellow rim around a red 2 x 4 centre.
QImage ColonPicture()
{
    QImage img(4, 28, QImage::Format_RGB32);
    img.fill(clBlue);
    // Each dot is 6 rows high, so the two cover rows 5 to 10 and 17 to 22.
    for (int top : {5, 17}) {
        for (int y = top; y < top + 6; ++y)
            for (int x = 0; x < 4; ++x) {
                // For the dot at 5 the centre is columns 1 and 2 in rows 6 to 9; the remaining
                // pixels of the dot form the rim.
                const bool centre = x >= 1 && x <= 2 && y >= top + 1 && y <= top + 4;
                img.setPixelColor(x, y, centre ? clRed : clYellow);
            }
    }
    return img;
}

void BlackText(platform::Control& c) { c.SetFontColor(clBlack); }

void EditColours(platform::Control& e)
{
    // Starting from the widget's present palette keeps the roles that are not set here.
    QPalette pal = e.Widget()->palette();
    pal.setColor(QPalette::Base, clWhite);
    pal.setColor(QPalette::Text, clBlack);
    e.Widget()->setPalette(pal);
}

// A spin box as an edit, its arrows black on the white face (Fusion draws
// them in the text colour of the page, yellow, otherwise).
void SpinColours(platform::Control& e)
{
    EditColours(e);
    // Read again after EditColours, so that its white base and black text survive the second
    // setPalette.
    QPalette pal = e.Widget()->palette();
    pal.setColor(QPalette::ButtonText, clBlack);
    pal.setColor(QPalette::WindowText, clBlack);
    pal.setColor(QPalette::Button, clWhite);
    e.Widget()->setPalette(pal);
}

}  // namespace

TForm2::TForm2()
{
    // The order matters: BindEvents reads the controls' widgets, so they must be placed by then,
    // and BindTableWays receives a form that is already laid out and bound.
    BuildLayout();
    BindEvents();
    app::BindTableWays(*this);
}

TForm2::~TForm2()
{
    // An empty handler goes in first, so that no idle tick can run on a form whose state
    // FormDestroy is taking down.
    platform::SetIdleHandler({});
    FormDestroy(this);
}

// Closing is accepted without a question; the shutdown work waits for the destructor.
void TForm2::closeEvent(QCloseEvent* event) { event->accept(); }

void TForm2::BuildLayout()
{
    setWindowTitle(QStringLiteral("Ombrava"));
    // The flags leave out the maximize button, and the size is fixed below, because the controls
    // sit at fixed pixel positions and would not follow a resize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    move(147, 68);
    setFixedSize(451, 398);
    {
        // Qt passes a window's palette and font down to children that set none of their own, so
        // these act as defaults for the controls placed later.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, clMaroon);
        pal.setColor(QPalette::WindowText, clBlack);
        setPalette(pal);
        setAutoFillBackground(true);
        QFont f(QStringLiteral("MS Serif"));
        f.setPixelSize(13);
        f.setBold(true);
        setFont(f);
    }

    // Window
    Notebook1.Place(this, 2, 5, 447, 340);
    Button10.Place(this, 177, 368, 89, 25);
    // The ampersand marks the access key. K, N, D and T belong to the window, so the captions on a
    // page must avoid them and each other; the two pages may share letters, as P, L and O do,
    // since only one page shows at a time.
    Button10.SetCaption("&Konec");
    Button10.SetFontColor(clYellow);
    {
        // A dark face keeps the yellow caption legible.
        QPalette pal = Button10.Widget()->palette();
        pal.setColor(QPalette::Button, QColor(96, 0, 0));
        Button10.Widget()->setPalette(pal);
    }
    Button10.SetHint("Ukončení programu"_cp);
    NowButton.Place(this, 352, 368, 89, 25);
    NowButton.SetCaption("&Nyní"_cp);
    NowButton.SetFontColor(clYellow);
    // Copies the finished palette of Button10, so this has to stay after its face has been
    // darkened.
    NowButton.Widget()->setPalette(Button10.Widget()->palette());
    NowButton.SetHint("Tatva a planetární hodina této chvíle"_cp);
    NowButton.Widget()->setAccessibleName(QStringLiteral("Nyní"));
    // The notebook ends at 5 + 340 = 345, so the tabs start 3 pixels inside its lower edge.
    TabSet1.Place(this, 8, 342, 161, 19);
    // The order of the tabs follows the order of the pages added below: index 0 is the breathing
    // page, index 1 the tattva page.
    TabSet1.SetTabs({"&Dechové cviky"_cp, "&Tatvy"});
    TabSet1.SetColors(clMaroon, clRed, clBlack);
    TabSet1.SetFont(QStringLiteral("MS Serif"), 11, true);
    TabSet1.SetFontColor(clYellow);

    BuildDechPage(Notebook1.AddPage("Dech"));
    BuildTatvyPage(Notebook1.AddPage("Tatvy"));
    // Needs both pages complete, as it chains widgets from each of them.
    SetTabOrder();

    // Start on page "Tatvy", tab 1 selected (set quietly: no handler yet).
    Notebook1.SetActivePage("Tatvy");
    // Tab and page are set separately here, so the index must be changed together with the page
    // name above.
    TabSet1.SetTabIndex(1);
}

// Page "Dech": the exercise's buttons, the clock and total time, the phase
// panel and the presets, then the companion's controls.
void TForm2::BuildDechPage(QWidget* dech)
{
    Dechx.Place(dech, 11, 6, 430, 331);
    Dechx.SetCaption("Dechové cviky"_cp);
    Dechx.SetColor(clPurple);
    Dechx.SetFontColor(clYellow);
    // From here on positions count from the corner of this group box, not from the page or the
    // window.
    QWidget* dx = Dechx.Widget();
    Button1.Place(dx, 65, 288, 89, 25);
    Button1.SetCaption("&Start");
    Button1.SetHint("Start zvoleného dýchacího cviku"_cp);
    Button3.Place(dx, 169, 288, 89, 25);
    Button3.SetCaption("&Pauza");
    Button3.SetHint("Pozastavení dýchacího cvičení"_cp);
    Button2.Place(dx, 273, 288, 89, 25);
    Button2.SetCaption("St&op");
    Button2.SetHint("Přerušení dýchacího cvičení"_cp);

    BuildClockPanels(dx);

    Panel1.Place(dx, 56, 116, 321, 101);
    Panel1.SetColor(clGreen);
    Panel1.SetBevelWidth(3);
    Panel1.SetHint("Panel ukazatele stavu cviků"_cp);
    // No caption is set here: the idle tick writes the phase name into this label.
    Label3.Place(Panel1.Widget(), 96, 18, 52, 19);
    Label3.SetFont(QStringLiteral("MS Serif"), 16, true);
    Label3.SetFontColor(clYellow);
    Label3.SetHint("Pokyn k typu cviku");
    // Image18 stands left of Image1 because tajmr_1 paints the tens into Image18 and the units
    // into Image1.
    Image18.Place(Panel1.Widget(), 229, 9, 25, 35);
    Image1.Place(Panel1.Widget(), 255, 9, 25, 35);
    Image18.SetHint("Stopky k jednotlivým fázím cviku"_cp);
    Image1.SetHint("Stopky k jednotlivým fázím cviku"_cp);
    // The idle tick feeds this gauge with the share of the current phase in percent, not of the
    // whole exercise.
    Gauge1.Place(Panel1.Widget(), 14, 48, 291, 41);
    Gauge1.SetBarColor(clBlue);
    Gauge1.SetHint("Stav cviku v procentech");

    Panel4.Place(dx, 24, 224, 377, 33);
    Panel4.SetColor(clRed);
    Panel4.SetHint("Panel volících tlačítek cviků"_cp);
    struct PresetPlace {
        platform::Button* button;
        int left, width;
    };
    // The array takes its size from PresetRhythms: one entry too many does not compile, and one
    // too few would leave a null button for the loop below. The order has to match too, since
    // Button5Click to Button9Click pick the presets 0 to 4 by number.
    const std::array<PresetPlace, PresetRhythms.size()> presets = {{
        {&Button5, 4, 69},
        {&Button6, 76, 69},
        {&Button7, 148, 77},
        {&Button8, 228, 69},
        {&Button9, 300, 73},
    }};
    // Caption and hint come from the same preset that the button's click handler applies, so a
    // changed rhythm needs no edit here. The places leave 3 pixels between buttons: the first ends
    // at 73, the second starts at 76.
    for (std::size_t i = 0; i < presets.size(); ++i) {
        presets[i].button->Place(Panel4.Widget(), presets[i].left, 4, presets[i].width, 25);
        presets[i].button->SetCaption(RhythmCaption(PresetRhythms[i]));
        presets[i].button->SetHint(RhythmHint(PresetRhythms[i], i == 0));
    }
    for (platform::Button* b : {&Button1, &Button2, &Button3, &Button5, &Button6, &Button7, &Button8, &Button9})
        BlackText(*b);

    BuildCompanionLayout(dx);
}

// The clock (Panel3) and the total time (Panel2): six digit cells each, with
// the colons between hours, minutes and seconds.
void TForm2::BuildClockPanels(QWidget* dx)
{
    // One picture serves the four colons, two in each display.
    const QImage colon = ColonPicture();
    // Left edges from the hours tens to the seconds units. Cells are 25 wide, so the digits of a
    // pair stand 26 apart, while the steps from 34 to 66 and from 92 to 126 leave room for the
    // colons.
    const int cellLefts[6] = {8, 34, 66, 92, 126, 152};

    Panel3.Place(dx, 120, 16, 185, 41);
    Panel3.SetColor(clBlue);
    Panel3.SetHint("Hodiny");
    // Listed from left to right, hence with falling numbers: tajmr_3 paints the seconds units into
    // Image8 and the hours tens into Image13.
    platform::Image* clock[6] = {&Image13, &Image12, &Image11, &Image10, &Image9, &Image8};
    for (int i = 0; i < 6; ++i)
        clock[i]->Place(Panel3.Widget(), cellLefts[i], 3, 25, 35);
    Image14.Place(Panel3.Widget(), 61, 8, 6, 32);
    Image15.Place(Panel3.Widget(), 119, 7, 6, 32);

    Panel2.Place(dx, 120, 64, 185, 41);
    Panel2.SetColor(clBlue);
    Panel2.SetHint("Celková doba cvičení"_cp);
    // The same order for the total time, where tajmr_2 paints the seconds units into Image2 and
    // the hours tens into Image7.
    platform::Image* total[6] = {&Image7, &Image6, &Image5, &Image4, &Image3, &Image2};
    for (int i = 0; i < 6; ++i) {
        total[i]->Place(Panel2.Widget(), cellLefts[i], 3, 25, 35);
        total[i]->SetHint("Celková doba cvičení"_cp);
    }
    Image17.Place(Panel2.Widget(), 61, 8, 6, 32);
    Image16.Place(Panel2.Widget(), 119, 7, 6, 32);
    for (platform::Image* c : {&Image14, &Image15, &Image16, &Image17})
        c->SetPicture(colon);
}

// Page "Tatvy": the day view in Panel5 with Memo1 over it.
void TForm2::BuildTatvyPage(QWidget* tatvy)
{
    Tatvyx.Place(tatvy, 3, 6, 438, 331);
    Tatvyx.SetCaption("Tatvy");
    Tatvyx.SetColor(clGreen);
    Tatvyx.SetFontColor(clYellow);
    QWidget* tx = Tatvyx.Widget();
    Panel5.Place(tx, 23, 17, 386, 248);
    Panel5.SetColor(clBlack);
    QWidget* p5 = Panel5.Widget();
    Label1.Place(p5, 12, 12, 52, 19);
    Label11.Place(p5, 12, 40, 52, 19);
    for (platform::Label* l : {&Label1, &Label11})
        l->SetFont(QStringLiteral("MS Serif"), 16, true);
    // The labels stand in this order from top to bottom, which is not the order of their numbers;
    // code that fills the rows has to follow it.
    platform::Label* dayLabels[] = {&Label2, &Label4, &Label6, &Label8, &Label9, &Label7, &Label10};
    // Seven rows 24 pixels apart run from 68 to 212, and the last ends at 228, inside the panel's
    // height of 248.
    int top = 68;
    for (platform::Label* l : dayLabels) {
        l->Place(p5, 12, top, 44, 16);
        top += 24;
    }
    for (platform::Label* l : {&Label1, &Label11, &Label2, &Label4, &Label6, &Label8, &Label9, &Label7, &Label10}) {
        l->SetFontColor(clYellow);
        l->SetCaption("Label1");
    }
    // Covers the panel from 36 to 240, so when shown it hides Label11 and the seven rows but
    // leaves Label1 above it readable.
    Memo1.Place(p5, 9, 36, 368, 204);
    Memo1.SetColor(clBlue);
    Memo1.SetFont(QStringLiteral("Fixedsys"), 13, true);
    Memo1.SetFontColor(clYellow);
    Memo1.Hide();
    BuildDateEntry(tx);
}

// Page "Tatvy" below the day view: the gauge, the date and summer-time fields,
// the place line and the month buttons.
void TForm2::BuildDateEntry(QWidget* tx)
{
    // Sits directly under Panel5, which ends at 17 + 248 = 265, and stays hidden until it is
    // needed.
    Gauge3.Place(tx, 22, 265, 385, 15);
    Gauge3.SetBarColor(clRed);
    Gauge3.Hide();
    Label5.Place(tx, 11, 285, 99, 16);
    Label5.SetCaption("&Aktuální datum:"_cp);
    Edit1.Place(tx, 114, 281, 47, 24);
    // Six characters are just enough for the longest day and month with their dots, such as
    // "31.12.".
    Edit1.SetMaxLength(6);
    Edit2.Place(tx, 170, 281, 63, 24);
    Edit2.SetMaxLength(4);
    CheckBox1.Place(tx, 243, 280, 86, 20);
    CheckBox1.SetCaption("&Letní čas"_cp);
    CheckBox2.Place(tx, 323, 280, 110, 20);
    CheckBox2.SetCaption("&Přestupný rok"_cp);
    Label13.Place(tx, 243, 309, 82, 16);
    Label13.SetCaption("L&etní čas od:"_cp);
    Edit3.Place(tx, 327, 305, 34, 21);
    Edit3.SetFont(QStringLiteral("MS Serif"), 11, true);
    Label14.Place(tx, 365, 307, 24, 16);
    Label14.SetCaption("D&o:");
    Edit4.Place(tx, 391, 305, 34, 21);
    Edit4.SetFont(QStringLiteral("MS Serif"), 11, true);
    // A label cannot take the focus itself, so its access key moves on to the field named here.
    Label5.SetFocusControl(&Edit1);
    Label13.SetFocusControl(&Edit3);
    Label14.SetFocusControl(&Edit4);
    for (platform::Edit* e : {&Edit1, &Edit2, &Edit3, &Edit4})
        EditColours(*e);
    // Only the base colour changes, which is the face of the small box; the caption keeps its own
    // colour.
    for (platform::CheckBox* c : {&CheckBox1, &CheckBox2}) {
        QPalette pal = c->Widget()->palette();
        pal.setColor(QPalette::Base, clWhite);
        c->Widget()->setPalette(pal);
    }

    PlaceButton.Place(tx, 8, 308, 232, 19);
    // Lies over the right end of PlaceButton: both end at 240, and this one begins at 164. That is
    // why it starts hidden, leaving the whole line to the place.
    ThisYearButton.Place(tx, 164, 308, 76, 19);
    for (platform::Button* b : {&PlaceButton, &ThisYearButton}) {
        b->SetFont(QStringLiteral("MS Serif"), 11, false);
        b->SetFontColor(clYellow);
        // The cast holds only as long as platform::Button wraps a QPushButton; setFlat is not
        // available on a plain QWidget.
        auto* button = static_cast<QPushButton*>(b->Widget());
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 0 2px;"));
    }
    ThisYearButton.Hide();

    // The captions go by index, so the array must run from the first month to the twelfth.
    const std::array<platform::Button*, 12> months = MonthButtons();
    const char* romans[] = {"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX.", "X.", "XI.", "XII."};
    for (int i = 0; i < 12; ++i) {
        // The column begins at 409, where Panel5 ends (23 + 386). Buttons 18 high at steps of 17
        // overlap by one pixel, so neighbours share a border line; the last one starts at 41 + 17
        // * 11 = 228.
        months[i]->Place(tx, 409, 41 + 17 * i, 27, 18);
        months[i]->SetCaption(romans[i]);
        months[i]->SetFont(QStringLiteral("MS Serif"), 8, true);
        BlackText(*months[i]);
    }
}

std::array<platform::Button*, 12> TForm2::MonthButtons()
{
    // The first month is Button4 and the second Button11, so a month cannot be worked out from a
    // button's number. The captions and the tab order both rely on this sequence.
    return {&Button4,  &Button11, &Button12, &Button13, &Button14, &Button15,
            &Button16, &Button17, &Button18, &Button19, &Button20, &Button21};
}

// Tab order: each page, then the window; what goes beyond the layout comes
// after the controls of its page.
void TForm2::SetTabOrder()
{
    // The order follows the buttons' numbers rather than their places: Stop comes before Pause
    // here, although Pause stands between Start and Stop on the screen.
    std::vector<QWidget*> dechOrder = {Button1.Widget(),         Button2.Widget(),
                                       Button3.Widget(),         Button5.Widget(),
                                       Button6.Widget(),         Button7.Widget(),
                                       Button8.Widget(),         Button9.Widget(),
                                       OwnRhythmButton.Widget(), OwnRhythmEditButton.Widget(),
                                       SoundCheckBox.Widget(),   LengthSpinBox.Widget(),
                                       VolumeSpinBox.Widget()};
    std::vector<QWidget*> tatvyOrder = {Edit1.Widget(), Edit2.Widget(), CheckBox1.Widget(), Memo1.Widget(),
                                        CheckBox2.Widget()};
    // The twelve month buttons come in between, from first to last, ahead of the summer-time
    // fields and the place line.
    for (platform::Button* b : MonthButtons())
        tatvyOrder.push_back(b->Widget());
    tatvyOrder.push_back(Edit3.Widget());
    tatvyOrder.push_back(Edit4.Widget());
    tatvyOrder.push_back(PlaceButton.Widget());
    tatvyOrder.push_back(ThisYearButton.Widget());
    // setTabOrder puts its second widget right after its first, so a chain has to be built pair by
    // pair from the front. Starting at 1 gives each widget its predecessor, and the two pages stay
    // separate chains.
    for (const std::vector<QWidget*>* order : {&dechOrder, &tatvyOrder})
        for (std::size_t i = 1; i < order->size(); ++i)
            QWidget::setTabOrder((*order)[i - 1], (*order)[i]);
    QWidget::setTabOrder(Notebook1.Widget(), Button10.Widget());
    QWidget::setTabOrder(Button10.Widget(), NowButton.Widget());
}

// Beyond the specified layout, in the free space of the "Dech" group box `dx`.
void TForm2::BuildCompanionLayout(QWidget* dx)
{
    // Beyond the layout, in the free space beside the clocks: the session
    // length and the cue switch on the left, the user's own rhythm on the right.
    LengthLabel.Place(dx, 12, 20, 96, 16);
    LengthLabel.SetCaption("Dé&lka cvičení:"_cp);
    LengthLabel.SetFocusControl(&LengthSpinBox);
    LengthSpinBox.Place(dx, 12, 38, 96, 24);
    // The lowest value, 0, is displayed as the minimum text below and stands for an exercise
    // without an end, so raising the minimum would take that choice away.
    LengthSpinBox.SetRange(0, 120);
    LengthSpinBox.SetSuffix(" min");
    LengthSpinBox.SetMinimumText("bez konce");
    LengthSpinBox.SetHint("Délka cvičení v minutách; poslední dech se vždy dokončí. Bez konce: až do zastavení"_cp);
    SpinColours(LengthSpinBox);
    SoundCheckBox.Place(dx, 12, 74, 96, 20);
    SoundCheckBox.SetCaption("&Zvuk");
    SoundCheckBox.SetHint("Zvukové pokyny na začátku nádechu, zádrže a výdechu a zvonek na konci cvičení"_cp);
    {
        QPalette pal = SoundCheckBox.Widget()->palette();
        pal.setColor(QPalette::Base, clWhite);
        SoundCheckBox.Widget()->setPalette(pal);
    }
    // Sound is on from the start. BindEvents has not run yet, so SoundCheckBoxClick is not called
    // for this; the same goes for the volume of 100 set further down.
    SoundCheckBox.SetChecked(true);
    OwnRhythmLabel.Place(dx, 316, 20, 104, 16);
    OwnRhythmLabel.SetCaption("Vlastní cvik:"_cp);
    // The two buttons with the 2 pixels between them fill the same 104 pixels as the label above:
    // 78 + 2 + 24.
    OwnRhythmButton.Place(dx, 316, 38, 78, 25);
    OwnRhythmEditButton.Place(dx, 396, 38, 24, 25);
    OwnRhythmEditButton.SetCaption("…"_cp);
    OwnRhythmEditButton.SetHint("Nastavení vlastního cviku"_cp);
    BlackText(OwnRhythmButton);
    BlackText(OwnRhythmEditButton);
    // Called only after both buttons are placed and coloured; the rhythm button has been given no
    // caption up to this point.
    ShowOwnRhythm();
    // Under the own rhythm: the cues' volume.
    VolumeLabel.Place(dx, 316, 68, 104, 16);
    VolumeLabel.SetCaption("&Hlasitost:");
    VolumeLabel.SetFocusControl(&VolumeSpinBox);
    VolumeSpinBox.Place(dx, 316, 86, 104, 24);
    VolumeSpinBox.SetRange(0, 100);
    VolumeSpinBox.SetSuffix(" %");
    VolumeSpinBox.SetValue(100);
    VolumeSpinBox.SetHint("Hlasitost zvukových pokynů a zvonku v procentech"_cp);
    SpinColours(VolumeSpinBox);
    VolumeSpinBox.Widget()->setAccessibleName(QStringLiteral("Hlasitost"));
    // In the free space between the rhythm buttons and Start, under their
    // panel's left edge: what the session that ran to its end took, until
    // the next Start.
    SummaryLabel.Place(dx, 24, 262, 377, 20);
    SummaryLabel.SetFont(QStringLiteral("MS Serif"), 12, true);
    SummaryLabel.SetFontColor(clYellow);
    SummaryLabel.SetHint("Souhrn posledního dokončeného cvičení"_cp);
    SummaryLabel.Widget()->setAccessibleName(QStringLiteral("Souhrn cvičení"));
}

void TForm2::BindEvents()
{
    // Stores a callback that calls the given member with the control's widget as sender. The key
    // goes through by reference, so a change the handler makes to it reaches the caller.
    auto keyDown = [this](void (TForm2::*handler)(QObject*, std::uint16_t&, ShiftState), platform::Control& c) {
        QObject* sender = c.Widget();
        c.OnKeyDown = [this, handler, sender](std::uint16_t& key, ShiftState shift) {
            (this->*handler)(sender, key, shift);
        };
    };
    // Returns the callback instead of storing it, so one helper serves clicks, double clicks and
    // changes, and the result can be wrapped as it is for Edit2.
    auto notify = [this](void (TForm2::*handler)(QObject*), platform::Control& c) {
        QObject* sender = c.Widget();
        return [this, handler, sender] { (this->*handler)(sender); };
    };

    for (platform::Button* b :
         {&Button1, &Button2, &Button3, &Button5, &Button6, &Button7, &Button8, &Button9, &Button10})
        keyDown(&TForm2::Button10KeyDown, *b);
    Button10.OnClick = notify(&TForm2::Button10Click, Button10);
    NowButton.OnClick = notify(&TForm2::NowButtonClick, NowButton);
    TabSet1.OnClick = notify(&TForm2::TabSet1Click, TabSet1);

    Button1.OnClick = notify(&TForm2::Button1Click, Button1);
    Button2.OnClick = notify(&TForm2::Button2Click, Button2);
    Button3.OnClick = notify(&TForm2::Button3Click, Button3);
    Button5.OnClick = notify(&TForm2::Button5Click, Button5);
    Button6.OnClick = notify(&TForm2::Button6Click, Button6);
    Button7.OnClick = notify(&TForm2::Button7Click, Button7);
    Button8.OnClick = notify(&TForm2::Button8Click, Button8);
    Button9.OnClick = notify(&TForm2::Button9Click, Button9);
    // The list's type is spelled out because these controls are of different classes, and a plain
    // braced list of unlike pointers has no common type to deduce.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&OwnRhythmEditButton, &SoundCheckBox,
                                                                          &LengthSpinBox, &VolumeSpinBox})
        keyDown(&TForm2::Button10KeyDown, *c);
    OwnRhythmButton.OnClick = notify(&TForm2::OwnRhythmClick, OwnRhythmButton);
    OwnRhythmButton.OnRightClick = notify(&TForm2::OwnRhythmEdit, OwnRhythmButton);
    // The sender is OwnRhythmButton on purpose, not the small button that was clicked: the right
    // click and Shift+Enter pass the same one, so OwnRhythmEdit sees no difference between the
    // three ways.
    OwnRhythmEditButton.OnClick = notify(&TForm2::OwnRhythmEdit, OwnRhythmButton);
    {
        QObject* sender = OwnRhythmButton.Widget();
        OwnRhythmButton.OnKeyDown = [this, sender](std::uint16_t& key, ShiftState shift) {
            // The comparison is exact: Enter with Shift alone opens the editing, while Enter with
            // Ctrl and Shift, or any other key, goes to the handler the other buttons use.
            if (key == platform::VK_RETURN && shift == platform::ssShift)
                OwnRhythmEdit(sender);
            else
                Button10KeyDown(sender, key, shift);
        };
    }
    SoundCheckBox.OnClick = notify(&TForm2::SoundCheckBoxClick, SoundCheckBox);
    LengthSpinBox.OnChange = notify(&TForm2::LengthSpinBoxChange, LengthSpinBox);
    VolumeSpinBox.OnChange = notify(&TForm2::VolumeSpinBoxChange, VolumeSpinBox);

    Edit1.OnChange = notify(&TForm2::Edit1Change, Edit1);
    // Edit2 also gives the summer-time fields the hints of its year.
    Edit2.OnChange = [this, edited = notify(&TForm2::Edit1Change, Edit2)] {
        edited();
        ShowSummerHints(*this);
    };
    // The wrapper above runs only on a change, so the hints for the starting year are asked for
    // once here.
    ShowSummerHints(*this);
    ShowHintsOnFocus(*this);
    // These four share one key handler, which can tell them apart by the sender; the summer-time
    // fields Edit3 and Edit4 are not among them.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&Edit1, &Edit2, &CheckBox1, &CheckBox2})
        keyDown(&TForm2::Edit1KeyDown, *c);
    CheckBox1.OnClick = notify(&TForm2::CheckBox1Click, CheckBox1);
    CheckBox2.OnClick = notify(&TForm2::CheckBox2Click, CheckBox2);
    Tatvyx.OnDblClick = notify(&TForm2::TatvyxDblClick, Tatvyx);
    Panel5.OnDblClick = notify(&TForm2::Panel5DblClick, Panel5);

    // This handler is called Button4xClick, unlike the rest, whose names match their buttons.
    Button4.OnClick = notify(&TForm2::Button4xClick, Button4);
    Button11.OnClick = notify(&TForm2::Button11Click, Button11);
    Button12.OnClick = notify(&TForm2::Button12Click, Button12);
    Button13.OnClick = notify(&TForm2::Button13Click, Button13);
    Button14.OnClick = notify(&TForm2::Button14Click, Button14);
    Button15.OnClick = notify(&TForm2::Button15Click, Button15);
    Button16.OnClick = notify(&TForm2::Button16Click, Button16);
    Button17.OnClick = notify(&TForm2::Button17Click, Button17);
    Button18.OnClick = notify(&TForm2::Button18Click, Button18);
    Button19.OnClick = notify(&TForm2::Button19Click, Button19);
    Button20.OnClick = notify(&TForm2::Button20Click, Button20);
    Button21.OnClick = notify(&TForm2::Button21Click, Button21);
    PlaceButton.OnClick = notify(&TForm2::PlaceButtonClick, PlaceButton);
    ThisYearButton.OnClick = notify(&TForm2::ThisYearButtonClick, ThisYearButton);
    // Passing the form as context lets Qt drop the connection when the form is destroyed, so a
    // later change of place cannot call into a dead object.
    QObject::connect(&PlaceEvents::Instance(), &PlaceEvents::placeChanged, this,
                     [this] { platform::RunGuarded([this] { PlaceChanged(); }); });
    // The signal reports only later changes, so the present place is shown once by hand.
    ShowPlace();
}
