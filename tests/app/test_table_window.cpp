// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The table window: the day's rows as the stored day file keeps them or every
// minute, decoded; its UTF-8 and CSV exports; the editor's UTF-8 copy; the
// ways in (double click, Ctrl+T, the frame's context menu); Ctrl+R and the
// context menu's "Znovu" for the last month.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "FileFaults.h"
#include "FormFixtures.h"
#include "SystemParts.h"
#include "TableStandIn.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/views/DayPicture.h"
#include "app/tables/TableExports.h"
#include "app/tables/TableOpener.h"
#include "app/window/TableWays.h"
#include "app/tables/TableWindow.h"
#include "app/window/Unit2.h"
#include "platform/Controls.h"
#include "platform/Place.h"
#include "state/Deklar.h"
#include "state/Rulers.h"
#include "text/Cp1250.h"

namespace {

using Action = app::TableWindow::Action;

void CloseTableWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<app::TableWindow*>(w))
            delete w;
}

// The lines of a Windows-1250 file from line `from` (1-based) on, decoded.
QStringList DecodedFrom(const QString& path, int from)
{
    const QByteArray bytes = ReadBytes(path);
    QStringList lines =
        QString::fromStdString(ToUtf8(std::string_view(bytes.constData(), bytes.size()))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(from - 1);
}

QByteArray Decoded(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    return QByteArray::fromStdString(ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

void Click(const app::TableWindow* window, Action action)
{
    QTest::mouseClick(&window->Button(action), Qt::LeftButton);
}

// The minute rows in a PDF's text (pdftotext -layout): a tattva label, a
// planet label, a time; `text` receives the whole text.
int RowsInPdf(const QString& pdf, QString& text)
{
    QString failure;
    const QByteArray output = test_support::RunHostProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, failure);
    if (!failure.isEmpty()) {
        QTest::qFail(qPrintable(failure + QStringLiteral(" (install poppler-utils)")), __FILE__, __LINE__);
        return -1;
    }
    text = QString::fromUtf8(output);
    static const QRegularExpression row(QStringLiteral("(Akaša|Wayu|Tejas|Prithivi|Apas): +\\S+: +\\d{1,2}:\\d{2}"));
    int rows = 0;
    for (QRegularExpressionMatchIterator it = row.globalMatch(text); it.hasNext(); it.next())
        ++rows;
    return rows;
}

// Picks the item with `mnemonic` in the context menu that opens next.
void PickInNextMenu(Qt::Key mnemonic)
{
    QTimer::singleShot(0, qApp, [mnemonic] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::keyClick(menu, mnemonic);
    });
}

// The whole-year almanac of the table tests, for StartedForm.
void WriteAlmanac(ScratchDir& dir) { AlmanacFixture{}.Write(dir); }

// The worked Sunday 14.12.2025 analysed, its t2.txt written and shown in the
// table window.
app::TableWindow* ShowSunday(TForm2& form)
{
    form.Edit2.SetText("2025");
    form.Edit1.SetText("14.12.");
    form.Bx(nullptr);
    form.TatvyxDblClick(nullptr);
    return app::ShowTableWindow(app::CurrentTableToShow(form));
}

// A key pressed in Edit1, as its key-down binding gets it.
void Press(TForm2& form, std::uint16_t key)
{
    platform::RunGuarded([&] { form.Edit1.OnKeyDown(key, 0); });
}

void OpenContextMenu(QWidget* widget, QContextMenuEvent::Reason reason)
{
    const QPoint at(4, 4);
    QContextMenuEvent event(reason, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

}  // namespace

Q_DECLARE_METATYPE(app::TableWindow::Action)

class TestTableWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { world_.emplace(); }

    void cleanup()
    {
        CloseTableWindows();
        world_.reset();
    }

    // A whole month: after "III.", each day's full table in the window shows
    // the stored day file's rows, the whole 1435 minutes on the toggle, and
    // its UTF-8 export is the stored day file decoded, byte for byte.
    void windowShowsTheStoredRowsAndExportsThemDecoded()
    {
        FormOnAlmanac on;
        on.form.Edit2.SetText("2026");
        on.form.Button12.Click();
        world_->tables->savePath = on.scratch.file(QStringLiteral("export.txt"));

        for (int day = 1; day <= 31; ++day) {
            const std::string key = std::to_string(day) + ".3.";
            const QString dayFile =
                on.scratch.file(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + QStringLiteral("03.txt"));
            on.form.Edit1.SetText(key);
            on.form.Bx(nullptr);
            on.form.TatvyxDblClick(nullptr);
            app::TableWindow* window = app::ShowTableWindow(app::CurrentTableToShow(on.form));

            QCOMPARE(window->RowTexts(), DecodedFrom(dayFile, 4));
            Click(window, Action::SaveAs);
            QCOMPARE(ReadBytes(on.scratch.file(QStringLiteral("export.txt"))), Decoded(dayFile));

            window->Button(Action::EveryMinute).click();
            QCOMPARE(window->RowTexts(), DecodedFrom(on.scratch.file(QStringLiteral("t2.txt")), 1));
            window->Button(Action::Changes).click();
        }
        QCOMPARE(world_->opened.size(), std::size_t{31});
        QCOMPARE(world_->tables->suggestions.back(), QStringLiteral("2026-03-31.txt"));
    }

    // The heading: the weekday and date, the remembered place, the ruler.
    void headingNamesDayPlaceAndRuler()
    {
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);

        QCOMPARE(window->TitleText(), QStringLiteral("Neděle 14.12.2025"));
        QCOMPARE(window->PlaceText(), platform::PlaceCaption(platform::RememberedPlace()));
        // The window names the ruler without the underscore of Label11's
        // caption, which stays as it is, as does the saved file's line 2.
        QCOMPARE(window->RulerText(), QStringLiteral("Neděle, planeta: Slunce, tatva: Tejas"));
        QCOMPARE(QString::fromStdString(ToUtf8(on.form.Label11.Caption())),
                 QStringLiteral("Neděle, planeta: Slunce, tatva:_Tejas"));
        world_->tables->savePath = on.scratch.file(QStringLiteral("export.txt"));
        Click(window, Action::SaveAs);
        QCOMPARE(QString::fromUtf8(ReadBytes(on.scratch.file(QStringLiteral("export.txt"))))
                     .split(QStringLiteral("\r\n"))
                     .mid(0, 2),
                 (QStringList{"Datum dne: 14.12.2025", "Neděle, planeta: Slunce, tatva:_Tejas"}));
        QCOMPARE(window->RowTexts().front(), QStringLiteral("SLUNCE  TEJAS    Akaša:     Slunce:   7:05"));
    }

    // The day picture of the worked Sunday (sunrise 7:05, sunset 16:05): the
    // tattvas every 24 minutes from Akaša, day hours of 45 minutes from
    // Slunce, the night's first hour at the sunset; the same from the stored
    // day file's change rows as from every minute.
    void pictureFollowsTheTable()
    {
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);
        const rows::TableDay& day = window->Picture().Day();

        QCOMPARE(day.startClock, 7 * 60 + 5);
        QCOMPARE(day.sunset, 540);
        QVERIFY(day.tattvas.size() >= 2 && day.hours.size() == 24);
        QCOMPARE(day.tattvas[0].tattva, Tattva::Akasa);
        QCOMPARE(day.tattvas[1].start, 24);
        QCOMPARE(day.tattvas[1].tattva, Tattva::Wayu);
        QCOMPARE(day.hours[0].planet, Planet::Slunce);
        QCOMPARE(day.hours[1].start, 45);
        QCOMPARE(day.hours[1].planet, Planet::Venuse);
        QCOMPARE(day.hours[12].start, 540);
        QVERIFY(day.hours[12].night && day.hours[12].number == 1 && !day.hours[11].night);
        QCOMPARE(day.hours[23].number, 12);

        // The stored day file's change rows give the same picture.
        Press(on.form, platform::VK_RETURN);
        Press(on.form, platform::VK_RETURN);
        const rows::TableDay stored = rows::PrintedDayFile("1412.txt", {}).picture;
        QCOMPARE(stored.tattvas.size(), day.tattvas.size());
        QCOMPARE(stored.hours.size(), day.hours.size());
        for (std::size_t i = 0; i < day.hours.size(); ++i)
            QCOMPARE(stored.hours[i].start, day.hours[i].start);
    }

    // CSV: a header, then per change the date it falls on, the time, the
    // tattva and the planet; the same with every minute shown.
    void csvExportHasDateTimeTattvaAndPlanet()
    {
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);
        world_->tables->savePath = on.scratch.file(QStringLiteral("den.csv"));
        Click(window, Action::SaveAs);
        const QByteArray csv = ReadBytes(on.scratch.file(QStringLiteral("den.csv")));
        // clang-format off
        const QByteArray expected = QByteArrayLiteral(
            "datum,čas,tatva,planeta\r\n"
            "2025-12-14,7:05,Akaša,Slunce\r\n2025-12-14,7:29,Wayu,Slunce\r\n2025-12-14,7:50,Wayu,Venuše\r\n"
            "2025-12-14,7:53,Tejas,Venuše\r\n2025-12-14,8:17,Prithivi,Venuše\r\n2025-12-14,8:35,Prithivi,Merkur\r\n"
            "2025-12-14,8:41,Apas,Merkur\r\n2025-12-14,9:05,Akaša,Merkur\r\n2025-12-14,9:20,Akaša,Měsíc\r\n"
            "2025-12-14,9:29,Wayu,Měsíc\r\n2025-12-14,9:53,Tejas,Měsíc\r\n2025-12-14,10:05,Tejas,Saturn\r\n"
            "2025-12-14,10:17,Prithivi,Saturn\r\n2025-12-14,10:41,Apas,Saturn\r\n2025-12-14,10:50,Apas,Jupiter\r\n"
            "2025-12-14,11:05,Akaša,Jupiter\r\n2025-12-14,11:29,Wayu,Jupiter\r\n2025-12-14,11:35,Wayu,Mars\r\n"
            "2025-12-14,11:53,Tejas,Mars\r\n2025-12-14,12:17,Prithivi,Mars\r\n2025-12-14,12:20,Prithivi,Slunce\r\n"
            "2025-12-14,12:41,Apas,Slunce\r\n2025-12-14,13:05,Akaša,Venuše\r\n2025-12-14,13:29,Wayu,Venuše\r\n"
            "2025-12-14,13:50,Wayu,Merkur\r\n2025-12-14,13:53,Tejas,Merkur\r\n2025-12-14,14:17,Prithivi,Merkur\r\n"
            "2025-12-14,14:35,Prithivi,Měsíc\r\n2025-12-14,14:41,Apas,Měsíc\r\n2025-12-14,15:05,Akaša,Měsíc\r\n"
            "2025-12-14,15:20,Akaša,Saturn\r\n2025-12-14,15:29,Wayu,Saturn\r\n2025-12-14,15:53,Tejas,Saturn\r\n"
            "2025-12-14,16:05,Tejas,Jupiter\r\n2025-12-14,16:17,Prithivi,Jupiter\r\n2025-12-14,16:41,Apas,Jupiter\r\n"
            "2025-12-14,17:05,Akaša,Jupiter\r\n2025-12-14,17:20,Akaša,Mars\r\n2025-12-14,17:29,Wayu,Mars\r\n"
            "2025-12-14,17:53,Tejas,Mars\r\n2025-12-14,18:17,Prithivi,Mars\r\n2025-12-14,18:35,Prithivi,Slunce\r\n"
            "2025-12-14,18:41,Apas,Slunce\r\n2025-12-14,19:05,Akaša,Slunce\r\n2025-12-14,19:29,Wayu,Slunce\r\n"
            "2025-12-14,19:50,Wayu,Venuše\r\n2025-12-14,19:53,Tejas,Venuše\r\n2025-12-14,20:17,Prithivi,Venuše\r\n"
            "2025-12-14,20:41,Apas,Venuše\r\n2025-12-14,21:05,Akaša,Merkur\r\n2025-12-14,21:29,Wayu,Merkur\r\n"
            "2025-12-14,21:53,Tejas,Merkur\r\n2025-12-14,22:17,Prithivi,Merkur\r\n2025-12-14,22:20,Prithivi,Měsíc\r\n"
            "2025-12-14,22:41,Apas,Měsíc\r\n2025-12-14,23:05,Akaša,Měsíc\r\n2025-12-14,23:29,Wayu,Měsíc\r\n"
            "2025-12-14,23:35,Wayu,Saturn\r\n2025-12-14,23:53,Tejas,Saturn\r\n2025-12-15,0:17,Prithivi,Saturn\r\n"
            "2025-12-15,0:41,Apas,Saturn\r\n2025-12-15,0:50,Apas,Jupiter\r\n2025-12-15,1:05,Akaša,Jupiter\r\n"
            "2025-12-15,1:29,Wayu,Jupiter\r\n2025-12-15,1:53,Tejas,Jupiter\r\n2025-12-15,2:05,Tejas,Mars\r\n"
            "2025-12-15,2:17,Prithivi,Mars\r\n2025-12-15,2:41,Apas,Mars\r\n2025-12-15,3:05,Akaša,Mars\r\n"
            "2025-12-15,3:20,Akaša,Slunce\r\n2025-12-15,3:29,Wayu,Slunce\r\n2025-12-15,3:53,Tejas,Slunce\r\n"
            "2025-12-15,4:17,Prithivi,Slunce\r\n2025-12-15,4:35,Prithivi,Venuše\r\n2025-12-15,4:41,Apas,Venuše\r\n"
            "2025-12-15,5:05,Akaša,Venuše\r\n2025-12-15,5:29,Wayu,Venuše\r\n2025-12-15,5:50,Wayu,Merkur\r\n"
            "2025-12-15,5:53,Tejas,Merkur\r\n2025-12-15,6:17,Prithivi,Merkur\r\n2025-12-15,6:41,Apas,Merkur\r\n");
        // clang-format on
        QCOMPARE(csv, expected);

        // Every minute shown: the CSV still holds one row per change.
        window->Button(Action::EveryMinute).click();
        QVERIFY(window->RowTexts().size() > 1000);
        QVERIFY(QFile::remove(on.scratch.file(QStringLiteral("den.csv"))));
        Click(window, Action::SaveAs);
        QCOMPARE(ReadBytes(on.scratch.file(QStringLiteral("den.csv"))), expected);
    }

    // The CSV's dates follow the clock: past midnight the next day; the hour
    // that the clock repeats at the end of summer time stays on its day.
    void csvDatesFollowTheClock()
    {
        const std::string row = ToCp1250("SLUNCE  TEJAS    Akaša:     Slunce:   ");
        std::vector<std::string> rows;
        for (const char* time : {"17:50", "23:50", "0:10", "2:41", "2:05", "3:00"})
            rows.push_back(row + time);
        QCOMPARE(rows::CsvRows(QDate(2026, 10, 24), rows),
                 QByteArrayLiteral("datum,čas,tatva,planeta\r\n"
                                   "2026-10-24,17:50,Akaša,Slunce\r\n2026-10-24,23:50,Akaša,Slunce\r\n"
                                   "2026-10-25,0:10,Akaša,Slunce\r\n2026-10-25,2:41,Akaša,Slunce\r\n"
                                   "2026-10-25,2:05,Akaša,Slunce\r\n2026-10-25,3:00,Akaša,Slunce\r\n"));
        QCOMPARE(rows::CsvRows(QDate(2026, 12, 31), {row + "23:59", row + "0:00"}),
                 QByteArrayLiteral("datum,čas,tatva,planeta\r\n"
                                   "2026-12-31,23:59,Akaša,Slunce\r\n2027-01-01,0:00,Akaša,Slunce\r\n"));
    }

    // "Otevřít v editoru" hands the stand-in a UTF-8 copy of the whole table,
    // outside the working folder, with t2.txt for the viewer's fallback.
    void editorGetsAUtf8CopyOutsideTheWorkingFolder()
    {
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);

        Click(window, Action::Editor);

        QCOMPARE(world_->tables->edited.size(), std::size_t{1});
        const QFileInfo copy(world_->tables->edited.front());
        QVERIFY(copy.isAbsolute());
        QVERIFY(!copy.absoluteFilePath().startsWith(QDir(on.scratch.path()).absolutePath() + QLatin1Char('/')));
        QCOMPARE(copy.fileName(), QStringLiteral("2025-12-14-minuty.txt"));
        const QByteArray bytes = ReadBytes(copy.absoluteFilePath());
        QCOMPARE(bytes, Decoded(on.scratch.file(QStringLiteral("t2.txt"))));
        QVERIFY(bytes.contains("Akaša") && bytes.contains("Venuše"));
        QCOMPARE(world_->tables->fallbacks, std::vector<std::string>{"t2.txt"});
    }

    // With the program's own opener: a double click, Ctrl+T on the "Tatvy"
    // page and the frame's "Celodenní tabulka" each write t2.txt and open the
    // window; Ctrl+T on the "Dech" page does nothing.
    void waysInOpenTheWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("opens");
        QTest::newRow("double click") << "dblclick" << true;
        QTest::newRow("Ctrl+T") << "ctrl+t" << true;
        QTest::newRow("context menu") << "menu" << true;
        QTest::newRow("Ctrl+T on Dech") << "dech" << true;  // from either page
    }

    void waysInOpenTheWindow()
    {
        QFETCH(QString, way);
        QFETCH(bool, opens);
        const app::ScopedDesktopParts parts({[](const QString&, auto) {}, {}, {}, {}, {}});
        const app::ScopedTableOpener real(app::MakeSystemTableOpener());
        StartedForm started(WriteAlmanac);
        TForm2& form = *started.form;
        QVERIFY(started.Show(true));

        if (way == QLatin1String("dblclick")) {
            QTest::mouseDClick(form.Tatvyx.Widget(), Qt::LeftButton, {}, QPoint(4, 4));
        } else if (way == QLatin1String("ctrl+t")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        } else if (way == QLatin1String("menu")) {
            PickInNextMenu(Qt::Key_C);
            OpenContextMenu(form.Tatvyx.Widget(), QContextMenuEvent::Mouse);
        } else {
            form.TabSet1.UserSelect(0);
            QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
        }

        QCOMPARE(app::ShownTableWindow() != nullptr, opens);
        QCOMPARE(QFile::exists(started.dir.file(QStringLiteral("t2.txt"))), opens);
        QVERIFY(started.dialogs.messages.empty());
    }

    // The last month again without the mouse: Ctrl+R and the menu's "Znovu".
    void lastMonthAgainByKeyboard_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+R") << false;
        QTest::newRow("Znovu") << true;
    }

    void lastMonthAgainByKeyboard()
    {
        QFETCH(bool, byMenu);
        StartedForm started(WriteAlmanac);
        TForm2& form = *started.form;
        form.Edit2.SetText("2026");
        QVERIFY(started.Show(true));
        form.Button20.Click();  // "XI."
        QDir().remove(started.dir.file(QStringLiteral("1511.txt")));

        if (byMenu) {
            PickInNextMenu(Qt::Key_Z);
            OpenContextMenu(form.Tatvyx.Widget(), QContextMenuEvent::Keyboard);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
        }

        QVERIFY(QFile::exists(started.dir.file(QStringLiteral("1511.txt"))));
        QCOMPARE(DayFileName, std::string("3011.txt"));
    }

    // "Tisk…" and "Náhled…" print the rows shown through the opener (here into
    // a PDF), "PDF…" writes them; both hold every row of the view decoded.
    void printAndPdfHoldTheRowsShown_data()
    {
        QTest::addColumn<Action>("button");
        QTest::addColumn<bool>("allMinutes");
        QTest::newRow("Tisk, changes") << Action::Print << false;
        QTest::newRow("Náhled, every minute") << Action::Preview << true;
        QTest::newRow("PDF, changes") << Action::Pdf << false;
        QTest::newRow("PDF, every minute") << Action::Pdf << true;
    }

    void printAndPdfHoldTheRowsShown()
    {
        QFETCH(Action, button);
        QFETCH(bool, allMinutes);
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);
        if (allMinutes)
            window->Button(Action::EveryMinute).click();
        const QString pdf = on.scratch.file(QStringLiteral("out.pdf"));
        world_->tables->printTo = pdf;
        world_->tables->savePath = pdf;

        Click(window, button);

        if (button != Action::Pdf)
            QCOMPARE(world_->tables->previews, std::vector<bool>{button == Action::Preview});
        QString text;
        QCOMPARE(RowsInPdf(pdf, text), static_cast<int>(window->RowTexts().size()));
        QVERIFY(text.contains(QStringLiteral("Neděle 14.12.2025")));
        QVERIFY(on.dialogs.messages.empty());
    }

    // Each way out of the window on a disk that fills up after 100 bytes of
    // the new file: the old file stays byte for byte, nothing temporary is
    // left, a Czech box says which file, the editor is not opened.
    void fullDiskKeepsTheOldExport_data()
    {
        QTest::addColumn<Action>("button");
        QTest::addColumn<QString>("name");  // of the file written
        QTest::addColumn<bool>("editorCopy");
        QTest::newRow("text UTF-8") << Action::SaveAs << "export.txt" << false;
        QTest::newRow("CSV") << Action::SaveAs << "den.csv" << false;
        QTest::newRow("PDF") << Action::Pdf << "den.pdf" << false;
        QTest::newRow("the editor's copy") << Action::Editor << "2025-12-14-minuty.txt" << true;
    }

    void fullDiskKeepsTheOldExport()
    {
        QFETCH(Action, button);
        QFETCH(QString, name);
        QFETCH(bool, editorCopy);
        FormOnAlmanac on;
        app::TableWindow* window = ShowSunday(on.form);
        const QString folder =
            editorCopy ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tabulky")
                       : on.scratch.file(QStringLiteral("vystup"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        const QByteArray old = "an older export\r\n";
        WriteBytes(path, old);
        world_->tables->savePath = path;
        const FaultyDisk disk((QStringLiteral(".ombrava-") + name + QStringLiteral(".tmp")).toStdString(), 100);

        Click(window, button);

        const QString said =
            editorCopy ? QStringLiteral("Kopii tabulky nelze zapsat: ") : QStringLiteral("Soubor nelze zapsat: ");
        QCOMPARE(on.dialogs.messages, std::vector<std::string>{ToCp1250((said + path).toStdString())});
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QVERIFY(world_->tables->edited.empty());
    }

    void printDialogsGetThePrinterAndTheRows_data()
    {
        QTest::addColumn<Action>("button");
        QTest::addColumn<bool>("accept");
        QTest::newRow("Tisk, printed") << Action::Print << true;
        QTest::newRow("Tisk, cancelled") << Action::Print << false;
        QTest::newRow("Náhled") << Action::Preview << true;
    }

    // With the program's own opener: "Tisk…" hands the print dialog a
    // printer and prints the rows shown on that printer once the user
    // accepts, nothing when the user cancels; "Náhled…" hands the preview
    // its printer and the pages of the rows shown, and no print dialog.
    void printDialogsGetThePrinterAndTheRows()
    {
        QFETCH(Action, button);
        QFETCH(bool, accept);
        FormOnAlmanac on;
        const QString pdf = on.scratch.file(QStringLiteral("tisk.pdf"));
        // Both stand-ins point the printer they get at a PDF, as a user picks a printer.
        auto toPdf = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        int asked = 0;
        int previewed = 0;
        app::DesktopParts parts{[](const QString&, auto) {}, [](const std::string&) {},
                                [&](QPrinter& printer, QWidget*) {
                                    ++asked;
                                    toPdf(printer);
                                    return accept;
                                },
                                [&](QPrinter& printer, QWidget*, const print::Paint& paint) {
                                    ++previewed;
                                    toPdf(printer);
                                    paint(printer);
                                }};
        const app::ScopedDesktopParts partsInUse(std::move(parts));
        const app::ScopedTableOpener real(app::MakeSystemTableOpener());
        app::TableWindow* window = ShowSunday(on.form);

        Click(window, button);

        const bool preview = button == Action::Preview;
        QCOMPARE(asked, preview ? 0 : 1);
        QCOMPARE(previewed, preview ? 1 : 0);
        QCOMPARE(QFile::exists(pdf), accept);
        if (accept) {
            QString text;
            QCOMPARE(RowsInPdf(pdf, text), static_cast<int>(window->RowTexts().size()));
            QVERIFY(text.contains(QStringLiteral("Neděle 14.12.2025")));
            QVERIFY(text.contains(QStringLiteral("Venuše:")));
        }
        QVERIFY(on.dialogs.messages.empty());
    }

    // Esc closes the window; the next one opens at the size it had.
    void escClosesAndTheSizeIsRemembered()
    {
        FormOnAlmanac on;
        QPointer<app::TableWindow> window = ShowSunday(on.form);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QSize size = window->size() + QSize(37, 23);
        window->resize(size);

        QTest::keyClick(&window->RowsView(), Qt::Key_Escape);

        QVERIFY(window && !window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(app::ShowTableWindow(app::CurrentTableToShow(on.form))->size(), size);
    }

    // The frame says how to reach the table.
    void frameHintNamesTheWays()
    {
        TForm2 form;
        const QString hint = form.Tatvyx.Widget()->toolTip();
        QVERIFY(hint.contains(QStringLiteral("Ctrl+T")));
        QVERIFY(hint.contains(QStringLiteral("Ctrl+R")));
        QVERIFY(hint.contains(QStringLiteral("celodenní tabulka")));
    }

private:
    std::optional<TestWorldWithTables> world_;
};

QTEST_MAIN(TestTableWindow)
#include "test_table_window.moc"
