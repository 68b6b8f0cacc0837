// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBlock>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

#include "platform/QtText.h"
#include "platform/Accessibility.h"
#include "platform/BundledFonts.h"
#include "platform/Application.h"
#include "platform/ImageFile.h"
#include "platform/Widgets.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Failure.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace platform {

namespace {

// The error of a file that cannot be opened: "Cannot open file NAME"; a
// FIFO, a device or a folder in its place is named in Czech instead
// ("Soubor NAME je roura (FIFO), ne obyčejný soubor").
std::string UnopenedText(const std::string& fileName)
{
    // An empty suffix means there is no special kind to name, and the plain English message is
    // used.
    const std::string kind = KindSuffix(NativePath(fileName));
    return kind.empty() ? "Cannot open file " + fileName : "Soubor "_cp + fileName + kind;
}

}  // namespace

namespace {}  // namespace

std::uint16_t VirtualKeyOf(const QKeyEvent* e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own, Backtab. Both give 9 here, and ShiftStateOf adds
    // the shift flag that tells them apart.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    // For digits and letters Qt's key code equals the Windows one: both are the ASCII code of the
    // digit or the capital letter, so A is 65 with or without Shift.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return static_cast<std::uint16_t>(k);
    // Windows numbers the function keys in one run from F1 = 112, as Qt does from its own start.
    // F5 gives 112 + 4 = 116 and F24 gives 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return static_cast<std::uint16_t>(112 + (k - Qt::Key_F1));
    return static_cast<std::uint16_t>(k & 0xFF);
}

ShiftState ShiftStateOf(const QKeyEvent* e)
{
    ShiftState s = 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    // Backtab counts as shifted even if the modifiers do not say so, because VirtualKeyOf has
    // already turned it into a plain Tab.
    if (m & Qt::ShiftModifier || e->key() == Qt::Key_Backtab)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    // A key event carries no mouse buttons, so they are taken from the application's current
    // state.
    const Qt::MouseButtons b = QGuiApplication::mouseButtons();
    if (b & Qt::LeftButton)
        s |= ssLeft;
    if (b & Qt::RightButton)
        s |= ssRight;
    if (b & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

namespace {

// Passes key presses of one widget to its control's key-down handler.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, Control* control) : QObject(parent), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter's parent is the widget it watches. OnKeyDown is looked up at each key press,
        // so a handler may be set or replaced after the filter is installed.
        if (event->type() == QEvent::KeyPress && watched == parent() && control_->OnKeyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            std::uint16_t code = VirtualKeyOf(key);
            const ShiftState shift = ShiftStateOf(key);
            RunGuarded([&] { control_->OnKeyDown(code, shift); });
        }
        // The event is not consumed: the widget handles the key itself after the handler has run.
        return false;
    }

private:
    Control* control_;
};

// Runs a handler for a state change made from code.
void Notify(const NotifyEvent& handler)
{
    if (handler)
        handler();
}

}  // namespace

void RunGuarded(const std::function<void()>& action)
{
    // With ticks coming one after another, the last tick before a user action
    // is a moment ago (a pause keeps the times of that tick): make it now.
    CatchUpIdle();
    try {
        // A failure does not undo what the action did before it. WakeIdle below still runs after a
        // ConversionError, so that part is shown too; an exception of another type passes through
        // to the caller and skips the wake.
        action();
    } catch (const ConversionError& failure) {
        ShowErrorBox(failure.Message());
    }
    // What the action changed is shown at the next idle tick: make it now.
    WakeIdle();
}

// --- Control ---------------------------------------------------------------

QFont ControlFont()
{
    QFont f(QStringLiteral("MS Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    return AtFacesOwnWidths(f);
}

ScopedControlFontDefault::ScopedControlFontDefault() : previous_(QApplication::font())
{
    // The previous font was saved in the initializer list, before this line replaces it. Objects
    // of this class must end in the reverse order of their making, or an older font would be put
    // back too late.
    QApplication::setFont(ControlFont());
}

ScopedControlFontDefault::~ScopedControlFontDefault() { QApplication::setFont(previous_); }

Control::Control(QWidget* widget) : widget_(widget)
{
    widget->setFont(ControlFont());
    InstallAccessibility();
}

namespace {

// What DeferredDisplay holds back: one queue for the process, since any
// message box shows all of it, whichever window opens the box.
struct DeferredQueue {
    int depth = 0;                   // DeferredDisplay objects alive
    std::vector<Control*> controls;  // with something deferred, in the order first changed
};

DeferredQueue& Deferred()
{
    // Made at the first call, so it is ready whichever control or DeferredDisplay asks for it
    // first.
    static DeferredQueue queue;
    return queue;
}

}  // namespace

Control::~Control()
{
    // The queue holds plain pointers. A control that ends while something of its own is still
    // deferred must leave the queue, or ShowNow would call a destroyed object.
    auto& deferred = Deferred().controls;
    deferred.erase(std::remove(deferred.begin(), deferred.end(), this), deferred.end());
    // The QPointer is null when a Qt parent has already deleted the widget, and deleting null does
    // nothing, so the widget is not deleted twice.
    delete widget_.data();
}

void Control::Defer()
{
    auto& deferred = Deferred().controls;
    // One entry is enough however often the control changes, because ShowDeferred reads the
    // control's latest state. A label set a hundred times is laid out once.
    if (std::find(deferred.begin(), deferred.end(), this) == deferred.end())
        deferred.push_back(this);
}

DeferredDisplay::DeferredDisplay() { ++Deferred().depth; }

DeferredDisplay::~DeferredDisplay()
{
    // Objects may be nested: with two alive, the end of the inner one takes the depth from 2 to 1
    // and shows nothing; the end of the outer one reaches 0 and shows the queue.
    if (--Deferred().depth == 0)
        ShowNow();
}

bool DeferredDisplay::Active() { return Deferred().depth > 0; }

void DeferredDisplay::ShowNow()
{
    std::vector<Control*> controls;
    // The queue is emptied before the controls are shown, so a control that defers again meanwhile
    // goes into a fresh list and does not disturb the loop. The depth stays as it is: after a call
    // from a message box, later changes are held back again.
    controls.swap(Deferred().controls);
    for (Control* control : controls)
        control->ShowDeferred();
}

// The filter is a child of the widget, so Qt deletes it together with the widget and the control
// need not keep it.
void Control::InstallKeyFilter() { widget_->installEventFilter(new KeyFilter(widget_, this)); }

void Control::Place(QWidget* parent, int left, int top, int width, int height)
{
    widget_->setParent(parent);
    SetBounds(left, top, width, height);
    // setParent() hides a widget even when it was visible before, so it has to be shown again
    // here.
    widget_->show();
}

void Control::SetBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

// isHidden() tells whether the control itself was hidden, not whether it is on the screen. A shown
// control in a window that is not open yet counts as visible here, where isVisible() would say no.
// A control whose widget is gone is not visible.
bool Control::Visible() const { return widget_ && !widget_->isHidden(); }
void Control::SetVisible(bool visible) { widget_->setVisible(visible); }
bool Control::Enabled() const { return widget_->isEnabled(); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
void Control::SetHint(const std::string& hint) { widget_->setToolTip(QStringFromCp1250(hint)); }
void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool Control::Focused() const { return widget_->hasFocus(); }
void Control::Repaint()
{
    if (widget_->isVisible())
        widget_->repaint();
}

void Control::SetColor(const QColor& background)
{
    QPalette pal = widget_->palette();
    // Two roles, since labels and panels take their background from Window and text fields take it
    // from Base.
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    widget_->setPalette(pal);
    // Without this a plain child widget would let its parent's background show through instead of
    // the new colour.
    widget_->setAutoFillBackground(true);
}

void Control::SetFontColor(const QColor& color)
{
    // Only the active and inactive groups: a disabled control keeps the
    // style's greyed text, so that it looks disabled.
    QPalette pal = widget_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, color);
    widget_->setPalette(pal);
}

void Control::SetFont(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    widget_->setFont(AtFacesOwnWidths(f));
}

// --- Label -----------------------------------------------------------------

Label::Label(QWidget* parent) : Control(new QLabel(parent)) {}

QLabel* Label::label() const { return static_cast<QLabel*>(Widget()); }

void Label::SetCaption(const std::string& caption)
{
    // An unchanged caption costs no new layout. The test of the label's own text lets the call
    // through while the widget is still empty, as at the first call or when the caption is still
    // deferred; Defer then keeps the single entry.
    if (caption == caption_ && !label()->text().isEmpty())
        return;
    caption_ = caption;
    // Set before the deferral is decided, so the next Repaint() paints in both cases.
    repaintDue_ = true;
    if (DeferredDisplay::Active()) {
        Defer();
        return;
    }
    ShowDeferred();
}

void Label::ShowDeferred()
{
    // Without a focus control an ampersand still marks (and hides) the accelerator.
    label()->setText(QStringFromCp1250(caption_));
    // Plain text keeps a caption with "<" or ">" in it from being taken for rich text.
    label()->setTextFormat(Qt::PlainText);
    // Fits the label to its new text, which replaces the width and height given by SetBounds; the
    // position stays.
    label()->adjustSize();
    // A label named for assistive technology tells its text as its value.
    if (!label()->accessibleName().isEmpty())
        NoteValueChanged(label());
}

void Label::Repaint()
{
    // Callers may ask for a repaint at every step of a long job; without a SetCaption that changed
    // something since the last one, this costs nothing.
    if (!repaintDue_)
        return;
    repaintDue_ = false;
    Control::Repaint();
}

void Label::SetFocusControl(Control* control)
{
    focusControl_ = control;
    label()->setBuddy(control ? control->Widget() : nullptr);
}

// --- Edit ------------------------------------------------------------------

Edit::Edit(QWidget* parent) : Control(new QLineEdit(parent))
{
    InstallKeyFilter();
    // textEdited comes from the user's editing and not from setText(), so a change from code does
    // not arrive here a second time. The limit is fitted before OnChange runs, so the handler
    // already finds it matching the new text.
    QObject::connect(edit(), &QLineEdit::textEdited, edit(), [this] {
        FitLimit();
        RunGuarded([this] { Notify(OnChange); });
    });
}

QLineEdit* Edit::edit() const { return static_cast<QLineEdit*>(Widget()); }

std::string Edit::Text() const { return Cp1250FromQString(edit()->text()); }

void Edit::SetText(const std::string& text)
{
    const QString q = QStringFromCp1250(text);
    // Setting the same text again runs no handler, which also ends the loop when two fields set
    // each other from their OnChange.
    if (edit()->text() == q)
        return;
    {
        const QSignalBlocker block(edit());
        // The line edit would cut the text to its limit.
        edit()->setMaxLength(std::max(edit()->maxLength(), static_cast<int>(q.size())));
        edit()->setText(q);
        // The limit was raised above to let the text in; this brings it down again as far as the
        // text allows. It comes after setText(), because it measures the text now held.
        FitLimit();
    }
    Notify(OnChange);
}

void Edit::SetMaxLength(int length)
{
    maxLength_ = length;
    FitLimit();
}

void Edit::FitLimit()
{
    constexpr int Unlimited = 32767;  // the line edit's own default
    const int limit = maxLength_ > 0 ? maxLength_ : Unlimited;
    // setMaxLength() cuts a text longer than the limit, so the limit never goes below the present
    // length. With a limit of 5 and a text of 8 set by code, the line edit gets 8. When the user
    // deletes two characters it gets 6, and from 5 characters down it stays at 5.
    edit()->setMaxLength(std::max(limit, static_cast<int>(edit()->text().size())));
}

// --- CheckBox --------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : Control(new QCheckBox(parent))
{
    InstallKeyFilter();
    // clicked, unlike toggled, is not emitted by setChecked(). The handler therefore runs once for
    // a change from code, through SetChecked, and once for a click.
    QObject::connect(box(), &QCheckBox::clicked, box(), [this] { RunGuarded([this] { Notify(OnClick); }); });
}

QCheckBox* CheckBox::box() const { return static_cast<QCheckBox*>(Widget()); }

void CheckBox::SetCaption(const std::string& caption) { box()->setText(QStringFromCp1250(caption)); }
bool CheckBox::Checked() const { return box()->isChecked(); }

void CheckBox::SetChecked(bool checked)
{
    if (box()->isChecked() == checked)
        return;
    {
        const QSignalBlocker block(box());
        box()->setChecked(checked);
    }
    Notify(OnClick);
}

// --- Button ----------------------------------------------------------------

Button::Button(QWidget* parent) : Control(new ButtonWidget(parent))
{
    InstallKeyFilter();
    // In a dialog Qt makes push buttons auto-default, and Enter would then press the one that has
    // the focus.
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, button(), [this] { RunGuarded([this] { Notify(OnClick); }); });
    static_cast<ButtonWidget*>(button())->onRightClick = [this] {
        if (OnRightClick)
            RunGuarded([this] { OnRightClick(); });
    };
}

QPushButton* Button::button() const { return static_cast<QPushButton*>(Widget()); }

void Button::SetCaption(const std::string& caption) { button()->setText(QStringFromCp1250(caption)); }
std::string Button::Caption() const { return Cp1250FromQString(button()->text()); }

void Button::Click()
{
    if (button()->isEnabled())
        button()->click();
}

void Button::SetSelectedLook(bool selected, const QColor& frame)
{
    static_cast<ButtonWidget*>(button())->setSelectedLook(selected, frame);
}

bool Button::SelectedLook() const { return static_cast<ButtonWidget*>(button())->selectedLook(); }
void Button::SetPressedLook(bool pressed) { static_cast<ButtonWidget*>(button())->setPressedLook(pressed); }
bool Button::PressedLook() const { return static_cast<ButtonWidget*>(button())->pressedLook(); }

// --- SpinBox ---------------------------------------------------------------

SpinBox::SpinBox(QWidget* parent) : Control(new QSpinBox(parent))
{
    InstallKeyFilter();
    // While a number is typed, valueChanged waits for Enter, a step or the loss of focus. Typing
    // 15 gives one change to 15, not a first one to 1.
    spin()->setKeyboardTracking(false);
    spin()->setAccelerated(true);
    // valueChanged fires for code too; code goes through SetValue with the
    // signals blocked, so what arrives here is the user's.
    QObject::connect(spin(), &QSpinBox::valueChanged, spin(), [this] { RunGuarded([this] { Notify(OnChange); }); });
}

QSpinBox* SpinBox::spin() const { return static_cast<QSpinBox*>(Widget()); }

void SpinBox::SetRange(int min, int max)
{
    // A value outside the new range is moved to the nearest end by the spin box. With the signals
    // blocked this does not run OnChange: 50 becomes 10 in a range of 0 to 10 without notice.
    const QSignalBlocker block(spin());
    spin()->setRange(min, max);
}

int SpinBox::Value() const { return spin()->value(); }

void SpinBox::SetValue(int value)
{
    if (spin()->value() == value)
        return;
    {
        const QSignalBlocker block(spin());
        spin()->setValue(value);
    }
    Notify(OnChange);
}

void SpinBox::SetSuffix(const std::string& suffix) { spin()->setSuffix(QStringFromCp1250(suffix)); }
void SpinBox::SetMinimumText(const std::string& text) { spin()->setSpecialValueText(QStringFromCp1250(text)); }

// --- Memo ------------------------------------------------------------------

Memo::Memo(QWidget* parent) : Control(new MemoWidget(parent)) {}

// For reading: it does not make the text view, so Lines() on a memo that was not shown yet stays
// cheap. Writing goes through memo() below, which needs the view to exist.
QPlainTextEdit* Memo::View() const { return static_cast<MemoWidget*>(Widget())->madeView(); }

QPlainTextEdit* Memo::memo() const { return static_cast<MemoWidget*>(Widget())->view(); }

void Memo::LoadFromFile(const std::string& fileName)
{
    // A regular file only: a FIFO or a device is refused without waiting.
    std::string bytes;
    if (ReadRegularFile(NativePath(fileName), bytes) != 0)
        throw ConversionError(UnopenedText(fileName));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // CR LF, a lone CR and a lone LF each end one line; the step over the LF below keeps CR LF
        // from giving an extra empty line. "a", CR LF, CR LF, "b" gives the three lines "a", ""
        // and "b".
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // A last line without a line end still counts, while a line end at the close of the file adds
    // no empty line after it.
    if (!line.empty())
        lines.push_back(line);
    // The file has been read by now, so a failure to open it reaches the caller at once even while
    // the display is deferred.
    if (DeferredDisplay::Active()) {
        deferredLines_ = std::move(lines);
        linesDeferred_ = true;
        Defer();
        return;
    }
    SetLines(lines);
}

void Memo::ShowDeferred()
{
    // SetLines called after a deferred load has already given the view newer lines, yet the memo
    // is still in the queue; there is nothing left to show then.
    if (!linesDeferred_)
        return;
    // Moved out first, because SetLines clears deferredLines_ before it reads its argument and
    // would otherwise empty the very lines it is given.
    const std::vector<std::string> lines = std::move(deferredLines_);
    SetLines(lines);
}

std::vector<std::string> Memo::Lines() const
{
    // Lines loaded but not yet shown are the current ones; the view still holds the older text.
    if (linesDeferred_)
        return deferredLines_;
    std::vector<std::string> lines;
    const QPlainTextEdit* view = View();
    if (!view)
        return lines;
    const QTextDocument* doc = view->document();
    // An empty document still has one empty block, which would read as one line. A memo given a
    // single empty line therefore reads back as having none.
    if (doc->isEmpty())
        return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines.push_back(Cp1250FromQString(b.text()));
    return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines)
{
    // These lines replace any deferred ones, which must not come back over them when the deferral
    // ends.
    linesDeferred_ = false;
    deferredLines_.clear();
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line break goes between lines and not after the last, since a closing one would give
        // the view another, empty line.
        if (i > 0)
            text += QLatin1Char('\n');
        text += QStringFromCp1250(lines[i]);
    }
    memo()->setPlainText(text);
}

// --- Gauge -----------------------------------------------------------------

Gauge::Gauge(QWidget* parent)
    : Control(new GaugeWidget(parent)), frameClock_([] {
          return std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      })
{}

void Gauge::SetFrameClock(std::function<std::int64_t()> nowNs) { frameClock_ = std::move(nowNs); }

int Gauge::Progress() const { return static_cast<GaugeWidget*>(Widget())->progress(); }
void Gauge::SetProgress(int progress) { static_cast<GaugeWidget*>(Widget())->setProgress(progress); }
void Gauge::SetBarColor(const QColor& color) { static_cast<GaugeWidget*>(Widget())->setBarColor(color); }

void Gauge::Repaint()
{
    QWidget* widget = Widget();
    // Leaves lastPaintNs_ alone, so calls on a hidden gauge do not delay its first paint once it
    // is visible.
    if (!widget->isVisible())
        return;
    // One frame of the gauge's screen; 60 Hz when the screen does not say.
    const QScreen* screen = widget->screen();
    // A missing screen or a rate below 1 would make the division below useless. 60 Hz gives a
    // frame of 16 666 666 ns, 144 Hz one of 6 944 444 ns.
    const qreal rate = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
    const auto frameNs = static_cast<std::int64_t>(1e9 / rate);
    const std::int64_t now = frameClock_();
    // The first call has no earlier paint and goes straight on. At 60 Hz, after a paint at 0 ms,
    // calls at 5 and 12 ms ask for an update and one at 17 ms paints at once.
    if (lastPaintNs_ && now - *lastPaintNs_ < frameNs) {
        // Not seen before the next frame anyway: the value is painted by the
        // next paint of the frame clock, or when the window next handles
        // its events, so the value it comes to rest at is always shown.
        widget->update();
        return;
    }
    widget->repaint();
    // The time read before painting is kept, so the time spent in repaint() counts as part of the
    // frame. The calls put off above do not move it; otherwise a quick run of them could keep
    // pushing the next paint away.
    lastPaintNs_ = now;
}

// --- Bitmap and Image ------------------------------------------------------

void Bitmap::LoadFromFile(const std::string& fileName)
{
    const QImage loaded = ReadImageAs(QString::fromStdString(NativePath(fileName)), "BMP");
    // A file that opens but does not hold a readable bitmap ends here too, with the same message.
    // The old picture stays, because image_ is assigned after this test.
    if (loaded.isNull())
        throw ConversionError(UnopenedText(fileName));
    // One common format lets DrawOpaque compare and copy whole rows of bytes between bitmaps.
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
}

namespace {

// Draws source opaquely into target at (x, y); true when a pixel changed.
bool DrawOpaque(QImage& target, const QImage& source, int x, int y)
{
    if (target.format() == QImage::Format_RGB32 && source.format() == QImage::Format_RGB32) {
        // The part of the source that falls inside the target. A source 10 wide at x = -3 leaves
        // columns 0 to 6: the target offset is 0 and the source offset (0 + 3) * 4 = 12 bytes.
        const QRect r = QRect(x, y, source.width(), source.height()).intersected(target.rect());
        if (r.isEmpty())
            return false;
        const auto bytes = static_cast<std::size_t>(r.width()) * 4;
        // Byte offsets of the first pixel of the rectangle in a row of each picture (4 bytes a pixel).
        const auto targetOffset = static_cast<std::ptrdiff_t>(r.left()) * 4;
        const auto sourceOffset = static_cast<std::ptrdiff_t>(r.left() - x) * 4;
        int row = r.top();
        // Looks for the first row that differs. constScanLine() does not detach a shared picture,
        // so a drawing that changes nothing copies no pixels at all.
        for (; row <= r.bottom(); ++row)
            if (std::memcmp(target.constScanLine(row) + targetOffset, source.constScanLine(row - y) + sourceOffset,
                            bytes) != 0)
                break;
        if (row > r.bottom())
            return false;
        // Goes on from the first differing row; the rows above it are equal already.
        for (; row <= r.bottom(); ++row)
            std::memcpy(target.scanLine(row) + targetOffset, source.constScanLine(row - y) + sourceOffset, bytes);
        return true;
    }
    const QImage before = target;  // shared until the painter detaches it
    {
        // The inner block ends the painter before the pictures are compared, so that the drawing
        // is complete by then.
        QPainter p(&target);
        // Source mode replaces the target's pixels, where the default mode would blend a source
        // that has transparency.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(x, y, source);
    }
    return target != before;
}

}  // namespace

void Bitmap::Draw(const Bitmap& source, int x, int y)
{
    // A bitmap with nothing loaded can neither be drawn nor drawn into; the call then does
    // nothing.
    if (image_.isNull() || source.image_.isNull())
        return;
    DrawOpaque(image_, source.image_, x, y);
}

Image::Image(QWidget* parent) : Control(new ImageWidget(parent)) {}

void Image::Draw(const Bitmap& source, int x, int y)
{
    auto* w = static_cast<ImageWidget*>(Widget());
    QImage& picture = w->picture();
    if (picture.isNull()) {
        // The size is the widget's at the moment of the first drawing, so the control needs its
        // bounds before that. An empty source still leaves a white picture behind.
        picture = QImage(w->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        w->pictureChanged();
    }
    if (source.Empty())
        return;
    // Drawn every tick; repainting only what changed keeps the idle tick cheap.
    if (DrawOpaque(picture, source.Image(), x, y))
        w->pictureChanged();
}

void Image::SetPicture(const QImage& picture)
{
    auto* w = static_cast<ImageWidget*>(Widget());
    // The picture is taken in its own format and size. One that is not RGB32 makes later drawings
    // take the painter's path in DrawOpaque, and a null one makes the next Draw begin again with a
    // white picture.
    w->picture() = picture;
    w->pictureChanged();
}

const QImage& Image::Picture() const { return static_cast<ImageWidget*>(Widget())->picture(); }

// --- Panel and GroupBox ----------------------------------------------------

Panel::Panel(QWidget* parent) : Control(new PanelWidget(parent))
{
    auto* frame = static_cast<PanelWidget*>(Widget());
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->onDoubleClick = [this] { RunGuarded([this] { Notify(OnDblClick); }); };
}

void Panel::SetBevelWidth(int width) { static_cast<PanelWidget*>(Widget())->setLineWidth(width); }

GroupBox::GroupBox(QWidget* parent) : Control(new GroupBoxWidget(parent))
{
    static_cast<GroupBoxWidget*>(Widget())->onDoubleClick = [this] { RunGuarded([this] { Notify(OnDblClick); }); };
}

void GroupBox::SetCaption(const std::string& caption)
{
    static_cast<QGroupBox*>(Widget())->setTitle(QStringFromCp1250(caption));
}

// --- Notebook --------------------------------------------------------------

Notebook::Notebook(QWidget* parent) : Control(new QStackedWidget(parent)) {}

QStackedWidget* Notebook::stack() const { return static_cast<QStackedWidget*>(Widget()); }

QWidget* Notebook::AddPage(const std::string& name)
{
    auto* page = new QWidget(stack());
    page->setAccessibleName(QStringFromCp1250(name));
    stack()->addWidget(page);
    // A page's name has the same index as the page in the stack; SetActivePage and ActivePage rely
    // on it, so pages are added through here alone.
    names_.push_back(name);
    return page;
}

void Notebook::SetActivePage(const std::string& name)
{
    const QString wanted = QStringFromCp1250(name);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Compared as Unicode text, so that accented letters match whatever their case, too. The
        // first of two equal names wins, and an unknown name leaves the active page as it is.
        if (QStringFromCp1250(names_[i]).compare(wanted, Qt::CaseInsensitive) == 0) {
            stack()->setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

std::string Notebook::ActivePage() const
{
    const int i = stack()->currentIndex();
    // The stack gives -1 while it has no page, and the name is then empty.
    return i >= 0 ? names_[static_cast<std::size_t>(i)] : std::string();
}

int Notebook::PageIndex() const { return stack()->currentIndex(); }

// --- TabSet ----------------------------------------------------------------

TabSet::TabSet(QWidget* parent) : Control(new TabStripWidget(parent))
{
    static_cast<TabStripWidget*>(Widget())->onUserSelect = [this](int index) { UserSelect(index); };
}

void TabSet::SetTabs(const std::vector<std::string>& captions)
{
    std::vector<QString> q;
    q.reserve(captions.size());
    for (const std::string& c : captions)
        q.push_back(QStringFromCp1250(c));
    static_cast<TabStripWidget*>(Widget())->setTabs(q);
}

int TabSet::TabIndex() const { return static_cast<TabStripWidget*>(Widget())->current(); }

void TabSet::SetTabIndex(int index)
{
    auto* strip = static_cast<TabStripWidget*>(Widget());
    // Choosing the current tab again from code runs no handler, and an index outside the row is
    // ignored.
    if (index == strip->current() || index < 0 || index >= strip->count())
        return;
    strip->setCurrent(index);
    Notify(OnClick);
}

void TabSet::UserSelect(int index)
{
    RunGuarded([&] {
        auto* strip = static_cast<TabStripWidget*>(Widget());
        if (index < 0 || index >= strip->count())
            return;
        // There is no test for the current tab here, unlike in SetTabIndex: a click on it runs
        // OnClick again. The strip is switched first, so the handler reads the new TabIndex(), and
        // the new tab stays chosen if the handler fails.
        strip->setCurrent(index);
        Notify(OnClick);
    });
}

void TabSet::SetColors(const QColor& background, const QColor& selected, const QColor& unselected)
{
    static_cast<TabStripWidget*>(Widget())->setColors(background, selected, unselected);
}

}  // namespace platform
