// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hears the desktop notification service's ActionInvoked (a notice's button
// or a click on it) for the notices of the program (app/now/NowSeams.cpp).

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace app {

class NoticeActionListener : public QObject {
    Q_OBJECT

public:
    // Called with the notice's id and the action's key.
    std::function<void(uint id, const QString& key)> onInvoked;

public slots:
    void Invoked(uint id, const QString& key)
    {
        if (onInvoked)
            onInvoked(id, key);
    }
};

}  // namespace app
