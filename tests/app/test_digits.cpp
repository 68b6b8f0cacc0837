// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The three digit displays, read back by the digit picture each cell shows.
#include <QtTest>

#include <optional>

#include "DigitCells.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"

using namespace digitcells;

class TestDigits : public QObject {
    Q_OBJECT

private:
    std::optional<TestWorld> world_;
    std::unique_ptr<ScratchDir> scratch_;
    std::unique_ptr<TForm2> form_;

private slots:
    void init()
    {
        world_.emplace();
        scratch_ = std::make_unique<ScratchDir>();
        QVERIFY(WriteBitmapFiles());
        form_ = std::make_unique<TForm2>();
        LoadBitmaps(form_->Digits());
    }

    void cleanup()
    {
        form_.reset();
        scratch_.reset();
    }

    void clockCells_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("shown");
        QTest::newRow("midnight") << 0 << 0 << 0 << "000000";
        QTest::newRow("last second of the day") << 23 << 59 << 59 << "235959";
        QTest::newRow("leading zeros") << 9 << 5 << 3 << "090503";
        QTest::newRow("ten o'clock") << 10 << 0 << 0 << "100000";
        QTest::newRow("every digit") << 18 << 47 << 26 << "184726";
    }

    void clockCells()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(QString, shown);
        form_->tajmr_3(EncodeDate(2024, 12, 14) + EncodeTime(h, m, s, 0));
        QCOMPARE(QString::fromStdString(Clock(*form_)), shown);
        // The clock leaves the other displays alone.
        QCOMPARE(QString::fromStdString(Total(*form_)), QStringLiteral("??????"));
    }

    void totalTimeCells_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "000000";
        QTest::newRow("9:59:59") << EncodeTime(9, 59, 59, 0) << "095959";
        QTest::newRow("10:00:00") << EncodeTime(10, 0, 0, 0) << "100000";
        QTest::newRow("seconds only") << EncodeTime(0, 0, 7, 400) << "000007";
        QTest::newRow("a day and 5 s starts again") << 1.0 + EncodeTime(0, 0, 5, 0) << "000005";
    }

    void totalTimeCells()
    {
        QFETCH(double, span);
        QFETCH(QString, shown);
        form_->tajmr_2(span);
        QCOMPARE(QString::fromStdString(Total(*form_)), shown);
    }

    // The hour tens cell turns from 0 to 1 as the total passes ten hours.
    void totalTimeCrossesTenHours()
    {
        form_->tajmr_2(EncodeTime(9, 59, 59, 0));
        QCOMPARE(Total(*form_), std::string("095959"));
        form_->tajmr_2(EncodeTime(10, 0, 0, 0));
        QCOMPARE(Total(*form_), std::string("100000"));
    }

    // clang-format off
    void stopwatchCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one digit") << "7" << "07";
        QTest::newRow("zero") << "0" << "00";
        QTest::newRow("two digits") << "12" << "12";
        QTest::newRow("sixty") << "60" << "60";
        QTest::newRow("three digits keep the last two") << "100" << "00";
    }
    // clang-format on

    void stopwatchCells()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        form_->tajmr_1(text.toStdString());
        QCOMPARE(QString::fromStdString(Stopwatch(*form_)), shown);
    }

    // The working cell is shared by all displays and never cleared: a position
    // without a digit repeats whatever digit any display drew into it last.
    void workingCellCarriesLastDigit()
    {
        form_->tajmr_3(EncodeTime(23, 59, 59, 0));  // the hour tens, 2, is drawn last
        form_->tajmr_1("");
        QCOMPARE(Stopwatch(*form_), std::string("22"));

        form_->tajmr_1("5");  // the extra rule leaves 0 in the working cell
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '0');
        PaintDigit(form_->Digits(), "8", 1);
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '8');
        PaintDigit(form_->Digits(), "8", 2);  // before the start of the text
        PaintDigit(form_->Digits(), "8", 9);
        PaintDigit(form_->Digits(), "x:", 1);  // not a digit
        PaintDigit(form_->Digits(), "x:", 2);
        PaintDigit(form_->Digits(), "", 1);
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '8');
        PaintDigit(form_->Digits(), "3:", 2);
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '3');

        form_->tajmr_2(EncodeTime(4, 0, 0, 0));  // ends with the extra rule's 0
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '0');
        form_->tajmr_3(EncodeTime(14, 0, 0, 0));  // ends with the hour tens, 1
        QCOMPARE(DigitOf(form_->Digits().SegmentCell->Image()), '1');
    }

    // A cell is cleared to the empty picture before the working cell goes on
    // top, so a working cell smaller than the cell leaves no stale pixels.
    void cellClearedBeforeWorkingCell()
    {
        QVERIFY(SegmentPicture().copy(0, 0, 20, 30).save(QStringLiteral("small.bmp"), "BMP"));
        form_->Digits().SegmentCell->LoadFromFile("small.bmp");
        QImage stale(kCellWidth, kCellHeight, QImage::Format_RGB32);
        stale.fill(Qt::red);
        form_->Image1.SetPicture(stale);
        form_->Image18.SetPicture(stale);
        form_->tajmr_1("7");
        for (const platform::Image* cell : {&form_->Image1, &form_->Image18}) {
            const QImage shown = cell->Picture().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.copy(20, 0, 5, kCellHeight), SegmentPicture().copy(20, 0, 5, kCellHeight));
            QCOMPARE(shown.copy(0, 30, kCellWidth, 5), SegmentPicture().copy(0, 30, kCellWidth, 5));
        }
    }

    // Each display redraws all its cells: a cell left with another picture is
    // put right by the next drawing.
    void redrawReplacesEveryCell()
    {
        form_->tajmr_3(EncodeTime(12, 34, 56, 0));
        for (platform::Image* cell : {&form_->Image13, &form_->Image10, &form_->Image8})
            cell->Draw(*form_->Digits().SegmentBlank, 0, 0);
        QCOMPARE(Clock(*form_), std::string("_23_5_"));
        form_->tajmr_3(EncodeTime(12, 34, 56, 0));
        QCOMPARE(Clock(*form_), std::string("123456"));
    }
};

QTEST_MAIN(TestDigits)
#include "test_digits.moc"
