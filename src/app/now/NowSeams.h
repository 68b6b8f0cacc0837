// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The outside effects of the Nyní window: the tray icon, the desktop notices
// and the place dialog it opens. Each a seam of its own (text/Seam.h): a null
// one until main's SystemSeams installs the real ones (QSystemTrayIcon;
// freedesktop notifications over D-Bus, else the tray's message;
// OpenPlaceDialog); tests install doubles through ScopedTray, ScopedNotices
// and ScopedPlaceOpener.

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

#include "text/Seam.h"

class QWidget;

namespace app {

// What the tray's menu offers.
enum class TrayCommand { ToggleNow, ShowMain, ChangePlace, Quit, ShowPractice };

class TraySeam {
public:
    virtual ~TraySeam() = default;
    // False where the desktop has no tray.
    virtual bool Available() = 0;
    // Shows the icon (or changes its picture and tooltip).
    virtual void Show(const QIcon& icon, const QString& toolTip) = 0;
    virtual void Hide() = 0;
    // The tray's own balloon message; `onClick` runs when it is clicked (the last message's only).
    virtual void Message(const QString& title, const QString& text) = 0;
    virtual void Message(const QString& title, const QString& text, const std::function<void()>& /*onClick*/)
    {
        Message(title, text);
    }
    // Clicks on the icon and choices from its menu.
    std::function<void(TrayCommand)> onCommand;
};

class NoticeSeam {
public:
    virtual ~NoticeSeam() = default;
    // Shows a desktop notice; false when none could be shown.
    virtual bool Notify(const QString& title, const QString& text) = 0;
    // The same with an action named `action` ("Začít dech") that runs
    // `onAction`: a button of the notice where the desktop offers them, else
    // a click on it. Where neither is known, a plain notice.
    virtual bool NotifyWithAction(const QString& title, const QString& text, const QString& /*action*/,
                                  const std::function<void()>& /*onAction*/)
    {
        return Notify(title, text);
    }
};

// Notices that go out by `send` (the desktop's notification service) and,
// when it cannot take them, as the tray's message.
class FallbackNotices : public NoticeSeam {
public:
    using Sender = std::function<bool(const QString& title, const QString& text)>;
    // A notice with an action: the action's name and what it runs (none: a plain notice).
    using ActionSender = std::function<bool(const QString& title, const QString& text, const QString& action,
                                            const std::function<void()>& onAction)>;
    FallbackNotices(Sender send, TraySeam& tray, ActionSender sendWithAction = {})
        : send_(std::move(send)), sendWithAction_(std::move(sendWithAction)), tray_(tray)
    {}
    bool Notify(const QString& title, const QString& text) override;
    bool NotifyWithAction(const QString& title, const QString& text, const QString& action,
                          const std::function<void()>& onAction) override;

private:
    Sender send_;
    ActionSender sendWithAction_;
    TraySeam& tray_;
};

// Opens the place dialog over a window (Nyní's "Změnit místo…", the tray's
// "Místo…").
class PlaceOpener {
public:
    virtual ~PlaceOpener() = default;
    virtual void Open(QWidget* parent) = 0;
};

// A place opener that calls `open`: main's (OpenPlaceDialog), a test's recorder.
class PlaceOpenedBy : public PlaceOpener {
public:
    using Opening = std::function<void(QWidget* parent)>;
    explicit PlaceOpenedBy(Opening open) : open_(std::move(open)) {}
    void Open(QWidget* parent) override { open_(parent); }

private:
    Opening open_;
};

// The slots of the seams in use. Until main installs the real ones: a tray
// that is not there (Nyní says so in one line on stderr), notices that are
// dropped (silent: a notice is a hint, none is a valid answer), and a place
// opener that writes one line on stderr and opens nothing (logging).
seam::Slot<TraySeam>& TraySlot();
seam::Slot<NoticeSeam>& NoticeSlot();
seam::Slot<PlaceOpener>& PlaceOpenerSlot();

// The real tray and notices; main's SystemSeams makes them once, after the
// application object, and installs them.
class RealNowSeams {
public:
    RealNowSeams();
    ~RealNowSeams();
    RealNowSeams(const RealNowSeams&) = delete;
    RealNowSeams& operator=(const RealNowSeams&) = delete;
    TraySeam& Tray() const;
    NoticeSeam& Notices() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Each installs its double (not owned) for the lifetime of the guard and
// puts back the one installed before. Guards nest; the inner one must end first.
class ScopedTray : public seam::Scoped<TraySeam> {
public:
    explicit ScopedTray(TraySeam& tray) : Scoped(TraySlot(), tray) {}
};
class ScopedNotices : public seam::Scoped<NoticeSeam> {
public:
    explicit ScopedNotices(NoticeSeam& notices) : Scoped(NoticeSlot(), notices) {}
};
// Installs a place opener that calls `open`.
class ScopedPlaceOpener : public seam::Holding<PlaceOpener, PlaceOpenedBy> {
public:
    explicit ScopedPlaceOpener(PlaceOpenedBy::Opening open) : Holding(PlaceOpenerSlot(), std::move(open)) {}
};

}  // namespace app
