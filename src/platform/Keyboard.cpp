// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Keyboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace platform {
namespace {

// Adds keyboard behaviour to existing widgets through one event filter on the application, so no
// control needs a subclass. The filter handles two events: a paint, where it may draw the focus
// frame, and a key press, where it looks for Shift+F10. A window opts into frames by two dynamic
// properties, which ShowFocusFrames writes and FrameColours reads at each framed paint; Shift+F10
// needs no such consent. ContrastRatio stands apart and only calculates.
const char* const kHelpersName = "ombrava-keyboard-helpers";
const char* const kOuterProperty = "ombravaFocusOuter";
const char* const kInnerProperty = "ombravaFocusInner";
constexpr int kRing = 2;

// The frame's colours of the window a widget is in, if it asked for frames.
bool FrameColours(const QWidget* widget, QColor& outer, QColor& inner)
{
    const QWidget* window = widget->window();
    const QVariant o = window->property(kOuterProperty);
    const QVariant i = window->property(kInnerProperty);
    if (!o.isValid() || !i.isValid())
        return false;
    outer = o.value<QColor>();
    inner = i.value<QColor>();
    return true;
}

// Controls that take focus by click alone get no frame. Two rings of 2 pixels on both sides take 8
// pixels, so a control must be wider and higher than that to keep any face.
bool WantsFrame(const QWidget* widget)
{
    return !widget->isWindow() && widget->hasFocus() && (widget->focusPolicy() & Qt::TabFocus) &&
           widget->width() > 4 * kRing && widget->height() > 4 * kRing;
}

void PaintFrame(QWidget* widget, const QColor& outer, const QColor& inner)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect r = widget->rect();
    // Steps 0 and 1 draw the outer ring, 2 and 3 the inner. A one-pixel pen covers one pixel more
    // than the rectangle's size, hence the extra -1: at width 100, step 0 passes 99 and covers
    // pixels 0 to 99.
    for (int k = 0; k < 2 * kRing; ++k) {
        p.setPen(k < kRing ? outer : inner);
        p.drawRect(r.adjusted(k, k, -k - 1, -k - 1));
    }
}

class KeyboardHelpers : public QObject {
public:
    explicit KeyboardHelpers(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kHelpersName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint)
            return paintWithFrame(widget, event);
        if (event->type() == QEvent::KeyPress)
            return menuFromKeyboard(widget, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    // The widget paints itself, then the frame goes over its edge.
    static bool paintWithFrame(QWidget* widget, QEvent* event)
    {
        QColor outer;
        QColor inner;
        if (!WantsFrame(widget) || !FrameColours(widget, outer, inner))
            return false;
        // Calling event() directly bypasses the filters; sendEvent would come back here without
        // end. The cast is needed because QWidget::event is protected. Returning true then stops
        // Qt from painting the widget again over the frame.
        static_cast<QObject*>(widget)->event(event);
        PaintFrame(widget, outer, inner);
        return true;
    }

    // Shift+F10: the focused control's context menu, as from the Menu key.
    static bool menuFromKeyboard(QWidget* widget, const QKeyEvent* key)
    {
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        QWidget* target = QApplication::focusWidget();
        // An open popup keeps its own keys, and a key sent to another window does not open a menu
        // here.
        if (target == nullptr || target->window() != widget->window() || QApplication::activePopupWidget())
            return false;
        const QPoint at(target->width() / 2, target->height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), Qt::NoModifier);
        QApplication::sendEvent(target, &menu);
        // The key is consumed even if the control ignores the menu event.
        return true;
    }
};

double Luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

void InstallKeyboardHelpers()
{
    // The helper is a child of the application and found by its name, so repeated calls add no
    // second filter.
    if (qApp == nullptr || qApp->findChild<QObject*>(QLatin1String(kHelpersName), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new KeyboardHelpers(qApp));
}

void ShowFocusFrames(QWidget* window, const QColor& outer, const QColor& inner)
{
    InstallKeyboardHelpers();
    window->setProperty(kOuterProperty, outer);
    window->setProperty(kInnerProperty, inner);
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1, and the order of
    // the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace platform
