// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The outside effects of the Nyní window: the tray icon and the desktop
// notices. The program uses the real ones (QSystemTrayIcon; freedesktop
// notifications over D-Bus, else the tray's message); tests install doubles
// through ScopedNowSeams.

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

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

struct NowSeams {
    TraySeam* tray = nullptr;       // not owned
    NoticeSeam* notices = nullptr;  // not owned
};

// The installed seams; none (no tray, notices dropped) until main installs
// the real ones.
NowSeams& CurrentNowSeams();

// The real tray and notices; main makes them once, after the application
// object, and installs them with ScopedNowSeams.
class RealNowSeams {
public:
    RealNowSeams();
    ~RealNowSeams();
    RealNowSeams(const RealNowSeams&) = delete;
    RealNowSeams& operator=(const RealNowSeams&) = delete;
    NowSeams Seams() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Installs `seams` for the lifetime of the object and puts back the ones
// installed before.
class ScopedNowSeams {
public:
    explicit ScopedNowSeams(NowSeams seams) : saved_(CurrentNowSeams()) { CurrentNowSeams() = seams; }
    ~ScopedNowSeams() { CurrentNowSeams() = saved_; }
    ScopedNowSeams(const ScopedNowSeams&) = delete;
    ScopedNowSeams& operator=(const ScopedNowSeams&) = delete;

private:
    NowSeams saved_;
};

}  // namespace app
