// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The small fields of both pages show the widest text they hold in use whole:
// typed to its end, the text does not scroll out at the field's left edge.
// Set in the faces and with the hinting the program gives the window's
// controls, on Linux and on Windows alike (where Windows' full hinting made
// "30.10." in the summer-time field "Do:" two pixels too wide).

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "platform/Controls.h"

namespace {

enum class Field { Date, Year, SummerFrom, SummerTo, Length, Volume };

// The line edit of FIELD, holding TEXT (a spin box's text: its VALUE).
QLineEdit* Filled(TForm2& form, Field field, const QString& text, int value)
{
    auto spin = [value](platform::SpinBox& box) {
        box.SetValue(value);
        return box.Widget()->findChild<QLineEdit*>();
    };
    auto edit = [&text](platform::Edit& e) {
        auto* line = static_cast<QLineEdit*>(e.Widget());
        line->setText(text);
        return line;
    };
    switch (field) {
    case Field::Date: return edit(form.Edit1);
    case Field::Year: return edit(form.Edit2);
    case Field::SummerFrom: return edit(form.Edit3);
    case Field::SummerTo: return edit(form.Edit4);
    case Field::Length: return spin(form.LengthSpinBox);
    case Field::Volume: return spin(form.VolumeSpinBox);
    }
    return nullptr;
}

// Where the cursor stands, drawn, at POSITION of the text.
int CursorX(QLineEdit& line, int position)
{
    line.setCursorPosition(position);
    // Painting is where the line edit scrolls its text to the cursor.
    (void)line.grab();
    return line.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

}  // namespace

Q_DECLARE_METATYPE(Field)

class TestFieldText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As main does before the first window.
        platform::RegisterFontSubstitutes();
    }

    void textShownWhole_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        // All digits are as wide as each other in the faces the fields use.
        QTest::newRow("date") << Field::Date << QStringLiteral("30.10.") << 0;
        QTest::newRow("year") << Field::Year << QStringLiteral("2027") << 0;
        QTest::newRow("summer from") << Field::SummerFrom << QStringLiteral("30.10.") << 0;
        QTest::newRow("summer to") << Field::SummerTo << QStringLiteral("30.10.") << 0;
        QTest::newRow("length, no end") << Field::Length << QStringLiteral("bez konce") << 0;
        QTest::newRow("length, longest") << Field::Length << QStringLiteral("120 min") << 120;
        QTest::newRow("volume") << Field::Volume << QStringLiteral("100 %") << 100;
    }

    void textShownWhole()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(int, value);

        ScratchDir dir;
        dir.copyData();
        TestWorld world;
        std::unique_ptr<TForm2> form = TForm2::Create();
        QVERIFY(world.dialogs.errors.empty());
        QLineEdit* line = Filled(*form, field, text, value);
        QVERIFY(line != nullptr);
        QCOMPARE(line->text(), text);

        const int start = CursorX(*line, 0);
        const int end = CursorX(*line, int(text.size()));
        // Unscrolled, the cursor at the end stands the text's width right of
        // the start (each rounded to a pixel); scrolled, that much less.
        const qreal width = QFontMetricsF(line->font()).horizontalAdvance(text);
        QVERIFY2(end - start >= width - 1.5,
                 qPrintable(QStringLiteral("\"%1\" is %2 px wide, the field shows %3 px of it: %4/%5/%6")
                                .arg(text)
                                .arg(width)
                                .arg(end - start)
                                .arg(QFontInfo(line->font()).family())
                                .arg(line->font().pixelSize())
                                .arg(int(line->font().hintingPreference()))));
    }
};

QTEST_MAIN(TestFieldText)
#include "test_field_text.moc"
