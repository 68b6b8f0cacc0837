// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowSeams.h"

#include "app/now/DesktopNotices.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>
#include <memory>
#include <utility>

namespace app {

namespace {

// The tray icon through QSystemTrayIcon, made when first shown.
class QtTray : public TraySeam {
public:
    // Provides what stands behind the tray, notice and place dialog seams: real ones built on
    // QSystemTrayIcon and DesktopNotices, and empty ones that the slots start with. A notice goes
    // first to the desktop's service and, if that returns false, to the tray's message. Menu
    // choices and clicks on the icon travel the other way, through onCommand to NowCompanion.
    // RealNowSeams owns the real tray and notices and has to outlive their use.
    bool Available() override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void Show(const QIcon& icon, const QString& toolTip) override
    {
        // Until the first Show there is neither icon nor menu, so Hide and Message do nothing
        // before it.
        if (!icon_)
            Make();
        icon_->setIcon(icon);
        icon_->setToolTip(toolTip);
        icon_->show();
    }
    void Hide() override
    {
        if (icon_)
            icon_->hide();
    }
    void Message(const QString& title, const QString& text) override { Message(title, text, {}); }
    void Message(const QString& title, const QString& text, const std::function<void()>& onClick) override
    {
        if (!icon_ || !icon_->isVisible())
            return;
        // A plain message passes an empty function, which drops the action of the message before
        // it.
        onClick_ = onClick;
        icon_->showMessage(title, text, QSystemTrayIcon::Information);
    }

private:
    void Make()
    {
        icon_ = std::make_unique<QSystemTrayIcon>();
        menu_ = std::make_unique<QMenu>();
        // Builds one handler per command. The handler reads onCommand at the moment of the click,
        // so NowCompanion may set or replace it after the menu is made.
        const auto command = [this](TrayCommand c) {
            return [this, c] {
                if (onCommand)
                    onCommand(c);
            };
        };
        QObject::connect(menu_->addAction(QStringLiteral("&Nyní")), &QAction::triggered,
                         command(TrayCommand::ToggleNow));
        QObject::connect(menu_->addAction(QStringLiteral("&Ombrava")), &QAction::triggered,
                         command(TrayCommand::ShowMain));
        QObject::connect(menu_->addAction(QStringLiteral("&Místo…")), &QAction::triggered,
                         command(TrayCommand::ChangePlace));
        QObject::connect(menu_->addAction(QStringLiteral("&Praxe")), &QAction::triggered,
                         command(TrayCommand::ShowPractice));
        menu_->addSeparator();
        QObject::connect(menu_->addAction(QStringLiteral("&Konec")), &QAction::triggered, command(TrayCommand::Quit));
        icon_->setContextMenu(menu_.get());
        QObject::connect(icon_.get(), &QSystemTrayIcon::messageClicked, [this] {
            // The action is taken out before it runs, so a second click does nothing and the
            // action may itself send a new message.
            if (onClick_)
                std::exchange(onClick_, nullptr)();
        });
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [toggle = command(TrayCommand::ToggleNow)](QSystemTrayIcon::ActivationReason reason) {
                             // Other reasons, such as the request for the context menu, must not
                             // toggle the window.
                             if (reason == QSystemTrayIcon::Trigger)
                                 toggle();
                         });
    }
    // Declared before `icon_` so that it is destroyed after it: setContextMenu does not take
    // ownership of the menu.
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<void()> onClick_;  // of the last message
};

// Where no tray is.
class NoTray : public TraySeam {
public:
    bool Available() override { return false; }
    void Show(const QIcon&, const QString&) override {}
    void Hide() override {}
    void Message(const QString&, const QString&) override {}
};

class NoNotices : public NoticeSeam {
public:
    bool Notify(const QString&, const QString&) override { return false; }
};

class NoPlaceOpener : public PlaceOpener {
public:
    void Open(QWidget*) override { std::fputs("Ombrava: no place dialog installed\n", stderr); }
};

TraySeam& AbsentTray()
{
    static NoTray none;
    return none;
}

NoticeSeam& DroppedNotices()
{
    static NoNotices none;
    return none;
}

PlaceOpener& LoggingPlaceOpener()
{
    static NoPlaceOpener none;
    return none;
}

}  // namespace

bool FallbackNotices::Notify(const QString& title, const QString& text)
{
    if (send_ && send_(title, text))
        return true;
    if (!tray_.Available())
        return false;
    tray_.Message(title, text);
    return true;
}

bool FallbackNotices::NotifyWithAction(const QString& title, const QString& text, const QString& action,
                                       const std::function<void()>& onAction)
{
    // An action sender, when set, decides alone: if it fails, the plain sender is not tried and
    // the tray takes the notice with `onAction` on its click. Without one, a plain notice that
    // `send_` accepts counts as sent and the action is dropped.
    if (sendWithAction_ ? sendWithAction_(title, text, action, onAction) : (send_ && send_(title, text)))
        return true;
    if (!tray_.Available())
        return false;
    tray_.Message(title, text, onAction);
    return true;
}

// Order and address matter: `notices` refers to `tray`, and its functions reach `desktop` through
// `this`. It therefore comes last, is destroyed first, and the struct has to stay where it was
// made.
struct RealNowSeams::Parts {
    QtTray tray;
    DesktopNotices desktop;
    FallbackNotices notices{
        [this](const QString& title, const QString& text) { return desktop.Send(title, text); }, tray,
        [this](const QString& title, const QString& text, const QString& action,
               const std::function<void()>& onAction) { return desktop.Send(title, text, action, onAction); }};
};

RealNowSeams::RealNowSeams() : parts_(std::make_unique<Parts>()) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
RealNowSeams::~RealNowSeams() = default;

TraySeam& RealNowSeams::Tray() const { return parts_->tray; }

NoticeSeam& RealNowSeams::Notices() const { return parts_->notices; }

// A tray installed after ShowTray has run lacks the onCommand set there, so the real one belongs
// in the slot before NowCompanion::Start.
seam::Slot<TraySeam>& TraySlot()
{
    static seam::Slot<TraySeam> slot(&AbsentTray);
    return slot;
}

seam::Slot<NoticeSeam>& NoticeSlot()
{
    static seam::Slot<NoticeSeam> slot(&DroppedNotices);
    return slot;
}

seam::Slot<PlaceOpener>& PlaceOpenerSlot()
{
    static seam::Slot<PlaceOpener> slot(&LoggingPlaceOpener);
    return slot;
}

}  // namespace app
