// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowCompanion.h"

#include <QDebug>
#include <QEvent>
#include <QWidget>

#include <cmath>

#include "app/now/NowSeams.h"
#include "app/now/NowSource.h"
#include "app/now/NowTexts.h"
#include "app/place/PlaceDialog.h"
#include "app/views/Symbols.h"
#include "platform/CueOutput.h"
#include "platform/Place.h"
#include "platform/Settings.h"
#include "state/Deklar.h"
#include "text/Clock.h"

namespace app {

namespace {

namespace settings = platform::settings;

// Runs the loop that keeps the Nyní window, the tray icon and the notices in step with the clock.
// Update works out the answer, compares it with the one kept in `answer_`, sends a notice of what
// changed, fills the window and the tray, and then has Plan set the timer for the next Update.
// Start reads the choices from the settings, and ApplyChoices writes them back when the window
// changes them. The tray, the notices and the place dialog are reached through their slots at the
// time of use.
static_assert(settings::kNowNotices.fallback == static_cast<int>(NowWindow::Choices().notices) &&
              settings::kNowNotices.max == static_cast<int>(NoticeChoice::Both));
// The stored defaults and those of NowWindow::Choices are written in two places; a change to one
// alone stops the build here.
static_assert(settings::kNowSound.fallback == NowWindow::Choices().sound &&
              settings::kNowOpenAtStart.fallback == NowWindow::Choices().openAtStart &&
              settings::kNowTray.fallback == NowWindow::Choices().tray);

constexpr int MsPerMinute = 60000;
// A little past the minute, so the clock reads the new minute for sure.
constexpr int PastTheMinuteMs = 20;

// The notice's soft sound, the bell: into the exercise's stream while one
// runs (opening and closing would end the exercise's sound), else in a stream
// of its own that closes when the bell has rung.
void RingNoticeBell()
{
    platform::CueOutput& cues = platform::Cues();
    const DateStamp now = CurrentStamp();
    if (Running) {
        cues.Play(platform::Cue::Bell, now);
        return;
    }
    cues.Open(now);
    cues.Play(platform::Cue::Bell, now);
    cues.Close();
}

// The end of the hour is left out, so a new `hourEnd` for the same hour, as after a change of
// place, gives no notice.
bool SameHour(const NowAnswer& a, const NowAnswer& b)
{
    return a.planet == b.planet && a.night == b.night && a.hourNumber == b.hourNumber;
}

}  // namespace

NowCompanion::NowCompanion(QWidget* mainWindow) : mainWindow_(mainWindow)
{
    timer_.setSingleShot(true);
    // A coarse timer may be off by 5 percent, up to 3 seconds in a minute, and could fire before
    // the minute has turned.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Update(); });
    // Another place or almanac answers differently from this minute on.
    connect(&CurrentPlaceEvents(), &PlaceEvents::placeChanged, this, [this] {
        if (InUse())
            Update();
    });
    if (mainWindow_)
        mainWindow_->installEventFilter(this);
}

NowWindow& NowCompanion::Window()
{
    if (!window_) {
        window_ = std::make_unique<NowWindow>();
        // Done before the callbacks below are set, so this first filling cannot reach ApplyChoices
        // and write the settings.
        window_->SetChoices(choices_);
        window_->onChoices = [this](const NowWindow::Choices& choices) { ApplyChoices(choices); };
        // Hiding the window calls Plan rather than Update: the timer stops unless the tray or the
        // notices still need it.
        window_->onVisibility = [this](bool visible) {
            if (visible)
                Update();
            else
                Plan();
        };
        window_->onChangePlace = [this] { (*PlaceOpenerSlot()).Open(window_.get()); };
    }
    return *window_;
}

bool NowCompanion::WindowShown() const { return window_ && window_->isVisible(); }

NowCompanion::~NowCompanion()
{
    if (trayShown_) {
        TraySeam& tray = *TraySlot();
        tray.Hide();
        tray.onCommand = nullptr;
    }
}

void NowCompanion::Start()
{
    const platform::Settings& stored = platform::AppSettings();
    choices_.notices = static_cast<NoticeChoice>(stored.Get(settings::kNowNotices));
    choices_.sound = stored.Get(settings::kNowSound);
    choices_.openAtStart = stored.Get(settings::kNowOpenAtStart);
    choices_.tray = stored.Get(settings::kNowTray);
    if (window_)
        window_->SetChoices(choices_);
    // Has to come before InUse below, which looks at `trayShown_`. With openAtStart the first
    // Update comes from the window's onVisibility.
    ShowTray();
    // The window is made when it first opens; the answer is worked out
    // when something shows it.
    if (choices_.openAtStart)
        ShowWindow();
    else if (InUse())
        Update();
}

// Only settles whether the tray is in use and who hears its commands; the icon itself appears at
// the next Update, which calls Show when `trayShown_` is set.
void NowCompanion::ShowTray()
{
    TraySeam& tray = *TraySlot();
    if (!choices_.tray) {
        if (trayShown_)
            tray.Hide();
        trayShown_ = false;
        return;
    }
    if (!tray.Available()) {
        if (!trayReported_)
            qWarning("%s", "Ombrava: není oblast oznámení, ikona Nyní se nezobrazí.");
        trayReported_ = true;
        trayShown_ = false;
        return;
    }
    tray.onCommand = [this](TrayCommand command) {
        if (command == TrayCommand::ToggleNow) {
            ToggleWindow();
        } else if (command == TrayCommand::ShowMain && mainWindow_) {
            mainWindow_->showNormal();
            mainWindow_->raise();
            mainWindow_->activateWindow();
        } else if (command == TrayCommand::ChangePlace) {
            (*PlaceOpenerSlot()).Open(WindowShown() ? window_.get() : mainWindow_);
        } else if (command == TrayCommand::Quit && mainWindow_) {
            mainWindow_->close();
        } else if (command == TrayCommand::ShowPractice) {
            openPractice();
        }
    };
    trayShown_ = true;
}

namespace {

QString TooltipLine(const QString& more) { return more.isEmpty() ? more : QLatin1Char('\n') + more; }

}  // namespace

void NowCompanion::ToggleWindow()
{
    if (WindowShown())
        window_->hide();
    else
        ShowWindow();
}

void NowCompanion::ShowWindow()
{
    NowWindow& window = Window();
    window.show();
    window.raise();
    window.activateWindow();
}

bool NowCompanion::InUse() const { return WindowShown() || trayShown_ || choices_.notices != NoticeChoice::Off; }

void NowCompanion::Update()
{
    const NowAnswer answer = AnswerAtStamp(CurrentStamp());
    // Both answers have to be good ones, so neither the first answer nor the first after a failure
    // gives a notice. `answer_` is replaced only afterwards, because Notice needs the old one.
    if (answer_ && answer_->failure.empty() && answer.failure.empty())
        Notice(*answer_, answer);
    answer_ = answer;
    if (WindowShown())
        window_->ShowAnswer(answer, platform::PlaceCaption(platform::RememberedPlace()));
    if (trayShown_)
        (*TraySlot())
            .Show(TattvaIcon(answer.failure.empty() ? answer.tattva : Tattva::Akasa),
                  TrayToolTip(answer) + TooltipLine(toolTipMore()));
    Plan();
}

int NowCompanion::MsUntilNextUpdate() const
{
    if (!InUse())
        return -1;
    // A DateStamp counts days, so its fraction is the time of day. At 10:15:42.5 this gives
    // 36942500 ms, which is 42500 ms into the minute, and the result is 60000 - 42500 + 20 =
    // 17520. Rounding keeps a whole minute, inexact as a fraction, from coming out one millisecond
    // short and giving a wait of 21 ms.
    const double msOfDay = std::fmod(CurrentStamp(), 1.0) * 86400000.0;
    const int intoMinute = static_cast<int>(std::llround(msOfDay)) % MsPerMinute;
    return MsPerMinute - intoMinute + PastTheMinuteMs;
}

// Starting a running timer restarts it, so repeated calls still leave a single update due.
void NowCompanion::Plan()
{
    const int ms = MsUntilNextUpdate();
    if (ms < 0)
        timer_.stop();
    else
        timer_.start(ms);
}

void NowCompanion::Notice(const NowAnswer& before, const NowAnswer& now)
{
    const bool tattva = before.tattva != now.tattva &&
                        (choices_.notices == NoticeChoice::Tattva || choices_.notices == NoticeChoice::Both);
    const bool hour =
        !SameHour(before, now) && (choices_.notices == NoticeChoice::Hour || choices_.notices == NoticeChoice::Both);
    if (!tattva && !hour)
        return;
    QStringList lines;
    if (tattva)
        lines << QStringLiteral("Tatva %1 do %2").arg(TattvaText(now.tattva), QString::fromStdString(now.tattvaEnd));
    if (hour)
        lines << QStringLiteral("%1, %2 do %3")
                     .arg(PlanetText(now.planet), rows::HourKindText(now.night, now.hourNumber),
                          QString::fromStdString(now.hourEnd));
    // When the tattva and the hour change in the same minute and both are chosen, one notice
    // carries two lines and its title names the tattva.
    const QString title = tattva ? QStringLiteral("Nyní: %1").arg(TattvaText(now.tattva))
                                 : QStringLiteral("Nyní: %1").arg(PlanetText(now.planet));
    (*NoticeSlot()).Notify(title, lines.join(QLatin1Char('\n')));
    if (choices_.sound)
        RingNoticeBell();
}

void NowCompanion::ApplyChoices(const NowWindow::Choices& choices)
{
    platform::Settings& stored = platform::AppSettings();
    stored.Set(settings::kNowNotices, static_cast<int>(choices.notices));
    stored.Set(settings::kNowSound, choices.sound);
    stored.Set(settings::kNowOpenAtStart, choices.openAtStart);
    stored.Set(settings::kNowTray, choices.tray);
    // Compared before `choices_` is overwritten. ShowTray then reads the new value, so the
    // assignment has to stand between the two, and Update draws the icon.
    const bool trayChanged = choices.tray != choices_.tray;
    choices_ = choices;
    if (trayChanged) {
        ShowTray();
        Update();
    }
    // Needed without a tray change too: turning the notices on or off can change what InUse
    // returns.
    Plan();
}

bool NowCompanion::eventFilter(QObject* watched, QEvent* event)
{
    // Nyní does not keep the program running once its window is closed.
    if (watched == mainWindow_ && event->type() == QEvent::Close && window_)
        window_->close();
    // The base filter returns false, so the main window still gets its close event.
    return QObject::eventFilter(watched, event);
}

}  // namespace app
