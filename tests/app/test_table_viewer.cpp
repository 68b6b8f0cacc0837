// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The table viewer: with "Vždy otevřít v editoru" remembered, a double click
// on Tatvyx writes "t2.txt" and hands its UTF-8 copy to the desktop's
// handler; when none takes it, the program shows the table in its own
// read-only window: every line decoded from Windows-1250, in Memo1's font,
// titled "t2.txt", closed by Esc.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DayFileFixtures.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/tables/TableOpener.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"

namespace {

QWidget* FindViewer()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("textViewer") && w->isVisible())
            return w;
    }
    return nullptr;
}

// The lines of a Windows-1250 file with CR LF line ends, decoded.
QStringList DecodedLines(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    QStringList lines =
        QString::fromStdString(ToUtf8(std::string_view(bytes.constData(), bytes.size()))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

class TestTableViewer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { world_.emplace(); }

    void cleanup()
    {
        while (QWidget* viewer = FindViewer())
            delete viewer;
        tables_.reset();
        parts_.reset();
        world_.reset();
    }

    void viewerOnlyWhenNoHandlerTakesTheTable_data()
    {
        QTest::addColumn<bool>("handlerTakesIt");
        QTest::addColumn<bool>("answersLater");
        QTest::addColumn<bool>("viewerReplaced");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<int>("viewerCalls");

        QTest::newRow("handler takes it") << true << false << false << false << 0;
        QTest::newRow("handler takes it, known later") << true << true << false << false << 0;
        QTest::newRow("no handler: own window") << false << false << false << true << 0;
        QTest::newRow("handler fails later: own window") << false << true << false << true << 0;
        QTest::newRow("no handler: viewer seam") << false << false << true << false << 1;
    }

    // Every double click asks the desktop's handler first, with the table's
    // absolute path; the viewer follows only when the handler fails, which
    // may be known only after the click (xdg-open finding no program).
    void viewerOnlyWhenNoHandlerTakesTheTable()
    {
        QFETCH(bool, handlerTakesIt);
        QFETCH(bool, answersLater);
        QFETCH(bool, viewerReplaced);
        QFETCH(bool, windowShown);
        QFETCH(int, viewerCalls);

        ScratchDir scratch;
        TForm2 form;
        PrepareWorkedDay();
        std::vector<std::string> attempts;
        std::function<void(bool)> answer;
        app::DesktopParts parts;
        parts.open = [&](const QString& path, std::function<void(bool)> done) {
            attempts.push_back(path.toStdString());
            if (answersLater)
                answer = std::move(done);
            else
                done(handlerTakesIt);
        };
        std::vector<std::string> viewed;
        if (viewerReplaced)
            parts.view = [&](const std::string& name) { viewed.push_back(name); };
        InstallEditorRoute(std::move(parts));

        form.TatvyxDblClick(nullptr);
        if (answersLater) {
            QVERIFY(FindViewer() == nullptr);
            QVERIFY(answer);
            answer(handlerTakesIt);
        }

        // The handler gets the table's UTF-8 copy, outside the working folder.
        QCOMPARE(attempts.size(), std::size_t{1});
        const QFileInfo copy(QString::fromStdString(attempts.front()));
        QVERIFY(copy.isAbsolute());
        QVERIFY(!copy.absoluteFilePath().startsWith(QDir(scratch.path()).absolutePath() + QLatin1Char('/')));
        QCOMPARE(
            QString::fromUtf8(ReadBytes(copy.absoluteFilePath())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
            DecodedLines(scratch.file(QStringLiteral("t2.txt"))));
        QCOMPARE(FindViewer() != nullptr, windowShown);
        QCOMPARE(static_cast<int>(viewed.size()), viewerCalls);
        if (viewerCalls > 0)
            QCOMPARE(viewed.front(), std::string("t2.txt"));
    }

    // The worked day's table in the viewer: the file's 1435 lines exactly,
    // decoded (Akaša, Venuše), read-only, in Memo1's font; Esc closes it.
    void viewerShowsTheWholeTableDecoded()
    {
        ScratchDir scratch;
        TForm2 form;
        PrepareWorkedDay();
        int attempts = 0;
        app::DesktopParts parts;
        parts.open = [&](const QString&, const std::function<void(bool)>& done) {
            ++attempts;
            done(false);
        };
        InstallEditorRoute(std::move(parts));

        form.TatvyxDblClick(nullptr);

        QCOMPARE(attempts, 1);
        QWidget* viewer = FindViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("t2.txt"));
        auto* text = viewer->findChild<QPlainTextEdit*>();
        QVERIFY(text);
        QVERIFY(text->isReadOnly());

        const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1435);
        QCOMPARE(lines, DecodedLines(scratch.file(QStringLiteral("t2.txt"))));
        QCOMPARE(lines.front(), QStringLiteral("SLUNCE  TEJAS    Akaša:     Slunce:   7:05"));
        QCOMPARE(lines[45], QStringLiteral("SLUNCE  TEJAS    Wayu:      Venuše:   7:50"));

        const QFont memo = form.Memo1.Widget()->font();
        QCOMPARE(text->font().family(), memo.family());
        QCOMPARE(text->font().pixelSize(), memo.pixelSize());
        QCOMPARE(text->font().bold(), memo.bold());

        QVERIFY(QTest::qWaitForWindowActive(viewer));
        const QPointer<QWidget> guard(viewer);
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());  // closed and deleted
    }

private:
    // The program's own table opener with the desktop parts given, taking the
    // editor's way as "Vždy otevřít v editoru" makes it.
    void InstallEditorRoute(app::DesktopParts parts)
    {
        parts_.emplace(std::move(parts));
        tables_.emplace(app::MakeSystemTableOpener());
        app::SetAlwaysOpenInEditor(true);
    }

    std::optional<TestWorld> world_;
    std::optional<app::ScopedDesktopParts> parts_;
    std::optional<app::ScopedTableOpener> tables_;
};

QTEST_MAIN(TestTableViewer)
#include "test_table_viewer.moc"
