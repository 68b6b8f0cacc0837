// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/NowSeams.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <cstdio>
#include <memory>

namespace app {

namespace {

// The tray icon through QSystemTrayIcon, made when first shown.
class QtTray : public TraySeam {
public:
    // Asked afresh at each call, since a desktop's tray can come or go while the program runs.
    bool Available() override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // Creates the icon and its menu at the first call; later calls only update the picture and tip
    // of the same icon, so the menu is connected once.
    void Show(const QIcon& icon, const QString& toolTip) override
    {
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
    // Without an icon, or with a hidden one, the message is dropped without a word to the caller.
    void Message(const QString& title, const QString& text) override
    {
        if (icon_ && icon_->isVisible())
            icon_->showMessage(title, text, QSystemTrayIcon::Information);
    }

private:
    void Make()
    {
        icon_ = std::make_unique<QSystemTrayIcon>();
        menu_ = std::make_unique<QMenu>();
        // Turns a command into a slot. It looks at onCommand when the entry is chosen, not when
        // the menu is made, so a handler set or replaced after Make() still counts, and an empty
        // one does nothing.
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
        // Only a plain click toggles the window. Other reasons, such as the request for the
        // context menu, are passed over, or opening the menu would toggle it too.
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [toggle = command(TrayCommand::ToggleNow)](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger)
                                 toggle();
                         });
    }
    // setContextMenu does not take ownership, so the menu is kept here. Declared before the icon,
    // it is destroyed after it, and the icon never points to a deleted menu.
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

// Sends a notice to org.freedesktop.Notifications; false when the session
// has no such service. Each replaces the program's previous notice.
class DBusNotices {
public:
    bool Send(const QString& title, const QString& text)
    {
        if (!QDBusConnection::sessionBus().isConnected())
            return false;
        QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"),
                               QStringLiteral("/org/freedesktop/Notifications"),
                               QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
        if (!service.isValid())
            return false;
        // The call waits for the reply, which carries the notice's id. last_ goes out as the id to
        // replace: 0 at first, meaning a new notice; if the service answers 7, the next call sends
        // 7 and takes that notice's place. The final 10000 is the display time in milliseconds.
        const QDBusReply<uint> reply =
            service.call(QStringLiteral("Notify"), QStringLiteral("Ombrava"), last_, QStringLiteral("ombrava"), title,
                         text, QStringList(), QVariantMap(), 10000);
        if (!reply.isValid())
            return false;
        last_ = reply.value();
        return true;
    }

private:
    uint last_ = 0;
};

}  // namespace

bool FallbackNotices::Notify(const QString& title, const QString& text)
{
    // The tray is tried only when there is no sender or the sender reports failure, so a notice
    // does not appear twice.
    if (send_ && send_(title, text))
        return true;
    if (!tray_.Available())
        return false;
    tray_.Message(title, text);
    return true;
}

// The order of members matters: notices is given tray and a lambda that uses dbus, so both must be
// built before it and destroyed after it. The lambda holds this, so a Parts must stay at its
// address, which the heap allocation provides.
struct RealNowSeams::Parts {
    QtTray tray;
    DBusNotices dbus;
    FallbackNotices notices{[this](const QString& title, const QString& text) { return dbus.Send(title, text); }, tray};
};

RealNowSeams::RealNowSeams() : parts_(std::make_unique<Parts>()) {}

RealNowSeams::~RealNowSeams() = default;

// The pointers lead into parts_ and are valid only while this object lives.
NowSeams RealNowSeams::Seams() const { return {&parts_->tray, &parts_->notices}; }

// One instance for the whole program, made at the first call. Callers get a reference, so what one
// of them assigns is what the later ones see.
NowSeams& CurrentNowSeams()
{
    static NowSeams installed;
    return installed;
}

}  // namespace app
