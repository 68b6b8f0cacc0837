// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Widgets.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/Accessibility.h"

namespace platform {

// Small widgets that draw their own looks or pass mouse input on to callbacks. The setters store a
// state and ask for a repaint with update(), and the paint handlers read that state later, from
// the event loop. Changes of a button's selection, a gauge's value or the current tab are also
// reported through the Note functions, after the new state is stored. The memo differs: it wraps a
// real text view, which it makes when first needed.
MemoWidget::MemoWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

// Makes the text view at the first call, whether that comes from a caller or from showEvent, and
// returns the same one afterwards. The memo is its parent and so destroys it.
QPlainTextEdit* MemoWidget::view()
{
    if (view_)
        return view_;
    view_ = new QPlainTextEdit(this);
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setFrameShape(QFrame::Box);
    view_->setGeometry(rect());
    // In the tab order where the memo is; then the memo hands its focus on.
    QWidget::setTabOrder(this, view_);
    setFocusProxy(view_);
    // A child added to a parent that is already visible stays hidden until it is shown itself, as
    // happens when showEvent makes the view.
    view_->show();
    return view_;
}

void MemoWidget::showEvent(QShowEvent* event)
{
    view();
    QWidget::showEvent(event);
}

void MemoWidget::resizeEvent(QResizeEvent* event)
{
    // Before the view exists there is nothing to resize: view() takes the memo's size of that
    // moment.
    if (view_)
        view_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class gets double-clicks of the other buttons, and left ones too while no handler
    // is set.
    if (onDoubleClick && event->button() == Qt::LeftButton)
        onDoubleClick();
    else
        QFrame::mouseDoubleClickEvent(event);
}

void GroupBoxWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (onDoubleClick && event->button() == Qt::LeftButton)
        onDoubleClick();
    else
        QGroupBox::mouseDoubleClickEvent(event);
}

// A new frame colour alone repaints the button but is not reported, as the selection stays the
// same.
void ButtonWidget::setSelectedLook(bool selected, const QColor& frame)
{
    if (selected == selected_ && frame == frame_)
        return;
    const bool changed = selected != selected_;
    selected_ = selected;
    frame_ = frame;
    update();
    if (changed)
        NoteCheckedChanged(this);
}

void ButtonWidget::setPressedLook(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    update();
}

void ButtonWidget::setLinkLook()
{
    link_ = true;
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    update();
}

// The style's flat button (nothing, or its sunken face while pressed), the
// caption at the left, 2 pixels inside the button's 1-pixel frame, as a link
// reads, and the style's focus frame around the caption's band.
void ButtonWidget::paintLink()
{
    constexpr int kPadding = 3;
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect caption = rect().adjusted(kPadding, 0, -kPadding, 0);
    p.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                   QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Takes over the button's state and palette. The rectangle comes along with them, so the
        // caption's band has to be set after this.
        focus.QStyleOption::operator=(option);
        focus.rect = rect().adjusted(kPadding, 1, -kPadding, -1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ButtonWidget::paintEvent(QPaintEvent* event)
{
    // The link look comes first: such a button shows neither the pressed look nor the selection
    // frame set by the setters above.
    if (link_) {
        paintLink();
        return;
    }
    if (!pressed_ && !selected_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (pressed_)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    p.drawControl(QStyle::CE_PushButton, option);
    if (selected_) {
        // A pen 2 pixels wide reaches 1 pixel to either side of its line, so the inset of 1 keeps
        // the frame inside: on a button 80 wide the lines run at 1 and 79 and cover 0 to 2 and 78
        // to 80. The miter join keeps the corners square.
        QPen pen(frame_, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ButtonWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (onRightClick && isEnabled()) {
        onRightClick();
        event->accept();
    } else {
        QPushButton::contextMenuEvent(event);
    }
}

GaugeWidget::GaugeWidget(QWidget* parent) : QWidget(parent) {}

void GaugeWidget::setProgress(int progress)
{
    // Clamped before the comparison, so 140 on a full gauge counts as no change and reports
    // nothing.
    progress = std::clamp(progress, 0, 100);
    if (progress == progress_)
        return;
    progress_ = progress;
    update();
    NoteValueChanged(this);
}

void GaugeWidget::setBarColor(const QColor& color)
{
    bar_ = color;
    update();
}

void GaugeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect outer = rect();
    p.fillRect(outer, Qt::black);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    p.fillRect(inner, Qt::white);
    // Whole pixels, rounded down: a gauge 100 wide has 98 inside its border, and 33 percent fills
    // 32 of them. Only 100 percent fills the last pixel.
    const int filled = inner.width() * progress_ / 100;
    const QRect barRect(inner.left(), inner.top(), filled, inner.height());
    p.fillRect(barRect, bar_);

    // The percentage, black over the empty part and white over the bar.
    const QString text = QString::number(progress_) + QLatin1Char('%');
    p.setFont(font());
    p.setClipRect(inner);
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    // The same text in the same rectangle falls exactly on the black one; the narrower clip
    // recolours just the part over the bar.
    p.setClipRect(barRect);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {}

// Any number of calls before the event loop runs again lead to one check, which compares the
// picture with the one last painted and repaints only if they differ. The queued call is dropped
// if the widget is destroyed first.
void ImageWidget::pictureChanged()
{
    if (checkPending_)
        return;
    checkPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            checkPending_ = false;
            if (picture_ != painted_)
                update();
        },
        Qt::QueuedConnection);
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    // The copy shares its pixels until picture_ is next drawn into, which then detaches, so
    // painted_ keeps what was painted. Set before the null test, so that an empty picture counts
    // as painted too.
    painted_ = picture_;
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

void TabStripWidget::setTabs(const std::vector<QString>& captions)
{
    captions_ = captions;
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        // "&Den" gives Alt+D; a caption without a marked letter gives an empty sequence and gets
        // no shortcut.
        const QKeySequence mnemonic = QKeySequence::mnemonic(captions_[i]);
        if (mnemonic.isEmpty())
            continue;
        auto* shortcut = new QShortcut(mnemonic, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int index = static_cast<int>(i);
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            if (onUserSelect)
                onUserSelect(index);
        });
    }
    update();
}

// The only place here that moves the current tab: clicks and shortcuts just call onUserSelect. An
// index outside the tabs leaves none drawn as selected.
void TabStripWidget::setCurrent(int index)
{
    const int before = current_;
    current_ = index;
    update();
    if (before != index)
        NoteTabChanged(this, before, index);
}

void TabStripWidget::setColors(const QColor& background, const QColor& selected, const QColor& unselected)
{
    background_ = background;
    selected_ = selected;
    unselected_ = unselected;
    update();
}

// Adds up the widths of the tabs before this one. With no start margin and a first caption 30
// pixels wide, the first tab is 48 wide and the second starts at 44. An index that is no tab gives
// a null rectangle, which contains no point.
QRect TabStripWidget::tabRect(int index) const
{
    const QFontMetrics fm(font());
    int x = startMargin_;
    for (int i = 0; i < count(); ++i) {
        // The mark of the mnemonic is not drawn as a character, so it must not count in the width.
        QString plain = captions_[static_cast<std::size_t>(i)];
        plain.remove(QLatin1Char('&'));
        const int w = fm.horizontalAdvance(plain) + 18;
        if (i == index)
            return {x, 0, w, height() - 1};
        x += w - 4;  // neighbouring tabs overlap at their slanted edges
    }
    return {};
}

void TabStripWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());

    auto drawTab = [&](int i) {
        const QRect r = tabRect(i);
        QPainterPath path;
        // The tab hangs from the top edge, 5 pixels narrower on each side at the bottom. The path
        // stays open at the top: filling closes it, but the outline leaves that side to the black
        // line drawn last.
        path.moveTo(r.left(), r.top());
        path.lineTo(r.left() + 5, r.bottom());
        path.lineTo(r.right() - 5, r.bottom());
        path.lineTo(r.right(), r.top());
        const bool isCurrent = i == current_;
        p.fillPath(path, isCurrent ? selected_ : unselected_);
        p.setPen(QPen(isCurrent ? QColor(255, 255, 255) : QColor(96, 96, 96), 1));
        p.drawPath(path);
        p.setPen(palette().color(QPalette::WindowText));
        const QString text = captions_[static_cast<std::size_t>(i)];
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    };
    // The selected tab is drawn last so that it lies over its neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != current_)
            drawTab(i);
    // drawTab reads the caption at its index, so a current tab outside the list must not reach it.
    if (current_ >= 0 && current_ < count())
        drawTab(current_);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(0, 0, width(), 0);
}

void TabStripWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i) {
        // Tests the whole rectangle, slanted corners included. Where two tabs overlap, the left
        // one is found first.
        if (tabRect(i).contains(event->position().toPoint())) {
            if (onUserSelect)
                onUserSelect(i);
            return;
        }
    }
}

}  // namespace platform
