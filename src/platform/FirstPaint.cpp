// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// Watches the window's paint events; at the first, after the painting and
// the flush that follow it in the same pass, the window is closed.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint && window_.isVisible()) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

}  // namespace

void CloseAfterFirstPaint(QWidget& window) { new FirstPaintWatch(window); }

}  // namespace platform
