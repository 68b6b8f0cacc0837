// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

#include "platform/BundledFonts.h"
#include "platform/QtText.h"
#include "platform/Controls.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Services.h"
#include "text/TextFile.h"

namespace platform {

namespace {

// Calls the idle handler from a single-shot timer, set after every call to
// the time the handler says nothing can change (the pacing's steady pace,
// 10 ms, when it does not say), and to zero after a user action: the
// displays look the same as with a busy loop, and the process stays near
// 0 % CPU.
class IdlePacer : public QObject {
public:
    IdlePacer()
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }

    void install(IdleHandler handler, IdleWait wait)
    {
        handler_ = std::move(handler);
        wait_ = std::move(wait);
        done_ = false;
        // The pace is read at each install, so a test that ticks by hand
        // installs its pacing before the handler.
        steadyMs_ = (*IdlePacingSlot()).intervalMs;
        if (handler_ && paced())
            timer_.start(0);
        else
            timer_.stop();
    }

    void tick()
    {
        if (!handler_ || suspended_ > 0)
            return;  // the error box wakes the pacer when it closes
        bool done = false;
        handler_(done);
        done_ = done;
        // Done: nothing more to do until something else happens; the window
        // is closing anyway when the handler says so.
        if (done || !paced()) {
            timer_.stop();
            return;
        }
        const int wait = wait_ ? wait_() : steadyMs_;
        timer_.start(std::clamp(wait < 0 ? steadyMs_ : wait, 0, kLongestMs));
    }

    void wake()
    {
        if (handler_ && !done_ && paced())
            timer_.start(0);
    }

    // False when the pacing says the handler is only called by hand (tests).
    bool paced() const { return steadyMs_ > 0; }

    int dueIn() const
    {
        if (!handler_ || done_ || suspended_ > 0 || !timer_.isActive())
            return -1;
        return std::max(0, timer_.remainingTime());
    }

    bool installed() const { return static_cast<bool>(handler_); }
    bool done() const { return done_; }
    int suspended_ = 0;

private:
    int steadyMs_ = 10;
    // A safety net: whatever the handler says, it is asked again within this.
    static constexpr int kLongestMs = 60'000;
    QTimer timer_;
    IdleHandler handler_;
    IdleWait wait_;
    bool done_ = false;
};

IdlePacer& Pacer()
{
    static IdlePacer* pacer = new IdlePacer;  // lives as long as the application
    return *pacer;
}

IdlePacing& FirstPacing()
{
    static IdlePacing pacing;
    return pacing;
}

}  // namespace

void SetIdleHandler(IdleHandler handler, IdleWait wait) { Pacer().install(std::move(handler), std::move(wait)); }
void WakeIdle() { Pacer().wake(); }

void CatchUpIdle()
{
    if (Pacer().installed() && !Pacer().done() && Pacer().paced())
        Pacer().tick();
}
int IdleDueIn() { return Pacer().dueIn(); }
bool HasIdleHandler() { return Pacer().installed(); }
void RunIdleOnce() { Pacer().tick(); }
bool IdleDone() { return Pacer().done(); }

seam::Slot<IdlePacing>& IdlePacingSlot()
{
    static seam::Slot<IdlePacing> slot(&FirstPacing);
    return slot;
}

void MessageBoxes::ShowMessage(const std::string& text)
{
    // The window behind the box shows what the handler has set so far.
    DeferredDisplay::ShowNow();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ombrava"), QStringFromCp1250(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();  // the idle ticks go on inside this modal loop
}

void MessageBoxes::ShowError(const std::string& text)
{
    DeferredDisplay::ShowNow();
    // The idle handler stands still while the error box is open.
    ++Pacer().suspended_;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrava"), QStringFromCp1250(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    --Pacer().suspended_;
    Pacer().wake();
}

void RegisterFontSubstitutes()
{
    RegisterBundledFonts();
    QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"), {QStringLiteral("Px IBM VGA8"), QStringLiteral("Terminus"),
                                                            QStringLiteral("DejaVu Sans Mono")});
}

}  // namespace platform
