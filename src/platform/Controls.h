// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stand-ins for the old Windows class library's controls, built on Qt Widgets.
//
// Texts cross this boundary as Windows-1250 std::string. A setter that really
// changes a control's state runs the bound handler directly, so a failure in
// it reaches the caller. User input reaches the same handler through
// RunGuarded, the one place that catches a failure and shows the error box.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QSpinBox;
class QGroupBox;
class QFrame;
class QStackedWidget;

namespace platform {

// Shift state of a key event, as a bit set.
enum ShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};
using ShiftState = unsigned;

// Virtual key codes used by the handlers.
constexpr std::uint16_t VK_TAB = 9;
constexpr std::uint16_t VK_RETURN = 13;

using NotifyEvent = std::function<void()>;
using KeyEvent = std::function<void(std::uint16_t& key, ShiftState shift)>;

// The Windows virtual key code and shift state of a Qt key event.
std::uint16_t VirtualKeyOf(const QKeyEvent* event);
ShiftState ShiftStateOf(const QKeyEvent* event);

// Runs a user action. A ConversionError thrown inside is caught here and shown
// in the error box; the application goes on.
void RunGuarded(const std::function<void()>& action);

// The controls' font unless one is set: "MS Serif" bold at 13 pixels.
QFont ControlFont();

// While alive, the application's default font is the controls' font, so that
// a window of controls made meanwhile loads no other font: a line edit lays
// out its first, empty text in the default font before it takes its own.
// Windows made afterwards, dialogs and message boxes, have the default font.
class ScopedControlFontDefault {
public:
    ScopedControlFontDefault();
    ~ScopedControlFontDefault();
    ScopedControlFontDefault(const ScopedControlFontDefault&) = delete;
    ScopedControlFontDefault& operator=(const ScopedControlFontDefault&) = delete;

private:
    QFont previous_;
};

class DeferredDisplay;

// Common part of every control: owns its widget (unless Qt's parent deleted it first).
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* Widget() const { return widget_; }
    // Moves the control into `parent` at the given bounds.
    void Place(QWidget* parent, int left, int top, int width, int height);
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetHint(const std::string& hint);
    void SetFocus();
    bool Focused() const;
    // Paints the control at once, without waiting for the event loop.
    void Repaint();
    void SetColor(const QColor& background);
    void SetFontColor(const QColor& color);
    // Pixel size and weight of the control's font ("MS Serif" bold 13 unless changed).
    void SetFont(const QString& family, int pixelSize, bool bold);

    // Key-down handler; the key code is a Windows virtual key code.
    KeyEvent OnKeyDown;

protected:
    explicit Control(QWidget* widget);
    void InstallKeyFilter();
    // Shows later what was set while a DeferredDisplay lives (see there).
    void Defer();
    // Gives the widget what was deferred.
    virtual void ShowDeferred() {}
    friend class DeferredDisplay;

private:
    QPointer<QWidget> widget_;
};

// While an object of this class lives, the captions of labels and the lines
// that memos load are kept by the controls (Caption() and Lines() give them at
// once) but reach the widgets only when the last such object ends, or when a
// message box opens: a long handler that sets them again and again, unseen,
// lays them out once. The final state is the same.
class DeferredDisplay {
public:
    DeferredDisplay();
    ~DeferredDisplay();
    DeferredDisplay(const DeferredDisplay&) = delete;
    DeferredDisplay& operator=(const DeferredDisplay&) = delete;
    static bool Active();
    // Shows everything deferred so far now.
    static void ShowNow();
};

class Label : public Control {
public:
    explicit Label(QWidget* parent);
    void SetCaption(const std::string& caption);  // "&" marks the accelerator
    const std::string& Caption() const { return caption_; }
    // The control that takes the focus when the accelerator is pressed.
    void SetFocusControl(Control* control);
    Control* FocusControl() const { return focusControl_; }
    // Paints the label at once when its caption changed since the last time;
    // otherwise there is nothing new to show.
    void Repaint();

private:
    QLabel* label() const;
    void ShowDeferred() override;
    std::string caption_;
    bool repaintDue_ = true;
    Control* focusControl_ = nullptr;
};

class Edit : public Control {
public:
    explicit Edit(QWidget* parent);
    std::string Text() const;
    // Runs OnChange when the text really changes. The text is shown whole,
    // also beyond the length limit.
    void SetText(const std::string& text);
    // The length that typing and pasting may reach; 0: no limit. A longer
    // text the program has set stays, and typing cannot make it longer.
    void SetMaxLength(int length);  // 0: no limit
    NotifyEvent OnChange;

private:
    QLineEdit* edit() const;
    // Gives the line edit the limit, or the length of a longer text it holds.
    void FitLimit();
    int maxLength_ = 0;
};

class CheckBox : public Control {
public:
    explicit CheckBox(QWidget* parent);
    void SetCaption(const std::string& caption);
    bool Checked() const;
    // Runs OnClick when the state really changes.
    void SetChecked(bool checked);
    NotifyEvent OnClick;

private:
    QCheckBox* box() const;
};

class Button : public Control {
public:
    explicit Button(QWidget* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // A click as the user makes it (through the guard); nothing when disabled.
    void Click();
    NotifyEvent OnClick;
    // A right click (or the context-menu key) while enabled, through the guard.
    NotifyEvent OnRightClick;
    // A frame in `frame` that marks the button as the chosen one, also while
    // it is disabled.
    void SetSelectedLook(bool selected, const QColor& frame = Qt::yellow);
    bool SelectedLook() const;
    // Drawn sunk in, as if held down.
    void SetPressedLook(bool pressed);
    bool PressedLook() const;

private:
    QPushButton* button() const;
};

// A whole-number spin box; a change by the user runs OnChange through the
// guard, a change from code runs it directly.
class SpinBox : public Control {
public:
    explicit SpinBox(QWidget* parent);
    void SetRange(int min, int max);
    int Value() const;
    void SetValue(int value);
    // Text after the number (" s"), and the text shown instead of the minimum.
    void SetSuffix(const std::string& suffix);
    void SetMinimumText(const std::string& text);
    NotifyEvent OnChange;

private:
    QSpinBox* spin() const;
};

class Memo : public Control {
public:
    explicit Memo(QWidget* parent);
    // Replaces the lines by the file's contents (Windows-1250, CR LF lines);
    // throws ConversionError when the file cannot be opened.
    void LoadFromFile(const std::string& fileName);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // The text view once made (it is made when the memo is first shown or
    // given lines), else nullptr.
    QPlainTextEdit* View() const;

private:
    QPlainTextEdit* memo() const;
    void ShowDeferred() override;
    std::vector<std::string> deferredLines_;
    bool linesDeferred_ = false;
};

// Horizontal progress bar showing its percentage; progress is kept within 0..100.
class Gauge : public Control {
public:
    explicit Gauge(QWidget* parent);
    int Progress() const;
    void SetProgress(int progress);
    void SetBarColor(const QColor& color);
    // Paints the gauge at once, but at most once per screen frame: a paint
    // between two frames is never seen, and each one waits on the display.
    // A value not painted at once is painted when the window next handles
    // its events, so the value the gauge rests at is the one shown.
    void Repaint();
    // The monotonic clock in nanoseconds that the throttle reads (tests step
    // one of their own); the steady clock unless set.
    void SetFrameClock(std::function<std::int64_t()> nowNs);

private:
    std::function<std::int64_t()> frameClock_;
    std::optional<std::int64_t> lastPaintNs_;
};

// A picture in memory.
class Bitmap {
public:
    // Loads a Windows bitmap file; throws ConversionError "Cannot open file <name>".
    void LoadFromFile(const std::string& fileName);
    // Draws `source` opaquely at (x, y), at its own size.
    void Draw(const Bitmap& source, int x, int y);
    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull(); }

private:
    QImage image_;
};

// An image control: keeps the picture last drawn into it. The first drawing
// gives it a picture of the control's own size.
class Image : public Control {
public:
    explicit Image(QWidget* parent);
    void Draw(const Bitmap& source, int x, int y);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const;
};

class Panel : public Control {
public:
    explicit Panel(QWidget* parent);
    void SetBevelWidth(int width);
    NotifyEvent OnDblClick;
};

class GroupBox : public Control {
public:
    explicit GroupBox(QWidget* parent);
    void SetCaption(const std::string& caption);
    NotifyEvent OnDblClick;
};

// Pages selected by name (case-insensitive).
class Notebook : public Control {
public:
    explicit Notebook(QWidget* parent);
    QWidget* AddPage(const std::string& name);
    void SetActivePage(const std::string& name);
    std::string ActivePage() const;
    int PageIndex() const;

private:
    QStackedWidget* stack() const;
    std::vector<std::string> names_;
};

// A row of tabs; selecting a tab from code runs OnClick, as a click does.
class TabSet : public Control {
public:
    explicit TabSet(QWidget* parent);
    void SetTabs(const std::vector<std::string>& captions);
    int TabIndex() const;
    void SetTabIndex(int index);
    // A tab chosen as the user does it (mouse or accelerator), through the guard.
    void UserSelect(int index);
    NotifyEvent OnClick;
    void SetColors(const QColor& background, const QColor& selected, const QColor& unselected);
};

}  // namespace platform
