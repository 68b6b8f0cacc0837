// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The twelve month buttons of a year in a shown window, timed as the user
// waits for them; run by bench/year_window.sh under Xvfb.
//
//   year_window --run              clicks I. to XII. in the window and prints
//                                  the seconds from the first click until the
//                                  last run has ended and its events are done
//   year_window --prepare <out>    writes into <out>, for every day of the
//                                  year, the bytes that the year writes: the
//                                  schedules (DDMM.t, DDMM.t1), the full minute
//                                  table with its header (DDMM.table) and the
//                                  stored day file (DDMM.txt), for the floor
//
// Both work in the current folder, which must hold s.dat; "c:\dech\s.dat" is
// found through OMBRAVA_DRIVE_C. The year is 2024 with summer time from
// 31.3. to 27.10., as bench/year_window.sh's almanac.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStyleFactory>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tables/TableOpener.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Services.h"

namespace {

// A message during a benchmark means it measured something else: counted and
// printed, never shown (a modal box would stop the run).
class MessageCounter : public DialogSeam {
public:
    void ShowMessage(const std::string& text) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", ToUtf8(text).c_str());
    }
    void ShowError(const std::string& text) override { ShowMessage(text); }
    int count = 0;
};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Store(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void WaitUntilShown(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Let the first paints reach the display before anything is timed.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void RunYear(TForm2& form)
{
    platform::Button* const buttons[12] = {&form.Button4,  &form.Button11, &form.Button12, &form.Button13,
                                           &form.Button14, &form.Button15, &form.Button16, &form.Button17,
                                           &form.Button18, &form.Button19, &form.Button20, &form.Button21};
    for (platform::Button* button : buttons) {
        button->Click();
        // What the run left for the event loop (the last paints) is part of the wait.
        QCoreApplication::processEvents();
    }
}

// The day keys of s.dat in order.
std::vector<std::string> AlmanacKeys()
{
    std::vector<std::string> keys;
    const QList<QByteArray> lines = Bytes(QStringLiteral("s.dat")).split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        keys.push_back(lines[i].chopped(1).toStdString());
    return keys;
}

QString DayStem(const std::string& key)
{
    const QStringList parts = QString::fromStdString(key).split(QLatin1Char('.'));
    return QStringLiteral("%1%2")
        .arg(parts.value(0).toInt(), 2, 10, QLatin1Char('0'))
        .arg(parts.value(1).toInt(), 2, 10, QLatin1Char('0'));
}

// Shows no table: the reference tables are only written.
class SilentTables : public app::TableOpener {
public:
    void ShowTable(const app::TableToShow&) override {}
    void OpenInEditor(const QString&, const std::string&) override {}
    QString AskSaveFile(QWidget*, const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString AskFolder(QWidget*, const QString&) override { return {}; }
    void Print(QWidget*, const print::Paint&, bool) override {}
};

int Prepare(TForm2& form, const QString& out)
{
    QDir().mkpath(out);
    RunYear(form);
    const std::vector<std::string> keys = AlmanacKeys();
    for (const std::string& key : keys)
        Store(out + QLatin1Char('/') + DayStem(key) + QStringLiteral(".txt"),
              Bytes(DayStem(key) + QStringLiteral(".txt")));

    const app::ScopedTableOpener tables(std::make_unique<SilentTables>());
    for (const std::string& key : keys) {
        form.Edit1.SetText(key);
        if (key == "31.3.")
            form.CheckBox1.SetChecked(true);
        if (key == "27.10.")
            form.CheckBox1.SetChecked(false);
        form.Bx(nullptr);
        form.TatvyxDblClick(nullptr);
        const QString stem = out + QLatin1Char('/') + DayStem(key);
        const QByteArray stored = Bytes(stem + QStringLiteral(".txt"));
        const QList<QByteArray> header = stored.split('\n');
        QByteArray table = header.value(0) + '\n' + header.value(1) + "\n\r\n\r\n";
        table += Bytes(QStringLiteral("t2.txt"));
        Store(stem + QStringLiteral(".t"), Bytes(QStringLiteral("t.txt")));
        Store(stem + QStringLiteral(".t1"), Bytes(QStringLiteral("t1.txt")));
        Store(stem + QStringLiteral(".table"), table);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool run = argc == 2 && std::string(argv[1]) == "--run";
    const bool prepare = argc == 3 && std::string(argv[1]) == "--prepare";
    if (!run && !prepare) {
        std::fprintf(stderr, "usage: %s --run | --prepare <out>\n", argv[0]);
        return 2;
    }
    const QString out = prepare ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::RegisterFontSubstitutes();
    MessageCounter messages;
    CurrentServices().dialogs = &messages;

    std::unique_ptr<TForm2> form = TForm2::Create();
    form->show();
    WaitUntilShown(*form);
    form->Edit2.SetText("2024");
    form->Edit3.SetText("31.3.");
    form->Edit4.SetText("27.10.");
    form->CheckBox2.SetChecked(true);
    QCoreApplication::processEvents();

    int result = 0;
    if (prepare) {
        result = Prepare(*form, out);
    } else {
        QElapsedTimer timer;
        timer.start();
        RunYear(*form);
        const qint64 ns = timer.nsecsElapsed();
        std::printf("%.4f\n", static_cast<double>(ns) / 1e9);
    }
    form.reset();
    CurrentServices().dialogs = nullptr;
    return messages.count == 0 ? result : 1;
}
