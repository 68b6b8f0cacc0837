// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Placement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {
namespace {

const char* const kPlacementName = "ombrava-placement";
const char* const kScrollName = "ombrava-scrolling-content";
const char* const kFramedProperty = "ombravaPlacedWithFrame";

QMargins FrameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

bool Placed(const QWidget* widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

// The window's content moves into a scroll area that fills it: its layout,
// if it has one, and its other child widgets, each where it was.
void ScrollContent(QWidget* window)
{
    auto* area = new QScrollArea(window);
    area->setObjectName(QLatin1String(kScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(window->layout() != nullptr);
    area->setBackgroundRole(window->backgroundRole());
    auto* content = new QWidget(area);
    content->setPalette(window->palette());
    content->setAutoFillBackground(window->autoFillBackground());
    const QSize size = window->size();
    QList<QWidget*> children;
    for (QObject* child : window->children())
        if (child->isWidgetType() && child != area && !static_cast<QWidget*>(child)->isWindow())
            children << static_cast<QWidget*>(child);
    if (QLayout* layout = window->layout())
        content->setLayout(layout);  // takes the layout over, with its widgets
    else
        content->setFixedSize(size);
    for (QWidget* child : children) {
        if (child->parentWidget() == content)
            continue;
        const bool shown = !child->isHidden();
        const QRect place = child->geometry();
        child->setParent(content);
        child->setGeometry(place);
        child->setVisible(shown);
    }
    area->setWidget(content);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    area->show();
}

class Placement : public QObject {
public:
    explicit Placement(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kPlacementName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (Placed(widget))
                FitOnScreen(widget);
        } else if (event->type() == QEvent::Expose) {
            // Once the frame is known (the window manager gives it when the
            // window is mapped), the rule is applied with it, once.
            auto* handle = qobject_cast<QWindow*>(watched);
            if (handle == nullptr || !handle->isExposed())
                return false;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->windowHandle() == handle && Placed(widget) && !widget->property(kFramedProperty).toBool() &&
                    !FrameOf(widget).isNull()) {
                    widget->setProperty(kFramedProperty, true);
                    FitOnScreen(widget);
                }
        }
        return false;
    }
};

}  // namespace

void InstallPlacement()
{
    if (qApp == nullptr || qApp->findChild<QObject*>(QLatin1String(kPlacementName), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new Placement(qApp));
}

QWidget* ScrollingContent(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
}

void FitOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins m = FrameOf(window);
    const QRect frame = window->frameGeometry();  // the client's place while the frame is unknown
    // move() places the frame where it knows it; the move is by the difference.
    auto moveFrameTo = [window, &frame](const QPoint& at) { window->move(window->pos() + (at - frame.topLeft())); };
    if (frame.width() > area.width() || frame.height() > area.height()) {
        // A window laid out asks for the size its layout wants, not the one
        // it may have before it is first laid out.
        const QSize wanted =
            window->layout() != nullptr ? window->size().expandedTo(window->sizeHint()) : window->size();
        const QSize size = wanted.boundedTo(area.size().shrunkBy(m));
        if (ScrollingContent(window) == nullptr)
            ScrollContent(window);
        window->setMinimumSize(std::min(window->minimumWidth(), size.width()),
                               std::min(window->minimumHeight(), size.height()));
        if (window->maximumWidth() != QWIDGETSIZE_MAX || window->maximumHeight() != QWIDGETSIZE_MAX)
            window->setMaximumSize(size);
        window->resize(size);
        moveFrameTo(area.topLeft());
        return;
    }
    if (area.contains(frame))
        return;
    QRect onScreen = frame;
    onScreen.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    onScreen.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    moveFrameTo(onScreen.topLeft());
}

}  // namespace platform
