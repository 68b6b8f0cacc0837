// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The own-rhythm dialog: a number out of its range or an empty box is refused
// with a Czech line inside the dialog and stays as typed; Enter and OK accept
// valid numbers only; the seam's guard puts the previous asker back.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "platform/RhythmDialog.h"

using namespace platform;

class TestRhythmDialog : public QObject {
    Q_OBJECT

private slots:
    void typedNumbers_data()
    {
        // Boxes count from 0 in the order of the Rhythm values: inhale, hold, exhale, hold after
        // the exhale. The two breaths need at least 1, while both holds may be 0.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");  // empty: accepted
        const QString breath = QStringLiteral(" musí trvat 1 až 99 s");
        const QString hold = QStringLiteral(" musí trvat 0 až 99 s");
        QTest::newRow("inhale 0") << 0 << QStringLiteral("0") << QStringLiteral("Nádech") + breath;
        QTest::newRow("inhale empty") << 0 << QString() << QStringLiteral("Nádech") + breath;
        QTest::newRow("inhale 100") << 0 << QStringLiteral("100") << QStringLiteral("Nádech") + breath;
        QTest::newRow("inhale 1") << 0 << QStringLiteral("1") << QString();
        QTest::newRow("inhale 99") << 0 << QStringLiteral("99") << QString();
        QTest::newRow("hold empty") << 1 << QString() << QStringLiteral("Zádrž") + hold;
        QTest::newRow("hold 0") << 1 << QStringLiteral("0") << QString();
        QTest::newRow("exhale 0") << 2 << QStringLiteral("0") << QStringLiteral("Výdech") + breath;
        QTest::newRow("after the exhale 120")
            << 3 << QStringLiteral("120") << QStringLiteral("Zádrž po výdechu") + hold;
        QTest::newRow("after the exhale 4") << 3 << QStringLiteral("4") << QString();
    }

    void typedNumbers()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        RhythmDialog dialog(Rhythm{4, 7, 8, 0});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.Problem().isEmpty());
        QVERIFY(!dialog.ProblemLine().isVisible());
        QSpinBox* spin = &dialog.Box(box);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        QTest::keyClick(spin, Qt::Key_Return);
        if (problem.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(spin->value(), typed.toInt());
            return;
        }
        // Refused: open, the line says why, the number stays as typed, OK off.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.ProblemLine().text(), problem);
        QVERIFY(dialog.ProblemLine().isVisible());
        QCOMPARE(spin->cleanText(), typed);
        QVERIFY(!dialog.OkButton().isEnabled());
        dialog.accept();
        QVERIFY(dialog.isVisible());
        // Moving on does not turn it back either.
        dialog.Box((box + 1) % 4).setFocus();
        QCOMPARE(spin->cleanText(), typed);
        // Mended, it is accepted.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("5"));
        QVERIFY(dialog.Problem().isEmpty());
        QVERIFY(dialog.OkButton().isEnabled());
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void valueHasTheFourNumbers()
    {
        const RhythmDialog dialog(Rhythm{3, 0, 5, 2});
        QCOMPARE(dialog.Value(), (Rhythm{3, 0, 5, 2}));
        QCOMPARE(dialog.Box(1).text(), QStringLiteral("bez zádrže"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastní rytmus"));
    }

    void askerGuardNests()
    {
        Rhythm r{4, 7, 8, 0};
        {
            const ScopedRhythmAsker outer([](Rhythm& x) {
                x.rest = 1;
                return true;
            });
            {
                const ScopedRhythmAsker inner([](Rhythm& x) {
                    x.rest = 2;
                    return false;
                });
                QVERIFY(!AskRhythm(r));
                QCOMPARE(r.rest, 0);  // a cancel leaves it untouched
            }
            QVERIFY(AskRhythm(r));
            QCOMPARE(r.rest, 1);
        }
        // Until main installs the dialog, the asker in use cancels.
        QVERIFY(!AskRhythm(r));
        QCOMPARE(r.rest, 1);
    }
};

QTEST_MAIN(TestRhythmDialog)
#include "test_rhythm_dialog.moc"
