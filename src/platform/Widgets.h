// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt widgets behind the platform controls that Qt has no ready equivalent for.

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace platform {

// A memo's widget: its place, font and colours, with the read-only text view
// filling it made when first needed (shown or given text). A text view and
// its document are the heaviest part of a window to make, and the memo stays
// hidden until the first table. Once made, the view takes the focus for it
// and follows it in the tab order.
class MemoWidget : public QWidget {
public:
    explicit MemoWidget(QWidget* parent);
    // The view, made at the first call.
    QPlainTextEdit* view();
    // The view once made, else nullptr.
    QPlainTextEdit* madeView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* view_ = nullptr;
};

// A frame that reports double clicks (panels).
class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent) : QFrame(parent) {}
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A group box that reports double clicks.
class GroupBoxWidget : public QGroupBox {
public:
    explicit GroupBoxWidget(QWidget* parent) : QGroupBox(parent) {}
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A push button with two extra looks: "selected" (a frame in the given colour,
// shown also while disabled) and "pressed" (drawn sunk in, as if held down).
// Right clicks are reported.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {}
    void setSelectedLook(bool selected, const QColor& frame);
    bool selectedLook() const { return selected_; }
    void setPressedLook(bool pressed);
    bool pressedLook() const { return pressed_; }
    // A link: flat, its caption at the left edge, a pointing hand over it.
    void setLinkLook();
    bool linkLook() const { return link_; }
    std::function<void()> onRightClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintLink();

    bool selected_ = false;
    bool pressed_ = false;
    bool link_ = false;
    QColor frame_;
};

// A horizontal bar with its percentage written in the middle.
class GaugeWidget : public QWidget {
public:
    explicit GaugeWidget(QWidget* parent);
    int progress() const { return progress_; }
    void setProgress(int progress);
    void setBarColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    QColor bar_ = Qt::blue;
};

// Shows a picture at its top-left corner, unscaled; the rest shows the parent.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent);
    const QImage& picture() const { return picture_; }
    QImage& picture() { return picture_; }
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage painted_;
    bool checkPending_ = false;
};

// A row of tabs hanging from the top edge, in the old tab-set look.
class TabStripWidget : public QWidget {
public:
    explicit TabStripWidget(QWidget* parent);
    void setTabs(const std::vector<QString>& captions);
    int count() const { return static_cast<int>(captions_.size()); }
    int current() const { return current_; }
    void setCurrent(int index);
    void setColors(const QColor& background, const QColor& selected, const QColor& unselected);
    // Called with the index of a tab the user picked (mouse or accelerator).
    std::function<void(int)> onUserSelect;
    // The caption of a tab ("&" marks its accelerator) and where it is drawn.
    QString caption(int index) const { return captions_[static_cast<std::size_t>(index)]; }
    QRect tabRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<QString> captions_;
    int current_ = -1;
    int startMargin_ = 1;
    QColor background_{128, 0, 0};
    QColor selected_{255, 0, 0};
    QColor unselected_{0, 0, 0};
};

}  // namespace platform
