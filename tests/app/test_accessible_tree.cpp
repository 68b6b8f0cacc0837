// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and Nyní as assistive technology walks them (QAccessible): the
// pages by name, the displays with their values at a fixed clock, the gauge,
// the phase, the year, the months, and Nyní's tattva and minutes as text.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <typeinfo>

#include "BreathingPage.h"
#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/now/NowWindow.h"
#include "app/place/PlaceDialog.h"
#include "platform/Accessibility.h"
#include "zones/Cities.h"
#include "zones/TimeZones.h"

namespace {

// Every interface below `root`, parents before their children.
QList<QAccessibleInterface*> Walk(QAccessibleInterface* root)
{
    // The tree is walked breadth first: interfaces are taken from the front of the queue and their
    // children go to its end. The pointers stay Qt's, so nobody deletes them.
    QList<QAccessibleInterface*> all;
    QList<QAccessibleInterface*> todo{root};
    while (!todo.isEmpty()) {
        QAccessibleInterface* i = todo.takeFirst();
        // Null interfaces are dropped here, whether the root or a child, so a null root gives an
        // empty list. The check against those already collected ends the loop even if a child
        // leads back to an ancestor.
        if (i == nullptr || all.contains(i))
            continue;
        all << i;
        for (int c = 0; c < i->childCount(); ++c) {
            QAccessibleInterface* child = i->child(c);
            // A wrong parent link only warns. The child is queued all the same, so the walk still
            // reaches what lies below it.
            if (child != nullptr && child->parent() != i)
                qWarning() << "a child that does not know its parent:" << child->text(QAccessible::Name);
            todo << child;
        }
    }
    return all;
}

// Role and name both have to match exactly. The matches keep the order of the walk, and no match
// gives an empty list.
QList<QAccessibleInterface*> Named(const QList<QAccessibleInterface*>& all, QAccessible::Role role, const QString& name)
{
    QList<QAccessibleInterface*> found;
    for (QAccessibleInterface* i : all)
        if (i->role() == role && i->text(QAccessible::Name) == name)
            found << i;
    return found;
}

// The one interface of that role and name; null (and a failure) otherwise.
QAccessibleInterface* One(const QList<QAccessibleInterface*>& all, QAccessible::Role role, const QString& name)
{
    const QList<QAccessibleInterface*> found = Named(all, role, name);
    // Two matches count as a failure just as none does, so the warning gives the number found to
    // tell the cases apart.
    if (found.size() != 1)
        qWarning() << "found" << found.size() << "of" << role << name;
    return found.size() == 1 ? found.first() : nullptr;
}

}  // namespace

// Each slot builds its own window or dialog and walks the tree once. It then reads the interfaces
// found, also after the state behind them has changed.
class TestAccessibleTree : public QObject {
    Q_OBJECT

private slots:
    void windowReadsOutAtAFixedClock();
    void nowReadsOutTheTattvaAndTheMinutes();
    void placeReadsOutItsPreviewAndZone();
};

void TestAccessibleTree::windowReadsOutAtAFixedClock()
{
    // Declared before the page so that it is destroyed after it.
    const TestWorld world;
    // The exercise 8x8x8 started at 10:38:53, now 10:42:05.
    breathing::Page page(38 * 60 + 53);
    page.preset(5);
    page.start();
    // The quarter-second steps matter, since a phase ends only on a tick that falls in the right
    // second. From 10:38:53 to 10:42:05 is 192 s, exactly eight cycles of 24 s, so the last tick
    // is one that switches phases.
    page.run(38 * 60 + 53, 42 * 60 + 5, 0.25);
    const QList<QAccessibleInterface*> all = Walk(QAccessible::queryAccessibleInterface(page.form.get()));

    // The pages: by name, and as the tabs of the tab set.
    QVERIFY(One(all, QAccessible::Client, QStringLiteral("Dech")));
    QVERIFY(One(all, QAccessible::Client, QStringLiteral("Tatvy")));
    QAccessibleInterface* tabs = One(all, QAccessible::PageTabList, QStringLiteral("Stránky"));
    // QVERIFY leaves the slot on a null pointer, so the lines below may use it without a further
    // check.
    QVERIFY(tabs);
    QCOMPARE(tabs->childCount(), 2);
    QCOMPARE(tabs->child(0)->text(QAccessible::Name), QStringLiteral("Dechové cviky"));
    QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("Tatvy"));
    // The state is compared with the tab set's own index, so the check does not depend on which
    // tab is open at the start.
    QCOMPARE(tabs->child(0)->state().selected, page.form->TabSet1.TabIndex() == 0);

    // The displays, as they are drawn.
    QAccessibleInterface* clock = One(all, QAccessible::EditableText, QStringLiteral("Hodiny"));
    QAccessibleInterface* total = One(all, QAccessible::EditableText, QStringLiteral("Celková doba cvičení"));
    QAccessibleInterface* stopwatch = One(all, QAccessible::EditableText, QStringLiteral("Stopky fáze"));
    QVERIFY(clock && total && stopwatch);
    QCOMPARE(clock->text(QAccessible::Value), QStringLiteral("10:42:05"));
    QCOMPARE(total->text(QAccessible::Value), QStringLiteral("00:03:12"));
    // The switching tick still counts in the phase just ended: eight full seconds plus one give
    // 09.
    QCOMPARE(stopwatch->text(QAccessible::Value), QStringLiteral("09"));
    // The page's helpers return bare digits, 104205 for this clock, so the colons are removed
    // before comparing. This ties the text read out to the digits drawn.
    QCOMPARE(clock->text(QAccessible::Value).remove(QLatin1Char(':')).toStdString(), page.clock());
    QCOMPARE(total->text(QAccessible::Value).remove(QLatin1Char(':')).toStdString(), page.total());
    QCOMPARE(stopwatch->text(QAccessible::Value).toStdString(), page.stopwatch());
    // A display must read as one value: not editable despite its role, and with no children to
    // step through.
    for (QAccessibleInterface* display : {clock, total, stopwatch}) {
        QVERIFY(display->state().readOnly);
        QCOMPARE(display->childCount(), 0);
    }
    // Their cells are not in the tree: no unnamed filler on the page.
    for (QAccessibleInterface* i : all)
        if (i->role() == QAccessible::Client)
            QVERIFY2(!i->text(QAccessible::Name).isEmpty() || i->object() == page.form.get() ||
                         i->object() == page.form->Notebook1.Widget(),
                     qPrintable(i->object() ? QString::fromLatin1(typeid(*i->object()).name())
                                            : QStringLiteral("(virtual)")));

    // The gauge, the phase, the frames.
    QAccessibleInterface* gauge = One(all, QAccessible::ProgressBar, QStringLiteral("Stav cviku"));
    QVERIFY(gauge);
    // On this tick the percentage is 8 * 100 / 7 = 114, which the gauge limits to 100, so the text
    // reads "100 %".
    QCOMPARE(gauge->valueInterface()->currentValue().toInt(), page.gauge());
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("%1 %").arg(page.gauge()));
    QAccessibleInterface* phase = One(all, QAccessible::StaticText, QStringLiteral("Fáze"));
    QVERIFY(phase);
    QCOMPARE(phase->text(QAccessible::Value).toStdString(), page.phase());
    // Two empty texts would pass the comparison above, so the phase also has to say something.
    QVERIFY(!phase->text(QAccessible::Value).isEmpty());
    QVERIFY(One(all, QAccessible::Grouping, QStringLiteral("Průběh cviku")));
    QVERIFY(One(all, QAccessible::Grouping, QStringLiteral("Volba cviku")));
    // The first tab bears the same name, so the search has to go by role as well.
    QCOMPARE(Named(all, QAccessible::Grouping, QStringLiteral("Dechové cviky")).size(), 1);  // the page's box only

    // The chosen rhythm is the checked one of the toggles.
    QAccessibleInterface* chosen = One(all, QAccessible::Button, QStringLiteral("8x8x8"));
    QAccessibleInterface* other = One(all, QAccessible::Button, QStringLiteral("10x10x10"));
    QVERIFY(chosen && other);
    // Both toggles must be checkable, so that the unchecked one is also read out as a choice and
    // not as a plain button.
    QVERIFY(chosen->state().checkable && chosen->state().checked);
    QVERIFY(other->state().checkable && !other->state().checked);

    // The year and the months.
    QVERIFY(One(all, QAccessible::EditableText, QStringLiteral("Rok")));
    const QStringList months = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    for (const QString& month : months) {
        QAccessibleInterface* button = One(all, QAccessible::Button, QStringLiteral("Tabulky: ") + month);
        // The message names the month that is missing. The check has to come before the action
        // interface is used, as the button may be null.
        QVERIFY2(button, qPrintable(month));
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // Pressing the tab "Dech" shows the page as a click does.
    page.form->TabSet1.SetTabIndex(1);
    tabs->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.form->Notebook1.ActivePage(), std::string("Dech"));
    QVERIFY(tabs->child(0)->state().selected);
}

void TestAccessibleTree::nowReadsOutTheTattvaAndTheMinutes()
{
    // Saturday 28.3.2026, 14:37: Tejas from 14:35 to 14:59.
    ShownNow shown(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    const QList<QAccessibleInterface*> all = Walk(QAccessible::queryAccessibleInterface(&shown.window()));

    QAccessibleInterface* tattva = One(all, QAccessible::StaticText, QStringLiteral("Tatva"));
    QAccessibleInterface* left = One(all, QAccessible::StaticText, QStringLiteral("Zbývá z tatvy"));
    QAccessibleInterface* hour = One(all, QAccessible::StaticText, QStringLiteral("Planetární hodina"));
    QAccessibleInterface* next = One(all, QAccessible::StaticText, QStringLiteral("Změna 1"));
    QAccessibleInterface* notices = One(all, QAccessible::ComboBox, QStringLiteral("Upozornění"));
    QVERIFY(tattva && left && hour && next && notices);
    QCOMPARE(tattva->text(QAccessible::Value), QStringLiteral("Tejas"));
    QCOMPARE(tattva->textInterface()->text(0, 5), QStringLiteral("Tejas"));
    // From 14:37 to the end at 14:59 there are 22 minutes.
    QCOMPARE(left->text(QAccessible::Value), QStringLiteral("zbývá 22 min (14:35–14:59)"));
    QCOMPARE(hour->text(QAccessible::Value), QStringLiteral("Jupiter"));
    QCOMPARE(next->text(QAccessible::Value), QStringLiteral("14:59 Prithivi"));
    QCOMPARE(notices->text(QAccessible::Value), QStringLiteral("vypnuto"));

    // A minute later the minutes left are told once, the tattva not again.
    auto* leftLabel = static_cast<QWidget*>(left->object());
    auto* tattvaLabel = static_cast<QWidget*>(tattva->object());
    // The counts are taken before the clock moves, so that announcements made while the window was
    // being shown do not enter the comparison.
    const int toldLeft = platform::AnnouncedChanges(leftLabel);
    const int toldTattva = platform::AnnouncedChanges(tattvaLabel);
    // The clock moves before the update, which then works out 14:59 less 14:38, or 21 minutes.
    // Tejas still holds, so its label has nothing new to tell.
    shown.clock.advanceSeconds(60);
    shown.now.Update();
    QCOMPARE(left->text(QAccessible::Value), QStringLiteral("zbývá 21 min (14:35–14:59)"));
    // Exactly one more: a second announcement of the same change would fail here, as would none.
    QCOMPARE(platform::AnnouncedChanges(leftLabel), toldLeft + 1);
    QCOMPARE(platform::AnnouncedChanges(tattvaLabel), toldTattva);
}

void TestAccessibleTree::placeReadsOutItsPreviewAndZone()
{
    const SampleWithoutCities sample;
    PlaceDialog dialog;
    // The coordinates are entered as text with a decimal comma.
    dialog.Field(PlaceDialog::Line::Latitude).setText(QStringLiteral("49,1951"));
    dialog.Field(PlaceDialog::Line::Longitude).setText(QStringLiteral("16,6068"));
    dialog.ZoneField().setCurrentText(QStringLiteral("Europe/Prague"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The preview need not be there at once, so this runs the event loop until it has text or the
    // wait times out. The tree is walked only after that.
    QTRY_VERIFY(!dialog.PreviewText().isEmpty());
    const QList<QAccessibleInterface*> all = Walk(QAccessible::queryAccessibleInterface(&dialog));

    QAccessibleInterface* preview = One(all, QAccessible::StaticText, QStringLiteral("Náhled"));
    QVERIFY(preview);
    // The expected text comes from the dialog itself, so this checks that the preview is passed on
    // whole, not what it says.
    QCOMPARE(preview->text(QAccessible::Value), dialog.PreviewText());
    QAccessibleInterface* zone = One(all, QAccessible::ComboBox, QStringLiteral("Časové pásmo"));
    QVERIFY(zone);
    QCOMPARE(zone->text(QAccessible::Value), QStringLiteral("Europe/Prague"));
}

QTEST_MAIN(TestAccessibleTree)
#include "test_accessible_tree.moc"
