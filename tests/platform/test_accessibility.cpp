// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology is told of the platform's controls: labels and
// lists named by their purpose with their text as value, the tab set as a
// list of page tabs that can be pressed, the gauge as a progress bar, a
// display as read-only text, and changes told at most once a second.

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "TestSupport.h"
#include "platform/Accessibility.h"
#include "platform/Controls.h"
#include "platform/Widgets.h"
#include "text/Conversions.h"

// Builds real controls in small windows and reads them back through QAccessible, the route a
// screen reader takes, so a wrong role, name or value shows up as a failed comparison. The setup
// slot installs the platform's accessibility support before the first test, and the tests rely on
// it without calling it again. Each test makes its own window and controls, so no widget state
// passes between them. The timing test takes its cases from a data slot and sets the clock by hand
// instead of waiting.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot of this name once, ahead of the other tests, so the installation
    // precedes every interface query here.
    void initTestCase() { platform::InstallAccessibility(); }
    void namedLabelTellsItsTextAsValue();
    void listIsNamedByItsPurpose();
    void tabSetIsAListOfPageTabs();
    void gaugeIsAProgressBar();
    void displayIsReadOnlyTextOverItsCells();
    void changesAreToldAtMostOnceASecond_data();
    void changesAreToldAtMostOnceASecond();
};

void TestAccessibility::namedLabelTellsItsTextAsValue()
{
    QWidget window;
    auto* named = new QLabel(QStringLiteral("zbývá 22 min"), &window);
    named->setAccessibleName(QStringLiteral("Zbývá z tatvy"));
    auto* plain = new QLabel(QStringLiteral("&Rok:"), &window);
    // QLabel reads an ampersand as a shortcut mark only when the label has a buddy; without one it
    // is ordinary text.
    plain->setBuddy(named);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(named);
    QVERIFY(a != nullptr);
    QCOMPARE(a->role(), QAccessible::StaticText);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Zbývá z tatvy"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("zbývá 22 min"));
    QVERIFY(a->textInterface() != nullptr);
    QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), QStringLiteral("zbývá 22 min"));
    // Without a name the text is the name, its accelerator mark taken out.
    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(plain);
    QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Rok:"));
    QCOMPARE(b->text(QAccessible::Value), QString());
    // The text follows the label.
    named->setText(QStringLiteral("zbývá 21 min"));
    // The interface obtained before setText is asked again, so it has to read the label live and
    // not keep a copy of the text.
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("zbývá 21 min"));
}

void TestAccessibility::listIsNamedByItsPurpose()
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("vypnuto"), QStringLiteral("obojí")});
    combo->setAccessibleName(QStringLiteral("Upozornění"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(a->role(), QAccessible::ComboBox);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Upozornění"));
    // A combo box that was empty makes its first added item current, so a value is there before
    // any index is set.
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("vypnuto"));
    combo->setCurrentIndex(1);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("obojí"));
    QCOMPARE(a->childCount(), 1);
    QCOMPARE(a->child(0)->object(), combo->view());
    // One that can be typed into has its line too.
    combo->setEditable(true);
    // The popup list stays child 0 and the line edit comes after it as child 1, so making the box
    // editable does not shift the existing child.
    QCOMPARE(a->childCount(), 2);
    QCOMPARE(a->child(1)->object(), combo->lineEdit());
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Upozornění"));
}

void TestAccessibility::tabSetIsAListOfPageTabs()
{
    QWidget window;
    platform::TabSet tabs(&window);
    tabs.SetTabs({"&Dech", "&Tatvy"});
    tabs.SetTabIndex(1);
    int clicks = 0;
    // Bound after SetTabIndex(1) on purpose: a tab change made from code runs OnClick too, and
    // would leave the count at 1 before the press.
    tabs.OnClick = [&] { ++clicks; };

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabs.Widget());
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), 2);
    QAccessibleInterface* dech = list->child(0);
    QAccessibleInterface* tatvy = list->child(1);
    QCOMPARE(dech->role(), QAccessible::PageTab);
    QCOMPARE(dech->text(QAccessible::Name), QStringLiteral("Dech"));
    QCOMPARE(tatvy->text(QAccessible::Name), QStringLiteral("Tatvy"));
    QVERIFY(!dech->state().selected);
    QVERIFY(tatvy->state().selected);
    QCOMPARE(dech->parent(), list);
    QCOMPARE(list->indexOfChild(tatvy), 1);
    QCOMPARE(list->child(0), dech);  // the same tab each time

    // Pressing a tab selects it as a click does.
    QVERIFY(dech->actionInterface() != nullptr);
    QCOMPARE(dech->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The press moves the selection from tab 1 to tab 0 and runs the handler once, so the count
    // goes from 0 to 1.
    dech->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs.TabIndex(), 0);
    QCOMPARE(clicks, 1);
    QVERIFY(dech->state().selected);
    QVERIFY(!tatvy->state().selected);
}

void TestAccessibility::gaugeIsAProgressBar()
{
    QWidget window;
    platform::Gauge gauge(&window);
    gauge.Widget()->setAccessibleName(QStringLiteral("Stav cviku"));
    gauge.SetProgress(37);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(gauge.Widget());
    QCOMPARE(a->role(), QAccessible::ProgressBar);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Stav cviku"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("37 %"));
    QVERIFY(a->valueInterface() != nullptr);
    QCOMPARE(a->valueInterface()->currentValue().toInt(), 37);
    QCOMPARE(a->valueInterface()->minimumValue().toInt(), 0);
    QCOMPARE(a->valueInterface()->maximumValue().toInt(), 100);
}

void TestAccessibility::displayIsReadOnlyTextOverItsCells()
{
    QWidget window;
    platform::Panel panel(&window);
    panel.Place(&window, 10, 10, 60, 40);
    platform::Image tens(panel.Widget());
    tens.Place(panel.Widget(), 0, 0, 25, 35);
    platform::Image units(panel.Widget());
    units.Place(panel.Widget(), 26, 0, 25, 35);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(panel.Widget());
    // Both images count as children at first, which shows that the later count of 1 comes from the
    // calls below.
    QCOMPARE(group->childCount(), 2);

    // The tens image stands for the whole display, and the units image is passed as the cell where
    // its area ends.
    platform::ShowAsText(tens.Widget(), QStringLiteral("Stopky fáze"), units.Widget());
    platform::HideFromAccess(units.Widget());
    platform::SetAccessibleValue(tens.Widget(), QStringLiteral("06"));
    QCOMPARE(group->childCount(), 1);
    QAccessibleInterface* display = group->child(0);
    QCOMPARE(display->object(), tens.Widget());
    QCOMPARE(display->role(), QAccessible::EditableText);
    QVERIFY(display->state().readOnly);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Stopky fáze"));
    QCOMPARE(display->text(QAccessible::Value), QStringLiteral("06"));
    QCOMPARE(display->textInterface()->text(0, 2), QStringLiteral("06"));
    // Qt's own widget interface gives an empty rectangle for a widget that is not visible, so the
    // window must be on screen before the width is read.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The units cell starts at 26 and is 25 wide, so the area ends at 51, gap included; the tens
    // cell alone would give 25.
    QCOMPARE(display->rect().width(), 51);  // both cells
}

// Qt Test pairs this slot with the test by its _data suffix and runs the test once per row.
void TestAccessibility::changesAreToldAtMostOnceASecond_data()
{
    QTest::addColumn<QList<double>>("changesAt");  // seconds
    // Running totals, one for each entry of changesAt; the test indexes both lists together, so
    // they must be equally long.
    QTest::addColumn<QList<int>>("toldAfterEach");
    // clang-format off
    QTest::newRow("every second")      << QList<double>{0, 1, 2, 3}          << QList<int>{1, 2, 3, 4};
    QTest::newRow("twice a second")    << QList<double>{0, 0.5, 1, 1.5, 2}   << QList<int>{1, 1, 2, 2, 3};
    // The change at 0.9 s is still held back, while the one exactly 1 s after the last told change
    // counts as due.
    QTest::newRow("a burst")           << QList<double>{0, 0.1, 0.2, 0.9, 1.0} << QList<int>{1, 1, 1, 1, 2};
    // The second is measured from the last told change: 5.2 is 0.2 s after 5 and is held back, 6.3
    // is 1.3 s after it and is told.
    QTest::newRow("after a pause")     << QList<double>{0, 5, 5.2, 6.3}      << QList<int>{1, 2, 2, 3};
    // clang-format on
}

void TestAccessibility::changesAreToldAtMostOnceASecond()
{
    QFETCH(QList<double>, changesAt);
    QFETCH(QList<int>, toldAfterEach);
    ClockOverride clock(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    const DateStamp start = clock.now;
    QWidget window;
    platform::Label phase(&window);
    phase.Widget()->setAccessibleName(QStringLiteral("Fáze"));
    for (qsizetype i = 0; i < changesAt.size(); ++i) {
        // Clock values are in days, so seconds are divided by 86400; each time is reckoned from
        // the start, not from the previous step.
        clock.now = start + changesAt[i] / 86400.0;
        // The index makes every caption different, so each step is a real change and only the time
        // decides whether it is told.
        phase.SetCaption("phase " + IntText(static_cast<int>(i)));
        QCOMPARE(platform::AnnouncedChanges(phase.Widget()), toldAfterEach[i]);
    }
    // A text set again as it was is no change.
    clock.now += 10.0 / 86400.0;
    // Ten seconds have passed, so the time limit cannot be what keeps the count the same; the
    // unchanged text must be.
    const int told = platform::AnnouncedChanges(phase.Widget());
    platform::NoteValueChanged(phase.Widget());
    QCOMPARE(platform::AnnouncedChanges(phase.Widget()), told);
}

// Supplies main() with a QApplication, which widgets need; the moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
