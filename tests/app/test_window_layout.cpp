// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as it is laid out, written down whole: every widget's place
// in the tree (the stacking order), class, geometry, visibility, texts, hints,
// accessible names, font, colours and the focus chain, compared with the
// reference tests/app/window_layout.txt line by line. A change to the layout
// that is meant shows up here as a diff of that file; to take it over, run the
// test with OMBRAVA_WRITE_LAYOUT=1 and read the diff before committing it.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <optional>

#include "FormFixtures.h"
#include "LinuxFaces.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "platform/Widgets.h"

namespace {

// Where `w` sits below `root`: its index among its parent's widgets, level by level.
QString PathOf(const QWidget* w, const QWidget* root)
{
    QStringList steps;
    // Climbs from the widget to the root and prepends each index, so the path reads from the root
    // down: the second widget inside the root's first widget is "/0/1". The root itself adds no
    // step and comes out as "/".
    for (; w != nullptr && w != root; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        int index = 0;
        // Only widgets are counted. Layouts, timers and other plain objects share the child list,
        // and counting them would shift the paths when nothing visible had changed.
        for (const QObject* child : parent->children()) {
            if (child == w)
                break;
            if (child->isWidgetType())
                ++index;
        }
        steps.prepend(QString::number(index));
    }
    return w == root ? QLatin1Char('/') + steps.join(QLatin1Char('/')) : QStringLiteral("(outside)");
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Twelve "#rrggbb" names in a fixed order: the six roles for the active state, then the same six
// for the disabled one. The reference depends on this order, so a role added or moved changes
// every line of it.
QString ColoursOf(const QWidget* w)
{
    QStringList parts;
    const QPalette& pal = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText})
            parts << pal.color(group, role).name();
    return parts.join(QLatin1Char(',')) + (w->autoFillBackground() ? QStringLiteral(" filled") : QString());
}

// What a widget of each kind shows beyond the common properties.
QString KindOf(const QWidget* w, const QWidget* root)
{
    // The checks are independent rather than an else-chain, because one widget can match several:
    // a flat push button gets its text as a QAbstractButton and then " flat". Each piece brings
    // its own leading space, so any mix of them joins cleanly.
    QString s;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        s += QStringLiteral(" text=") + Quoted(label->text());
        if (label->buddy() != nullptr)
            s += QStringLiteral(" buddy=") + PathOf(label->buddy(), root);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        s += QStringLiteral(" text=") + Quoted(button->text()) +
             (button->isChecked() ? QStringLiteral(" checked") : QString());
    if (const auto* push = qobject_cast<const QPushButton*>(w); push != nullptr && push->isFlat())
        s += QStringLiteral(" flat");
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        s += QStringLiteral(" title=") + Quoted(box->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        s += QStringLiteral(" text=%1 max=%2").arg(Quoted(edit->text())).arg(edit->maxLength());
    // The numbers are filled in first and the two texts together in one call, so a percent sign
    // with a digit inside the suffix is not taken for a marker still to be filled.
    if (const auto* spin = qobject_cast<const QSpinBox*>(w))
        s += QStringLiteral(" value=%1 range=%2..%3 suffix=%4 minimumText=%5")
                 .arg(spin->value())
                 .arg(spin->minimum())
                 .arg(spin->maximum())
                 .arg(Quoted(spin->suffix()), Quoted(spin->specialValueText()));
    // dynamic_cast goes by the C++ type alone, so it works whether or not the class carries
    // Q_OBJECT, which qobject_cast would need.
    if (const auto* image = dynamic_cast<const platform::ImageWidget*>(w); image && !image->picture().isNull()) {
        const QImage& pic = image->picture();
        // The hash runs over the image's raw storage, bytes per line times height, so the pixel
        // format and any padding at the ends of rows count as well as the visible colours.
        const QByteArray bytes(reinterpret_cast<const char*>(pic.constBits()), pic.sizeInBytes());
        s += QStringLiteral(" picture=%1x%2:%3")
                 .arg(pic.width())
                 .arg(pic.height())
                 .arg(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
    }
    // A widget without a cursor of its own reports its parent's. The attribute keeps such
    // inherited cursors out, so one cursor set on a container shows up on one line only.
    if (w->testAttribute(Qt::WA_SetCursor))
        s += QStringLiteral(" cursor=%1").arg(static_cast<int>(w->cursor().shape()));
    if (!w->styleSheet().isEmpty())
        s += QStringLiteral(" style=") + Quoted(w->styleSheet());
    if (const auto* button = dynamic_cast<const platform::ButtonWidget*>(w); button && button->linkLook())
        s += QStringLiteral(" link");
    return s;
}

QString LineOf(const QWidget* w, const QWidget* root)
{
    // The position is relative to the parent, so moving a container changes its own line and
    // leaves those of its children alone.
    const QRect g = w->geometry();
    const QFont& f = w->font();
    // isHidden() is used because isVisible() is false for everything in a window that has not been
    // shown; it marks only what is hidden in its own right. The pixel size is -1 for a font sized
    // in points. The last four texts go in with one call, so a marker-like "%1" in a tool tip or
    // caption stays as it is.
    return QStringLiteral("%1 %2 %3,%4 %5x%6%7 focus=%8 font=%9/%10/%11 tip=%12 name=%13 colours=%14%15")
        .arg(PathOf(w, root), QString::fromLatin1(w->metaObject()->className()))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(w->isHidden() ? QStringLiteral(" hidden") : QString())
        .arg(static_cast<int>(w->focusPolicy()))
        .arg(f.family())
        .arg(f.pixelSize())
        .arg(f.bold() ? 1 : 0)
        .arg(Quoted(w->toolTip()), Quoted(w->accessibleName()), ColoursOf(w), KindOf(w, root));
}

// Depth first, each parent before its children. The root is passed on unchanged, so all paths
// count from the same widget, and non-widgets are skipped just as PathOf skips them.
void DescribeTree(const QWidget* w, const QWidget* root, QStringList& lines)
{
    lines << LineOf(w, root);
    for (const QObject* child : w->children())
        if (child->isWidgetType())
            DescribeTree(static_cast<const QWidget*>(child), root, lines);
}

// The window whole: the tree, then the focus chain from the window round to it.
QStringList Describe(const QWidget* form)
{
    QStringList lines;
    DescribeTree(form, form, lines);
    lines << QStringLiteral("focus chain:");
    // Qt's focus chain is a ring that also holds widgets which take no focus, so the walk starts
    // after the window and ends on coming back to it. The policy is tested by its Tab bit, which
    // catches combined values too: StrongFocus is 11 and contains TabFocus, 1.
    for (const QWidget* w = form->nextInFocusChain(); w != nullptr && w != form; w = w->nextInFocusChain())
        lines << PathOf(w, form) + (w->focusPolicy() & Qt::TabFocus ? QStringLiteral(" tab") : QString());
    return lines;
}

QString ReferencePath() { return QStringLiteral(OMBRAVA_TESTS_DIR "/app/window_layout.txt"); }

}  // namespace

// One control of the window, for a table of cases.
using Pick = std::function<platform::Control&(TForm2&)>;
// Lets QTest carry a Pick through its data table. The rows hold functions and not controls,
// because the table is filled before the window of a row exists.
Q_DECLARE_METATYPE(Pick)

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    // The faces and hinting of the run that wrote the reference, before any
    // text is measured.
    void initTestCase() { faces_.emplace(); }
    void cleanupTestCase() { faces_.reset(); }
    void init() { world_.emplace(); }

    void windowIsLaidOutAsTheReference()
    {
        // The hints that name this year are those of the reference's year.
        const ClockOverride clock(EncodeDate(2026, 12, 31) + 0.5);
        const TForm2 form;
        const QStringList lines = Describe(&form);
        QFile file(ReferencePath());
        if (qEnvironmentVariableIsSet("OMBRAVA_WRITE_LAYOUT")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            QSKIP("reference written");
        }
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(ReferencePath()));
        const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QCOMPARE(lines[i], expected[i]);
        QCOMPARE(lines.size(), expected.size());
    }

    // Memo1's text view is made when the memo is first shown, where the memo
    // is: filling it, in its font and colours, read-only, and in its place
    // in the tab order (after "Letní čas", before "Přestupný rok").
    void memoViewIsMadeInTheMemosPlace()
    {
        StartedForm started;
        QVERIFY(started.Show(true));
        TForm2& form = *started.form;
        QVERIFY(!form.Memo1.Visible());
        // Nothing may ask for the view before the first Show(): until then there is none.
        QCOMPARE(form.Memo1.View(), nullptr);
        form.Memo1.Show();
        QPlainTextEdit* view = form.Memo1.View();
        QVERIFY(view != nullptr);
        QStringList lines;
        DescribeTree(view, view, lines);
        // Cuts each line before its colours, which also removes the details that follow them. The
        // palette is compared as a whole further down.
        for (QString& line : lines)
            line = line.section(QLatin1String(" colours="), 0, 0);
        // The numbers fit together: a frame of 2 on each side leaves 364x200 of 368x204, shared by
        // the 186 high text area and the 14 high scroll bar at 2 + 186 = 188. The vertical bar is
        // not needed for an empty memo, so its hidden container keeps Qt's initial 100x30. The bar
        // inside is not marked hidden, since only its container is.
        const QStringList expected = {
            QStringLiteral("/ QPlainTextEdit 0,0 368x204 focus=11 font=Fixedsys/13/1 tip=\"\" name=\"\""),
            QStringLiteral("/0 QWidget 2,2 364x186 focus=0 font=Fixedsys/13/1 tip=\"\" name=\"\""),
            QStringLiteral("/1 QWidget 0,0 100x30 hidden focus=0 font=Fixedsys/13/1 tip=\"\" name=\"\""),
            QStringLiteral("/1/0 QScrollBar 0,0 100x30 focus=0 font=Fixedsys/13/1 tip=\"\" name=\"\""),
            QStringLiteral("/2 QWidget 2,188 364x14 focus=0 font=Fixedsys/13/1 tip=\"\" name=\"\""),
            QStringLiteral("/2/0 QScrollBar 0,0 364x14 focus=0 font=Fixedsys/13/1 tip=\"\" name=\"\""),
        };
        QCOMPARE(lines, expected);
        QCOMPARE(view->palette(), form.Memo1.Widget()->palette());
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(view->frameShape(), QFrame::Box);

        // Each key goes to whatever has the focus at that moment, so every step starts where the
        // last one ended. Tab can leave the view because it is read-only; an editable
        // QPlainTextEdit would by default insert a tab character.
        form.CheckBox1.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        // The focus is in the inner view, yet the memo has to report it as its own.
        QVERIFY(form.Memo1.Focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.CheckBox2.Widget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form.CheckBox1.Widget());

        // The lines given go to the view, and come back as given.
        const std::vector<std::string> text = {"a", "", "b"};
        // The empty middle line checks that blank lines survive both ways and that no newline is
        // added at the end.
        form.Memo1.SetLines(text);
        QCOMPARE(view->toPlainText(), QStringLiteral("a\n\nb"));
        QCOMPARE(form.Memo1.Lines(), text);
    }

    // What goes beyond the designed layout is reached by Tab only after the
    // designed controls of its page, and the window's own buttons last.
    void addedControlsComeLastInTheTabOrder()
    {
        const TForm2 form;
        QList<const QWidget*> chain;
        for (const QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
            chain << w;
        const auto before = [&chain](const platform::Control& a, const platform::Control& b) {
            return chain.indexOf(a.Widget()) < chain.indexOf(b.Widget());
        };
        QVERIFY(before(form.Button9, form.OwnRhythmButton));
        QVERIFY(before(form.Edit4, form.PlaceButton));
        QVERIFY(before(form.PlaceButton, form.ThisYearButton));
        QVERIFY(before(form.Button10, form.NowButton));
        // Direct neighbours in the chain, a stricter check than the order above: not even a widget
        // that takes no focus may stand between them.
        QCOMPARE(form.Button1.Widget()->nextInFocusChain(), form.Button2.Widget());
        QCOMPARE(form.Button21.Widget()->nextInFocusChain(), form.Edit3.Widget());
    }

    // Each control of "Dech" that takes the keyboard hands Ctrl+Tab to the
    // window's page switch, as "Konec" does.
    // clang-format off
    void ctrlTabLeavesDechFromEachControl_data()
    {
        QTest::addColumn<Pick>("control");
        // The return type has to be written out: a deduced one would drop the reference and return
        // a button by value.
        QTest::newRow("Start") << Pick([](TForm2& f) -> platform::Control& { return f.Button1; });
        QTest::newRow("Stop") << Pick([](TForm2& f) -> platform::Control& { return f.Button2; });
        QTest::newRow("Pauza") << Pick([](TForm2& f) -> platform::Control& { return f.Button3; });
        QTest::newRow("Button5") << Pick([](TForm2& f) -> platform::Control& { return f.Button5; });
        QTest::newRow("Button6") << Pick([](TForm2& f) -> platform::Control& { return f.Button6; });
        QTest::newRow("Button7") << Pick([](TForm2& f) -> platform::Control& { return f.Button7; });
        QTest::newRow("Button8") << Pick([](TForm2& f) -> platform::Control& { return f.Button8; });
        QTest::newRow("Button9") << Pick([](TForm2& f) -> platform::Control& { return f.Button9; });
        QTest::newRow("own rhythm") << Pick([](TForm2& f) -> platform::Control& { return f.OwnRhythmButton; });
        QTest::newRow("own rhythm ...") << Pick([](TForm2& f) -> platform::Control& { return f.OwnRhythmEditButton; });
        QTest::newRow("Zvuk") << Pick([](TForm2& f) -> platform::Control& { return f.SoundCheckBox; });
        QTest::newRow("length") << Pick([](TForm2& f) -> platform::Control& { return f.LengthSpinBox; });
        QTest::newRow("volume") << Pick([](TForm2& f) -> platform::Control& { return f.VolumeSpinBox; });
    }
    // clang-format on

    void ctrlTabLeavesDechFromEachControl()
    {
        QFETCH(Pick, control);
        StartedForm started;
        QVERIFY(started.Show(true));
        TForm2& form = *started.form;
        // Starts from the first tab, so that one step of the page switch must land on index 1.
        form.TabSet1.UserSelect(0);
        QWidget* widget = control(form).Widget();
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Tab, Qt::ControlModifier);
        // The page and the tab are checked separately, because both must follow the switch.
        QCOMPARE(form.Notebook1.ActivePage(), std::string("Tatvy"));
        QCOMPARE(form.TabSet1.TabIndex(), 1);
        QVERIFY(started.dialogs.errors.empty());
    }

    // Enter in each field of the date entry analyses the day and shows its table.
    // clang-format off
    void enterAnalysesFromEachDateField_data()
    {
        QTest::addColumn<Pick>("control");
        QTest::newRow("day") << Pick([](TForm2& f) -> platform::Control& { return f.Edit1; });
        QTest::newRow("year") << Pick([](TForm2& f) -> platform::Control& { return f.Edit2; });
        QTest::newRow("Letní čas") << Pick([](TForm2& f) -> platform::Control& { return f.CheckBox1; });
        QTest::newRow("Přestupný rok") << Pick([](TForm2& f) -> platform::Control& { return f.CheckBox2; });
    }
    // clang-format on

    void enterAnalysesFromEachDateField()
    {
        QFETCH(Pick, control);
        // The clock is fixed before the window is made, so whatever the window reads while
        // starting is already the set time. Declared first, it also outlasts the window.
        ClockOverride clock(EncodeDate(2024, 12, 14) + EncodeTime(9, 5, 3, 0));
        StartedForm started;
        QVERIFY(started.Show(true));
        TForm2& form = *started.form;
        // Without this check a memo that was visible from the start would pass as the result of
        // Enter.
        QVERIFY(!form.Memo1.Visible());
        QWidget* widget = control(form).Widget();
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QVERIFY(form.Memo1.Visible());
        // Day and then month, two digits each: 14 December gives "1412.txt". This shows which day
        // was analysed, beyond the memo having appeared.
        QCOMPARE(DayFileName, std::string("1412.txt"));
        QVERIFY(started.dialogs.errors.empty());
    }

private:
    std::optional<LinuxFaces> faces_;
    std::optional<TestWorld> world_;
};

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
