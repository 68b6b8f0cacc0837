// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls added to the window's designed layout meet WCAG AA: their text
// 4.5:1 against what it is drawn on, their marks and arrows 3:1, in the
// colours the style draws them with.

#include <QTest>

#include <functional>

#include "FormFixtures.h"
#include "TestWorld.h"
#include "platform/Keyboard.h"

using Pick = std::function<platform::Control&(TForm2&)>;
// The macro specialises a Qt template for the type, so it has to stand at global scope. It lets a
// QTest column carry the picking function by value.
Q_DECLARE_METATYPE(Pick)

namespace {

// Where a colour is drawn on: the control's own role, or the page (the
// parent's window colour) for what is drawn without a face of its own.
enum class On { Own, Page };

}  // namespace
// Placed after the closing brace because the macro cannot be used inside a namespace; the enum
// itself stays local to this file.
Q_DECLARE_METATYPE(On)
Q_DECLARE_METATYPE(QPalette::ColorRole)

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void newControlsMeetAA_data();
    void newControlsMeetAA();
};

void TestContrast::newControlsMeetAA_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QPalette::ColorRole>("ink");
    QTest::addColumn<QPalette::ColorRole>("paper");
    QTest::addColumn<On>("on");
    QTest::addColumn<double>("least");
    using R = QPalette::ColorRole;
    // Values must be streamed in the order and with the exact types of the addColumn calls above.
    // The typed parameters turn each lambda into a Pick first; streamed raw, a lambda would have
    // its own type and not match the column.
    auto row = [](const char* name, Pick pick, R ink, R paper, On on, double least) {
        QTest::newRow(name) << pick << ink << paper << on << least;
    };
    // clang-format off
    row("length label",      [](TForm2& f) -> platform::Control& { return f.LengthLabel; },      R::WindowText, R::Window, On::Page, 4.5);
    row("length text",       [](TForm2& f) -> platform::Control& { return f.LengthSpinBox; },    R::Text,       R::Base,   On::Own,  4.5);
    // The spin box has two rows because its digits and its arrows use different roles: Text on
    // Base at 4.5, ButtonText on Button at 3.0.
    row("length arrows",     [](TForm2& f) -> platform::Control& { return f.LengthSpinBox; },    R::ButtonText, R::Button, On::Own,  3.0);
    row("sound caption",     [](TForm2& f) -> platform::Control& { return f.SoundCheckBox; },    R::WindowText, R::Window, On::Page, 4.5);
    row("sound tick",        [](TForm2& f) -> platform::Control& { return f.SoundCheckBox; },    R::Text,       R::Base,   On::Own,  3.0);
    row("own rhythm label",  [](TForm2& f) -> platform::Control& { return f.OwnRhythmLabel; },   R::WindowText, R::Window, On::Page, 4.5);
    row("own rhythm",        [](TForm2& f) -> platform::Control& { return f.OwnRhythmButton; },  R::ButtonText, R::Button, On::Own,  4.5);
    row("own rhythm edit",   [](TForm2& f) -> platform::Control& { return f.OwnRhythmEditButton; }, R::ButtonText, R::Button, On::Own, 4.5);
    row("volume label",      [](TForm2& f) -> platform::Control& { return f.VolumeLabel; },      R::WindowText, R::Window, On::Page, 4.5);
    row("volume text",       [](TForm2& f) -> platform::Control& { return f.VolumeSpinBox; },    R::Text,       R::Base,   On::Own,  4.5);
    row("volume arrows",     [](TForm2& f) -> platform::Control& { return f.VolumeSpinBox; },    R::ButtonText, R::Button, On::Own,  3.0);
    row("summary",           [](TForm2& f) -> platform::Control& { return f.SummaryLabel; },     R::WindowText, R::Window, On::Page, 4.5);
    // A button measured against the page: ButtonText is read from the button's own palette, Window
    // from its parent's.
    row("place line",        [](TForm2& f) -> platform::Control& { return f.PlaceButton; },      R::ButtonText, R::Window, On::Page, 4.5);
    row("this year's",       [](TForm2& f) -> platform::Control& { return f.ThisYearButton; },   R::ButtonText, R::Window, On::Page, 4.5);
    row("Nyní",              [](TForm2& f) -> platform::Control& { return f.NowButton; },        R::ButtonText, R::Button, On::Own,  4.5);
    // clang-format on
}

void TestContrast::newControlsMeetAA()
{
    QFETCH(Pick, pick);
    QFETCH(QPalette::ColorRole, ink);
    QFETCH(QPalette::ColorRole, paper);
    QFETCH(On, on);
    QFETCH(double, least);
    // Locals are destroyed in reverse order, so the world outlives the form made after it.
    const TestWorld world;
    FormOnAlmanac made;
    const QWidget* control = pick(made.form).Widget();
    // A Page row needs a control that has a parent: parentWidget() is null for a top-level widget,
    // and the palette read below would then crash.
    const QWidget* ground = on == On::Own ? control : control->parentWidget();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor front = control->palette().color(group, ink);
        const QColor back = ground->palette().color(group, paper);
        // Equality passes, so a ratio of exactly 4.5 is enough. A failure leaves the function at
        // once, so when Active fails the Inactive group is not measured for that row.
        QVERIFY2(platform::ContrastRatio(front, back) >= least,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(front.name(), back.name())
                                .arg(platform::ContrastRatio(front, back))));
    }
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
