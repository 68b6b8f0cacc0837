// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/DesktopNotices.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

#include "app/now/NoticeActions.h"

namespace app {

// The service's ActionInvoked runs the action of the last notice.
struct DesktopNotices::State {
    NoticeActionListener listener;
    // The id the service gave the last notice; 0, which Notify takes as replacing nothing, until
    // one has been sent.
    uint last = 0;
    std::function<void()> onAction;  // of the last notice
    // Stays false when connecting fails, so the next notice with an action tries again.
    bool listening = false;
};

DesktopNotices::DesktopNotices() : state_(std::make_unique<State>())
{
    state_->listener.onInvoked = [state = state_.get()](uint id, const QString&) {
        // The service's signal may concern another program's notice, hence the id check. The
        // action is taken out before it runs, so it runs once at most and may itself send a notice
        // whose new action is kept.
        if (id == state->last && state->onAction)
            std::exchange(state->onAction, nullptr)();
    };
}

// Defaulted here, where State is complete, as unique_ptr needs to delete it.
DesktopNotices::~DesktopNotices() = default;

bool DesktopNotices::Send(const QString& title, const QString& text) { return Send(title, text, {}, {}); }

// Sends the notice to org.freedesktop.Notifications; false when the session
// has no such service.
bool DesktopNotices::Send(const QString& title, const QString& text, const QString& action,
                          const std::function<void()>& onAction)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return false;
    QDBusInterface service(QStringLiteral("org.freedesktop.Notifications"),
                           QStringLiteral("/org/freedesktop/Notifications"),
                           QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
    if (!service.isValid())
        return false;
    // Pairs of key and label: "default" is the click on the notice itself, "start" the button.
    const QStringList actions =
        onAction ? QStringList{QStringLiteral("default"), action, QStringLiteral("start"), action} : QStringList();
    // Waits for the reply. If the first notice gets id 7, the second passes 7 and takes its place;
    // 10000 is the timeout in milliseconds.
    const QDBusReply<uint> reply = service.call(QStringLiteral("Notify"), QStringLiteral("Ombrava"), state_->last,
                                                QStringLiteral("ombrava"), title, text, actions, QVariantMap(), 10000);
    if (!reply.isValid())
        return false;
    state_->last = reply.value();
    // An empty action also replaces the old one, so a plain notice leaves nothing to run.
    state_->onAction = onAction;
    if (state_->onAction && !state_->listening)
        state_->listening = QDBusConnection::sessionBus().connect(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"), &state_->listener,
            SLOT(Invoked(uint, QString)));
    return true;
}

}  // namespace app
