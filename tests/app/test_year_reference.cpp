// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole year of tables, compared byte for byte with a reference made by an
// earlier build: every day file of the twelve month buttons (with the two
// summer-time corrections), "t.txt" and "t1.txt" after each month, the
// window's visible state after each month, and for every day of a leap year
// the analysis's "t.txt", "t1.txt" and the full table "t2.txt"; and Enter
// pressed twice in the date field, as the user does it.
//
// The reference lives in tests/app/year_reference.txt as one line per file:
// year, label, size in bytes and SHA-256; a day's three schedule files share
// one line with their sizes and the first 16 hex digits of one hash, to keep
// the reference small. Remake it only on purpose:
//   OMBRAVA_YEAR_REFERENCE_OUT=<file> build/default/tests/test_year_reference
// OMBRAVA_YEAR_KEEP=<folder> keeps a copy of every file compared, to look at
// or to diff against a copy kept from another build.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TableStandIn.h"
#include "TestSupport.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Services.h"

namespace {

namespace fs = std::filesystem;

QString ReferencePath() { return QStringLiteral(OMBRAVA_TESTS_DIR "/app/year_reference.txt"); }

QByteArray Sha256(const QByteArray& bytes, int hexDigits = 64)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(hexDigits);
}

// Collects the manifest lines of a run, and keeps copies when asked to.
class Manifest {
public:
    explicit Manifest(QString year) : year_(std::move(year))
    {
        const QByteArray keep = qgetenv("OMBRAVA_YEAR_KEEP");
        if (!keep.isEmpty()) {
            keep_ = QString::fromLocal8Bit(keep) + QLatin1Char('/') + year_;
            QDir().mkpath(keep_);
        }
    }

    void add(const QString& label, const QByteArray& bytes)
    {
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(year_, label, QString::number(bytes.size()), QString::fromLatin1(Sha256(bytes)));
        keep(label, bytes);
    }

    void addFile(const QString& label, const QString& file) { add(label, ReadBytes(file)); }

    // One line for several files: their sizes joined by "+" and the first 16
    // hex digits of the hash of their contents one after another.
    void addGroup(const QString& label, const QStringList& files)
    {
        QStringList sizes;
        QByteArray all;
        for (const QString& file : files) {
            const QByteArray bytes = ReadBytes(file);
            sizes << QString::number(bytes.size());
            all += bytes;
            keep(label + file, bytes);
        }
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(year_, label, sizes.join(QLatin1Char('+')), QString::fromLatin1(Sha256(all, 16)));
    }

    QStringList lines;

private:
    void keep(QString name, const QByteArray& bytes) const
    {
        if (keep_.isEmpty())
            return;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        WriteBytes(keep_ + QLatin1Char('/') + name, bytes);
    }

    QString year_;
    QString keep_;
};

// What the "Tatvy" page shows, as text: captions, fields, boxes, gauge, memo.
QByteArray PageState(TForm2& form)
{
    std::string text;
    for (platform::Label* label : {&form.Label1, &form.Label11, &form.Label2, &form.Label4, &form.Label6, &form.Label8,
                                   &form.Label9, &form.Label7, &form.Label10})
        text += label->Caption() + "\n";
    for (platform::Edit* edit : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4})
        text += edit->Text() + "\n";
    text += std::string(form.CheckBox1.Checked() ? "summer" : "-") + (form.CheckBox2.Checked() ? " leap" : " -") + "\n";
    text += "gauge " + std::to_string(form.Gauge3.Progress()) + (form.Gauge3.Visible() ? " shown" : " hidden") + "\n";
    text += std::string("memo") + (form.Memo1.Visible() ? " shown" : " hidden") + "\n";
    for (const std::string& line : form.Memo1.Lines())
        text += line + "\n";
    return QByteArray::fromStdString(text);
}

// The memo's lines joined as a plain-text editor holds them.
std::string MemoText(TForm2& form)
{
    std::string text;
    const std::vector<std::string> lines = form.Memo1.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

// The lines of a file as the memo holds them: no line ends.
std::vector<std::string> FileLines(const QString& file)
{
    std::vector<std::string> lines;
    QList<QByteArray> parts = ReadBytes(file).split('\n');
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    for (QByteArray& part : parts)
        lines.push_back((part.endsWith('\r') ? part.chopped(1) : part).toStdString());
    return lines;
}

// The day files in the working directory ("0101.txt" ...), sorted.
QStringList DayFilesPresent()
{
    QStringList names =
        QDir::current().entryList({QStringLiteral("[0-9][0-9][0-9][0-9].txt")}, QDir::Files, QDir::Name);
    return names;
}

const char* const MonthCaptions[12] = {"I.",   "II.",   "III.", "IV.", "V.",  "VI.",
                                       "VII.", "VIII.", "IX.",  "X.",  "XI.", "XII."};

platform::Button& MonthButton(TForm2& form, int month)
{
    platform::Button* buttons[12] = {&form.Button4,  &form.Button11, &form.Button12, &form.Button13,
                                     &form.Button14, &form.Button15, &form.Button16, &form.Button17,
                                     &form.Button18, &form.Button19, &form.Button20, &form.Button21};
    return *buttons[month];
}

// The day keys of the almanac in order ("1.1." ... "31.12.").
std::vector<std::string> AlmanacKeys()
{
    std::vector<std::string> keys;
    const QList<QByteArray> lines = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")).split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        keys.push_back(lines[i].chopped(1).toStdString());
    return keys;
}

}  // namespace

class TestYearReference : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetDeklar(); }
    void wholeYearIsUnchanged_data();
    void wholeYearIsUnchanged();
    void enterTwiceWritesTheMonthRunsDayFile();
};

void TestYearReference::wholeYearIsUnchanged_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("summerStart");
    QTest::addColumn<QString>("summerEnd");
    QTest::addColumn<bool>("everyDay");
    // The sample almanac's own year, and a common year over the same almanac
    // (29.2. is then skipped by "II." and read again by nothing).
    QTest::newRow("2024") << "2024" << true << "31.3."
                          << "27.10." << true;
    QTest::newRow("2026") << "2026" << false << "29.3."
                          << "25.10." << false;
}

void TestYearReference::wholeYearIsUnchanged()
{
    QFETCH(QString, year);
    QFETCH(bool, leap);
    QFETCH(QString, summerStart);
    QFETCH(QString, summerEnd);
    QFETCH(bool, everyDay);

    ScratchDir scratch;
    scratch.copyData();
    DialogRecorder dialogs;
    std::vector<std::string> opened;
    const TableStandIn tables(opened);
    Manifest manifest(year);
    {
        TForm2 form;
        form.Edit2.SetText(year.toStdString());
        form.Edit3.SetText(summerStart.toStdString());
        form.Edit4.SetText(summerEnd.toStdString());
        form.CheckBox2.SetChecked(leap);

        for (int month = 0; month < 12; ++month) {
            MonthButton(form, month).Click();
            const QString after = QStringLiteral("after-%1/").arg(QLatin1String(MonthCaptions[month]));
            manifest.addFile(after + QStringLiteral("t.txt"), QStringLiteral("t.txt"));
            manifest.addFile(after + QStringLiteral("t1.txt"), QStringLiteral("t1.txt"));
            manifest.add(after + QStringLiteral("page"), PageState(form));
            // What the page keeps is what its widgets show once the run is over.
            for (platform::Label* label : {&form.Label1, &form.Label11, &form.Label2, &form.Label4, &form.Label6,
                                           &form.Label8, &form.Label9, &form.Label7, &form.Label10})
                QCOMPARE(static_cast<QLabel*>(label->Widget())->text().toStdString(), ToUtf8(label->Caption()));
            const QPlainTextEdit* memo = form.Memo1.View();
            QCOMPARE(memo ? memo->toPlainText().toStdString() : std::string(), ToUtf8(MemoText(form)));
        }
        const QStringList dayFiles = DayFilesPresent();
        QCOMPARE(dayFiles.size(), leap ? 366 : 365);
        for (const QString& name : dayFiles)
            manifest.addFile(name, name);
        QCOMPARE(QDir::current().entryList({QStringLiteral("*.txt")}, QDir::Files).size(), dayFiles.size() + 2);

        if (everyDay) {
            // Every day of the year analysed and tabulated on its own, with the
            // summer-time box as the month runs leave it on that day.
            for (const std::string& key : AlmanacKeys()) {
                form.Edit1.SetText(key);
                if (key == summerStart.toStdString())
                    form.CheckBox1.SetChecked(true);
                if (key == summerEnd.toStdString())
                    form.CheckBox1.SetChecked(false);
                form.Bx(nullptr);
                form.TatvyxDblClick(nullptr);
                manifest.addGroup(QStringLiteral("day-%1/").arg(QString::fromStdString(key)),
                                  {QStringLiteral("t.txt"), QStringLiteral("t1.txt"), QStringLiteral("t2.txt")});
            }
            // A second table without an analysis starts where the first ended.
            form.TatvyxDblClick(nullptr);
            manifest.addFile(QStringLiteral("again/t2.txt"), QStringLiteral("t2.txt"));
            QCOMPARE(opened.size(), AlmanacKeys().size() + 1);
        }
    }
    QVERIFY2(dialogs.messages.empty(), dialogs.messages.empty() ? "" : ToUtf8(dialogs.messages.front()).c_str());
    QVERIFY(dialogs.errors.empty());

    const QByteArray out = qgetenv("OMBRAVA_YEAR_REFERENCE_OUT");
    if (!out.isEmpty()) {
        // Appends, so that both rows of the table go into one file.
        QFile file(QString::fromLocal8Bit(out));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write((manifest.lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QSKIP("reference written, nothing compared");
    }

    QStringList expected;
    const QList<QByteArray> reference = ReadBytes(ReferencePath()).split('\n');
    for (const QByteArray& line : reference)
        if (line.startsWith(year.toUtf8() + ' '))
            expected << QString::fromUtf8(line);
    QVERIFY2(!expected.isEmpty(), "no reference lines for this year");
    for (qsizetype i = 0; i < std::min(expected.size(), manifest.lines.size()); ++i)
        QCOMPARE(manifest.lines[i], expected[i]);
    QCOMPARE(manifest.lines.size(), expected.size());
}

// Enter twice on a typed date: the first analyses the day (t.txt, t1.txt),
// the second makes its day file alone and shows it; that file is the one the
// month run "XII." writes for the day, as the reference keeps it.
void TestYearReference::enterTwiceWritesTheMonthRunsDayFile()
{
    QStringList reference;
    for (const QByteArray& line : ReadBytes(ReferencePath()).split('\n'))
        if (line.startsWith("2024 1412.txt "))
            reference << QString::fromUtf8(line);
    QCOMPARE(reference.size(), 1);

    ScratchDir scratch;
    scratch.copyData();
    DialogRecorder dialogs;
    Manifest manifest(QStringLiteral("enter-14.12.2024"));
    {
        TForm2 form;
        form.Edit2.SetText("2024");
        form.Edit3.SetText("31.3.");
        form.Edit4.SetText("27.10.");
        form.CheckBox2.SetChecked(true);
        form.Edit1.SetText("14.12.");
        DateEdited = true;
        const auto enter = [&form] {
            std::uint16_t key = platform::VK_RETURN;
            platform::RunGuarded([&] { form.Edit1.OnKeyDown(key, 0); });
        };
        enter();
        QVERIFY(!form.Memo1.Visible());
        QVERIFY(!QFile::exists(QStringLiteral("1412.txt")));
        manifest.addFile(QStringLiteral("first/t.txt"), QStringLiteral("t.txt"));
        manifest.addFile(QStringLiteral("first/t1.txt"), QStringLiteral("t1.txt"));
        enter();
        QVERIFY(form.Memo1.Visible());
        manifest.addFile(QStringLiteral("second/t.txt"), QStringLiteral("t.txt"));
        manifest.addFile(QStringLiteral("second/t1.txt"), QStringLiteral("t1.txt"));
        manifest.addFile(QStringLiteral("1412.txt"), QStringLiteral("1412.txt"));
        QCOMPARE(form.Memo1.Lines(), FileLines(QStringLiteral("1412.txt")));
    }
    QVERIFY(dialogs.messages.empty());
    QVERIFY(dialogs.errors.empty());
    QCOMPARE(manifest.lines.last().replace(QStringLiteral("enter-14.12.2024"), QStringLiteral("2024")),
             reference.front());
}

QTEST_MAIN(TestYearReference)
#include "test_year_reference.moc"
