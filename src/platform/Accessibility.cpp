// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"
#include "text/Clock.h"

namespace platform {
namespace {

// Describes the program's own widgets to assistive technology through Qt's accessibility
// interfaces, and decides when it hears of a change. MakeInterface is the factory Qt asks; it
// picks an interface class by the type of the widget and leaves the others to Qt. How a widget is
// to appear, and its value, lie in an AccessNote, written by the free functions at the end and
// read by the interfaces. Changes of value pass through NoteValueChanged, which spaces out the
// announcements of one widget and sends them with Announce. Changes of tab and of a toggle are
// sent at once.
enum class Shown { AsDrawn, Text, Toggle, Hidden };

// What a widget tells beyond what Qt knows of it, kept as a child object of
// the widget so that it ends with it. The interfaces read it at every call:
// an interface may be made before its widget is described.
class AccessNote : public QObject {
public:
    // The widget becomes the parent and deletes the note, which is why MakeNote can use a bare
    // new.
    explicit AccessNote(QWidget* widget) : QObject(widget) {}
    Shown shown = Shown::AsDrawn;
    QString value;
    // The last widget of a row that reads as one text. It turns null when that widget is deleted,
    // and the rectangle then covers the first widget alone.
    QPointer<QWidget> last;
    QString told;  // the text assistive technology was last told of
    // Empty until the first announcement, which is therefore never delayed.
    std::optional<DateStamp> toldAt;
    // True while a delayed announcement waits for its timer, so that further changes join it.
    bool pending = false;
    // Counts announcements even when no assistive technology is listening.
    int announced = 0;
};

AccessNote* NoteOf(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    // Looks at direct children only. The note has no Q_OBJECT macro, so the search needs
    // dynamic_cast and not qobject_cast.
    for (QObject* child : widget->children())
        if (auto* note = dynamic_cast<AccessNote*>(child))
            return note;
    return nullptr;
}

AccessNote& MakeNote(QWidget* widget)
{
    // Looking first keeps a widget to a single note, on which NoteOf relies when it returns the
    // first match. The widget must not be null, as the new note needs an owner.
    if (AccessNote* note = NoteOf(widget))
        return *note;
    return *new AccessNote(widget);
}

Shown ShownOf(const QWidget* widget)
{
    const AccessNote* note = NoteOf(widget);
    return note != nullptr ? note->shown : Shown::AsDrawn;
}

// A caption as it reads: "&&" is "&", a single "&" marks the accelerator.
QString WithoutMnemonic(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // Stepping over the second "&" of a pair keeps it from being taken for a marker in
            // turn: "&&&Rok" becomes "&Rok". A lone "&" at the end is dropped.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

QRect GlobalRect(const QWidget* widget)
{
    // An invisible widget gives a null rectangle, which adds nothing when it is united with
    // another.
    return widget->isVisible() ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

// The interfaces of our own: a widget's children as Qt gives them, less those
// kept out of the tree.
class OwnAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // This method, child and indexOfChild all number the same list, so hiding one child shifts the
    // index in all three alike.
    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The type test is what permits the cast below. An interface without an object, such as
        // that of a drawn tab, gives -1.
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // An accessible name set on the widget fills in where Qt's own lookup finds none.
        if (t == QAccessible::Name && s.isEmpty())
            s = widget()->accessibleName();
        return s;
    }

protected:
    QList<QWidget*> shownChildren() const
    {
        // Built anew at every call, so children added, deleted or hidden from the tree since the
        // last one need no bookkeeping.
        QList<QWidget*> list;
        for (QObject* o : widget()->children())
            if (o->isWidgetType()) {
                auto* w = static_cast<QWidget*>(o);
                // A dialog can be a child in the object tree while being a window of its own; it
                // is not part of this widget's surface.
                if (!w->isWindow() && ShownOf(w) != Shown::Hidden)
                    list << w;
            }
        return list;
    }
};

// A text that cannot be edited, read whole: the parts of the text interface
// that a display or a label needs.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    // Fetched anew by each method that needs it, so offsets refer to the text of the moment.
    virtual QString shownText() const = 0;

    // There is neither cursor nor selection: the range is empty at 0, and requests to set one are
    // ignored.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString all = shownText();
        // The end is clamped from the start on, so any pair gives a valid piece. For the eight
        // characters "12:34:56", -3 and 99 become 0 and 8, while 6 and 2 give an empty text.
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    // Places of single characters are not worked out; the empty rectangle here and the -1 below
    // say so.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Start and end both equal the offset: an empty range without attributes.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = offset;
        *end = offset;
        return {};
    }
};

// A frame or a picture cell: a group, a read-only text (a digit display) or
// nothing, as its note says.
class DrawnAccessible : public OwnAccessible, public ReadOnlyText {
public:
    // Client is only the base class's role. The role method decides at each call, because the note
    // may be written after the interface was made.
    explicit DrawnAccessible(QWidget* w) : OwnAccessible(w, QAccessible::Client) {}
    using ReadOnlyText::text;

    QString shownText() const override
    {
        const AccessNote* note = NoteOf(widget());
        return note != nullptr ? note->value : QString();
    }
    QAccessible::Role role() const override
    {
        switch (ShownOf(widget())) {
        // Together with the readOnly flag set in the state method this describes a text field that
        // cannot be edited.
        case Shown::Text: return QAccessible::EditableText;
        case Shown::Hidden: return QAccessible::Client;
        default:
            // A panel counts as a group only when it has a name; an unnamed panel or a picture
            // stays a plain area.
            return dynamic_cast<PanelWidget*>(widget()) != nullptr && !widget()->accessibleName().isEmpty()
                       ? QAccessible::Grouping
                       : QAccessible::Client;
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (ShownOf(widget()) == Shown::Text)
            s.readOnly = true;
        // An OwnAccessible parent no longer lists a hidden widget, but its interface can still be
        // asked for directly, so the state says it too.
        if (ShownOf(widget()) == Shown::Hidden)
            s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        return OwnAccessible::text(t);
    }
    // A widget shown as text is read whole, so its parts are not offered as children.
    int childCount() const override { return ShownOf(widget()) == Shown::Text ? 0 : OwnAccessible::childCount(); }
    QRect rect() const override
    {
        QRect r = QAccessibleWidget::rect();
        const AccessNote* note = NoteOf(widget());
        // Stretches the rectangle over the whole row: cells covering x 10 to 29 and x 90 to 109
        // give 10 to 109.
        if (note != nullptr && note->last)
            r = r.united(GlobalRect(note->last));
        return r;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The result is an untyped pointer, so the cast must select the text interface's part of
        // the object; a plain "this" would point to another base. It is offered only while the
        // note says Text.
        if (t == QAccessible::TextInterface && ShownOf(widget()) == Shown::Text)
            return static_cast<QAccessibleTextInterface*>(this);
        return OwnAccessible::interface_cast(t);
    }
};

// A gauge: a progress bar from 0 to 100.
class GaugeAccessible : public OwnAccessible, public QAccessibleValueInterface {
public:
    // The typed parameter is what lets the gauge method cast the widget without a check.
    explicit GaugeAccessible(GaugeWidget* w) : OwnAccessible(w, QAccessible::ProgressBar) {}

    GaugeWidget* gauge() const { return static_cast<GaugeWidget*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QStringLiteral("%1 %").arg(gauge()->progress());
        return OwnAccessible::text(t);
    }
    QVariant currentValue() const override { return gauge()->progress(); }
    // The gauge only displays, so a request to set its value is ignored.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return OwnAccessible::interface_cast(t);
    }
};

// A button of ours: its caption as its name, its selected look as the
// checked state of a toggle, its right click as its menu.
class ButtonAccessible : public OwnAccessible {
public:
    explicit ButtonAccessible(ButtonWidget* w) : OwnAccessible(w, QAccessible::Button) {}

    ButtonWidget* button() const { return static_cast<ButtonWidget*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // A name set on the button wins; otherwise the caption serves without its marker, so that
        // "&Rok" reads "Rok".
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return WithoutMnemonic(button()->text());
        // Qt turns the marked letter into its key combination, Alt+R for "&Rok"; a caption without
        // a marker gives an empty text.
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return OwnAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only buttons marked by ShowAsToggle can be checked, and the flag follows the look the
        // button draws, not Qt's own checkable property.
        if (ShownOf(button()) == Shown::Toggle) {
            s.checkable = true;
            s.checked = button()->selectedLook();
        }
        s.pressed = button()->isDown() || button()->pressedLook();
        if (button()->onRightClick)
            s.hasPopup = true;
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers neither action, and the menu action appears only when a
        // right-click handler is set. The inherited actions are added in both cases.
        if (button()->isEnabled()) {
            names << pressAction();
            if (button()->onRightClick)
                names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Checked again here, because the button may have been disabled since its actions were
        // listed.
        if (!button()->isEnabled())
            return;
        if (action == pressAction())
            button()->click();
        else if (action == showMenuAction() && button()->onRightClick)
            button()->onRightClick();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QKeySequence key = QKeySequence::mnemonic(button()->text());
        if (action == pressAction() && !key.isEmpty())
            return {key.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// One tab of the tab set, drawn by the set.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The index is fixed for the life of the interface, while caption, place and state are looked
    // up at each call.
    TabAccessible(TabStripWidget* strip, int index) : strip_(strip), index_(index) {}

    // A tab ends with its strip or when the strip has become too short for it: index 3 is no
    // longer valid with three tabs.
    bool isValid() const override { return strip_ && index_ < strip_->count(); }
    // No QObject stands behind a drawn tab, so Qt cannot find or free its interface by object; the
    // tab list keeps the ids instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip_ ? strip_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(strip_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return WithoutMnemonic(strip_->caption(index_));
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(strip_->caption(index_)).toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !strip_->isVisible())
            return {};
        const QRect r = strip_->tabRect(index_);
        // The tab's rectangle is in the strip's coordinates, so only its corner has to be mapped
        // to the screen.
        return {strip_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A blank state is the answer for a tab that has ended; going on would reach through a
        // null pointer once the strip is deleted.
        if (!isValid())
            return s;
        s.selectable = true;
        s.selected = strip_->current() == index_;
        s.invisible = !strip_->isVisible();
        s.disabled = !strip_->isEnabled();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Calls the strip's callback directly. Nothing happens when the strip is disabled, the tab
        // has ended or no callback is set.
        if (action == pressAction() && isValid() && strip_->isEnabled() && strip_->onUserSelect)
            strip_->onUserSelect(index_);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return action == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
    }

private:
    // Qt's registry can hold this interface longer than the strip lives; the pointer then turns
    // null and isValid reports it.
    QPointer<TabStripWidget> strip_;
    int index_;
};

// The tab set: a page tab list with a tab for each page.
class TabListAccessible : public OwnAccessible {
public:
    explicit TabListAccessible(TabStripWidget* w) : OwnAccessible(w, QAccessible::PageTabList) {}
    ~TabListAccessible() override
    {
        // The tabs were registered by id and belong to no object, so without this they would stay
        // in Qt's registry after the list is gone.
        for (QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would delete the same ids a second time.
    TabListAccessible(const TabListAccessible&) = delete;
    TabListAccessible& operator=(const TabListAccessible&) = delete;

    TabStripWidget* strip() const { return static_cast<TabStripWidget*>(widget()); }
    // The children here are the drawn tabs, so the widget children that the base class would list
    // do not appear.
    int childCount() const override { return strip()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= strip()->count())
            return nullptr;
        // Fills the list in order up to the index, so that position and tab number agree: asking
        // first for tab 2 makes 0, 1 and 2. Later calls return the same interfaces. Entries stay
        // when the strip gets shorter and then report themselves as not valid.
        while (static_cast<int>(tabs_.size()) <= index)
            tabs_.push_back(
                QAccessible::registerAccessibleInterface(new TabAccessible(strip(), static_cast<int>(tabs_.size()))));
        return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Tabs have no object to compare, so the interfaces themselves are compared. Only tabs
        // that child has already made can be found.
        for (std::size_t i = 0; i < tabs_.size(); ++i)
            if (QAccessible::accessibleInterface(tabs_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point is in screen coordinates, as are the rectangles. Tabs of a hidden strip have
        // empty rectangles and are never hit.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* tab = child(i); tab->rect().contains(x, y))
                return tab;
        return nullptr;
    }

private:
    // Mutable because Qt declares child as const, while here it fills the list on demand.
    mutable std::vector<QAccessible::Id> tabs_;
};

QString PlainText(const QLabel* label)
{
    const QString text = label->text();
    // With AutoText a label decides by the look of its text whether it is markup, so the same test
    // is made here before the tags are stripped.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    // QLabel treats "&" as a marker only when it has a buddy; without one, "A & B" is displayed as
    // written and must be read that way.
    return label->buddy() != nullptr ? WithoutMnemonic(text) : text;
}

// A label: named by its accessible name, its text then being its value;
// without a name, its text is its name as Qt has it.
class LabelAccessible : public OwnAccessible, public ReadOnlyText {
public:
    explicit LabelAccessible(QLabel* w) : OwnAccessible(w, QAccessible::StaticText) {}
    using ReadOnlyText::text;

    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    QString shownText() const override { return PlainText(label()); }
    QAccessible::Role role() const override
    {
        // A label that holds a picture and no text is presented as a graphic.
        return label()->text().isEmpty() && !label()->pixmap().isNull() ? QAccessible::Graphic
                                                                        : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        const bool named = !label()->accessibleName().isEmpty();
        if (t == QAccessible::Name)
            return named ? label()->accessibleName() : shownText();
        // An unnamed label has no value, since its text is already given as the name and would
        // otherwise appear twice.
        if (t == QAccessible::Value)
            return named ? shownText() : QString();
        return OwnAccessible::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto list = QAccessibleWidget::relations(match);
        // The argument is a set of flags, so the buddy is added only when Labelled is among the
        // relations asked for.
        if ((match & QAccessible::Labelled) && label()->buddy() != nullptr)
            list.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return list;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return OwnAccessible::interface_cast(t);
    }
};

// A list to choose from: named by its purpose (its accessible name), its
// choice its value; its list of choices (and its line, where it can be typed
// into) its children.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    // The list of choices is child 0, and the line, when there is one, is child 1. The methods
    // child and indexOfChild must keep to the same order.
    int childCount() const override { return combo()->lineEdit() != nullptr ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit() != nullptr)
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() != nullptr && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        QString value = combo()->lineEdit() != nullptr ? combo()->lineEdit()->text() : combo()->currentText();
        if (t == QAccessible::Value)
            return value;
        // Without an accessible name the current choice stands in, so name and value are then the
        // same.
        if (t == QAccessible::Name)
            return combo()->accessibleName().isEmpty() ? value : combo()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Read from the popup's view at each call; collapsed is set as its opposite, so exactly
        // one of the two holds.
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        s.hasPopup = true;
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both actions open the list, so a client reaches it by either name.
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* MakeInterface(const QString& /*className*/, QObject* object)
{
    // Null tells Qt that this factory has nothing for the object, and it goes on to the next one.
    // An interface that is returned passes into Qt's keeping.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // The program's own classes are tested before QLabel and QComboBox, so one that derived from
    // these would still get its own interface. The casts accept derived classes as well.
    if (auto* strip = dynamic_cast<TabStripWidget*>(w))
        return new TabListAccessible(strip);
    if (auto* gauge = dynamic_cast<GaugeWidget*>(w))
        return new GaugeAccessible(gauge);
    if (auto* button = dynamic_cast<ButtonWidget*>(w))
        return new ButtonAccessible(button);
    if (dynamic_cast<ImageWidget*>(w) != nullptr || dynamic_cast<PanelWidget*>(w) != nullptr)
        return new DrawnAccessible(w);
    if (auto* label = qobject_cast<QLabel*>(w))
        return new LabelAccessible(label);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return new ComboAccessible(combo);
    return nullptr;
}

// What assistive technology hears of a change now.
void Announce(QWidget* widget, AccessNote& note)
{
    // Cleared first, so that a timer still waiting from an earlier change finds nothing left to
    // announce.
    note.pending = false;
    note.toldAt = CurrentStamp();
    ++note.announced;
    const QString before = note.told;
    const auto* label = qobject_cast<QLabel*>(widget);
    note.told = label != nullptr ? PlainText(label) : note.value;
    // The bookkeeping above is done even when nobody listens, so that the time, the count and the
    // last text are right when assistive technology starts later.
    if (!QAccessible::isActive())
        return;
    // A gauge is announced by its number and needs no text event.
    if (auto* gauge = dynamic_cast<GaugeWidget*>(widget)) {
        QAccessibleValueChangeEvent event(widget, gauge->progress());
        QAccessible::updateAccessibility(&event);
        return;
    }
    // Offset 0 with the old and the new text reports that the whole text was replaced, however
    // little of it differs.
    QAccessibleTextUpdateEvent event(widget, 0, before, note.told);
    QAccessible::updateAccessibility(&event);
}

// The least time between two announcements of one widget, in milliseconds. It also stands in as
// the time elapsed for a widget never announced before.
constexpr qint64 kQuietMs = 1000;

}  // namespace

void InstallAccessibility()
{
    // The last factory installed is asked first; QApplication installs the
    // one of Qt's widgets when it is made.
    QAccessible::removeFactory(&MakeInterface);
    // The removal just before matters on a repeated call: the factory then ends up last in the
    // list again and is not listed twice.
    QAccessible::installFactory(&MakeInterface);
    InstallKeyboardHelpers();
    InstallPlacement();
}

// The text itself comes separately through SetAccessibleValue. A null last means that the text
// covers this widget alone.
void ShowAsText(QWidget* widget, const QString& name, QWidget* last)
{
    AccessNote& note = MakeNote(widget);
    note.shown = Shown::Text;
    note.last = last;
    widget->setAccessibleName(name);
}

// ButtonAccessible reads this mark to report a checked state, and NoteCheckedChanged sends nothing
// for a button without it.
void ShowAsToggle(QWidget* button) { MakeNote(button).shown = Shown::Toggle; }

// The widget leaves the tree only where its parent has one of the interfaces derived from
// OwnAccessible; Qt's own interfaces do not read the note.
void HideFromAccess(QWidget* widget) { MakeNote(widget).shown = Shown::Hidden; }

void SetAccessibleValue(QWidget* widget, const QString& value, bool announce)
{
    AccessNote& note = MakeNote(widget);
    // An unchanged value ends here, so a caller may set it at every tick without causing
    // announcements.
    if (note.value == value)
        return;
    note.value = value;
    // Without announce the value is stored silently; a client that asks still reads the new one.
    if (announce)
        NoteValueChanged(widget);
}

QString AccessibleValue(const QWidget* widget)
{
    const AccessNote* note = NoteOf(widget);
    return note != nullptr ? note->value : QString();
}

void NoteValueChanged(QWidget* widget)
{
    AccessNote& note = MakeNote(widget);
    // Skips a label whose text is the one last announced. The test of toldAt is needed because the
    // remembered text starts out empty and would match a label that is still empty.
    if (const auto* label = qobject_cast<QLabel*>(widget);
        label != nullptr && note.toldAt && PlainText(label) == note.told)
        return;
    // Stamps count in days, hence the factor of milliseconds in a day: 0.4 s apart gives 400.
    // Rounding absorbs the inexact fractions.
    const qint64 sinceMs =
        note.toldAt ? static_cast<qint64>(std::llround((CurrentStamp() - *note.toldAt) * 86'400'000.0)) : kQuietMs;
    // A negative time means that the clock was set back. Without this case the wait worked out
    // below would grow by the size of that step.
    if (sinceMs >= kQuietMs || sinceMs < 0) {
        Announce(widget, note);
        return;
    }
    // One timer is enough, because Announce reads the value when it runs and so picks up the
    // latest change.
    if (note.pending)
        return;
    note.pending = true;
    // Waits for the rest of the quiet time, 600 ms when 400 have passed. The note is the context
    // object and a child of the widget, so deleting the widget drops the timer before either
    // reference goes stale.
    QTimer::singleShot(static_cast<int>(kQuietMs - sinceMs), &note, [widget, &note] {
        if (note.pending)
            Announce(widget, note);
    });
}

void NoteTextsChanged(QWidget* window)
{
    // Only named labels are taken, those whose text is their value. Once announced, a label with
    // unchanged text is dropped in NoteValueChanged.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->accessibleName().isEmpty())
            NoteValueChanged(label);
}

void NoteTabChanged(QWidget* strip, int from, int to)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
    if (list == nullptr)
        return;
    // The event says which flag changed, not its new value. Clients read that from the tab's
    // state, so the strip must already stand on the new tab.
    QAccessible::State selected;
    selected.selected = true;
    // Both tabs change, the one left and the one entered. A negative index means no tab and is
    // skipped, and child gives null for one past the end.
    for (int index : {from, to})
        if (QAccessibleInterface* tab = index >= 0 ? list->child(index) : nullptr) {
            QAccessibleStateChangeEvent event(tab, selected);
            QAccessible::updateAccessibility(&event);
        }
}

void NoteCheckedChanged(QWidget* button)
{
    if (!QAccessible::isActive() || ShownOf(button) != Shown::Toggle)
        return;
    // Again only the flag that changed is named, so the button must show its new look before this
    // is called.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(button, checked);
    QAccessible::updateAccessibility(&event);
}

// Gives 0 for a widget that was never described.
int AnnouncedChanges(const QWidget* widget)
{
    const AccessNote* note = NoteOf(widget);
    return note != nullptr ? note->announced : 0;
}

}  // namespace platform
