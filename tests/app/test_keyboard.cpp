// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window, Nyní and Místo by the keyboard alone: the focus frame on the
// controls of both pages, against the page and the control's face; Shift+F10
// as the Menu key; Esc closing Nyní and Místo; Nyní starting on what is in
// force.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

#include "FormFixtures.h"
#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/now/NowWindow.h"
#include "app/place/PlaceDialog.h"
#include "platform/Keyboard.h"
#include "zones/Cities.h"
#include "zones/TimeZones.h"

using Pick = std::function<platform::Control&(TForm2&)>;
Q_DECLARE_METATYPE(Pick)

namespace {

// The captions of the next menu that opens, which is then closed: looked for
// at each turn of the event loop, for at most `turns` turns.
class MenuReader : public QObject {
public:
    explicit MenuReader(int turns = 200) : turns_(turns)
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    captions << action->text();
                menu->close();
                timer_.stop();
            } else if (--turns_ <= 0) {
                timer_.stop();
            }
        });
        timer_.start();
    }
    bool done() const { return !timer_.isActive(); }
    QStringList captions;

private:
    QTimer timer_;
    int turns_;
};

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void focusFrameOnEveryKindOfControl_data();
    void focusFrameOnEveryKindOfControl();
    void shiftF10OpensTheMenuOfAMonth();
    void nowStartsOnTheTattvaAndEscCloses();
    void escClosesThePlace();
};

void TestKeyboard::focusFrameOnEveryKindOfControl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Pick>("pick");
    // clang-format off
    QTest::newRow("month button")  << 1 << Pick([](TForm2& f) -> platform::Control& { return f.Button4; });
    QTest::newRow("date field")    << 1 << Pick([](TForm2& f) -> platform::Control& { return f.Edit1; });
    QTest::newRow("summer box")    << 1 << Pick([](TForm2& f) -> platform::Control& { return f.CheckBox1; });
    QTest::newRow("place line")    << 1 << Pick([](TForm2& f) -> platform::Control& { return f.PlaceButton; });
    QTest::newRow("Start")         << 0 << Pick([](TForm2& f) -> platform::Control& { return f.Button1; });
    QTest::newRow("preset")        << 0 << Pick([](TForm2& f) -> platform::Control& { return f.Button5; });
    QTest::newRow("sound box")     << 0 << Pick([](TForm2& f) -> platform::Control& { return f.SoundCheckBox; });
    QTest::newRow("length")        << 0 << Pick([](TForm2& f) -> platform::Control& { return f.LengthSpinBox; });
    QTest::newRow("Konec")         << 0 << Pick([](TForm2& f) -> platform::Control& { return f.Button10; });
    // clang-format on
}

void TestKeyboard::focusFrameOnEveryKindOfControl()
{
    QFETCH(int, page);
    QFETCH(Pick, pick);
    const TestWorld world;
    StartedForm started;
    TForm2& form = *started.form;
    form.TabSet1.UserSelect(page);
    QVERIFY(started.Show(true));
    QWidget* control = pick(form).Widget();
    control->setFocus(Qt::TabFocusReason);
    QVERIFY(control->hasFocus());

    const QPoint corner = control->mapTo(&form, QPoint(0, 0));
    const int midY = corner.y() + control->height() / 2;
    const QImage shot = form.grab().toImage();
    const QColor outside = shot.pixelColor(corner.x() - 1, midY);  // beside it
    const QColor outer = shot.pixelColor(corner.x() + 1, midY);
    const QColor inner = shot.pixelColor(corner.x() + 2, midY);
    QCOMPARE(outer, QColor(0, 0, 0));
    QCOMPARE(inner, QColor(255, 255, 0));
    // Two rings that differ enough that one of them stands out against
    // anything beside them, as it does here.
    QVERIFY(platform::ContrastRatio(outer, inner) >= 9.0);
    QVERIFY2(std::max(platform::ContrastRatio(outer, outside), platform::ContrastRatio(inner, outside)) >= 3.0,
             qPrintable(outside.name()));

    // Without the focus there is no frame, and the frame stands out against
    // what is there then.
    (form.Button10.Widget() == control ? form.NowButton : form.Button10).Widget()->setFocus();
    const QImage after = form.grab().toImage();
    const QColor outerBefore = after.pixelColor(corner.x() + 1, midY);
    const QColor innerBefore = after.pixelColor(corner.x() + 2, midY);
    QVERIFY(outerBefore != outer || innerBefore != inner);
    QVERIFY2(std::max(platform::ContrastRatio(outer, outerBefore), platform::ContrastRatio(inner, innerBefore)) >= 3.0,
             qPrintable(outerBefore.name() + QLatin1Char(' ') + innerBefore.name()));
}

void TestKeyboard::shiftF10OpensTheMenuOfAMonth()
{
    const TestWorld world;
    StartedForm started;
    TForm2& form = *started.form;
    QVERIFY(started.Show(true));
    form.Button4.Widget()->setFocus();
    // The Menu key: the desktop's keyboard sends the focused control this.
    const MenuReader byMenuKey;
    const QPoint at(4, 4);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, form.Button4.Widget()->mapToGlobal(at));
    QApplication::sendEvent(form.Button4.Widget(), &menuKey);
    QTRY_VERIFY(byMenuKey.done());
    // Shift+F10 through the window, as the keys come from the keyboard.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Button4.Widget()->setFocus();
    QVERIFY(form.Button4.Focused());
    const MenuReader byShiftF10;
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(byShiftF10.done());
    QCOMPARE(byShiftF10.captions,
             (QStringList{QStringLiteral("Měsíc do &PDF…"), QStringLiteral("Uložit měsíc jako &text…")}));
    QCOMPARE(byShiftF10.captions, byMenuKey.captions);
    // F10 alone opens nothing.
    const MenuReader byF10(20);
    QTest::keyClick(form.windowHandle(), Qt::Key_F10);
    QTRY_VERIFY(byF10.done());
    QVERIFY(byF10.captions.isEmpty());
}

void TestKeyboard::nowStartsOnTheTattvaAndEscCloses()
{
    ShownNow shown(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    app::NowWindow& window = shown.window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.focusWidget() != nullptr);
    QCOMPARE(window.focusWidget()->accessibleName(), QStringLiteral("Tatva"));
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestKeyboard::escClosesThePlace()
{
    const SampleWithoutCities sample;
    PlaceDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.focusWidget() != nullptr);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
