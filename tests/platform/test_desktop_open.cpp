// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Handing a file to the desktop's handler: a stand-in for xdg-open is a small
// script whose exit status says whether it found a program for the file.

#include <QFile>
#include <QTest>

#include <optional>

#include <signal.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/DesktopOpen.h"

namespace {

// Writes an executable shell script into the scratch folder.
QString Script(const ScratchDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.file(name);
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class TestDesktopOpen : public QObject {
    Q_OBJECT

private slots:
    void reportsWhatTheHandlerSays_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opened");

        QTest::newRow("a program took the file") << QByteArray("exit 0") << true;
        // xdg-open's codes: 3 no program for the file, 4 the program failed.
        QTest::newRow("no program for the file") << QByteArray("exit 3") << false;
        QTest::newRow("the program failed") << QByteArray("exit 4") << false;
        QTest::newRow("killed") << QByteArray("kill -9 $$") << false;
    }

    // The answer comes through the event loop, after the call has returned,
    // and only once; the handler gets the path whole (a space in it).
    void reportsWhatTheHandlerSays()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opened);
        ScratchDir dir;
        const QString opener = Script(dir, QStringLiteral("xdg-open"), "echo \"$1\" > \"$0.arg\"\n" + body);
        const QString table = dir.file(QStringLiteral("tabulka dne.txt"));
        WriteBytes(table, "x\r\n");

        std::optional<bool> answer;
        int answers = 0;
        platform::OpenWithDesktop(
            table,
            [&](bool ok) {
                answer = ok;
                ++answers;
            },
            opener);
        QVERIFY(!answer);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, opened);
        QCOMPARE(ReadBytes(opener + QStringLiteral(".arg")), QFile::encodeName(table) + "\n");
        // Whatever the answer left queued runs now; it must not answer again.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(answers, 1);
    }

    void anOpenerThatCannotStartIsAFailure()
    {
        ScratchDir dir;
        std::optional<bool> answer;
        platform::OpenWithDesktop(
            dir.file(QStringLiteral("t2.txt")), [&](bool ok) { answer = ok; }, dir.file(QStringLiteral("missing")));
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, false);
    }

    // A handler that keeps running (an editor that xdg-open waits for) is
    // not taken for a failure, and it lives in a session of its own, so it
    // outlives the program that started it.
    void aHandlerStillRunningIsNoFailure()
    {
        ScratchDir dir;
        // Field 6 of /proc/<pid>/stat is the session id.
        const QString opener = Script(dir, QStringLiteral("xdg-open"),
                                      "cut -d' ' -f6 /proc/$$/stat > \"$0.sid\"\necho $$ > \"$0.pid\"\nexec sleep 30");
        std::optional<bool> answer;
        platform::OpenWithDesktop(
            dir.file(QStringLiteral("t2.txt")), [&](bool ok) { answer = ok; }, opener);
        QTRY_VERIFY(QFile::exists(opener + QStringLiteral(".pid")) &&
                    !ReadBytes(opener + QStringLiteral(".pid")).trimmed().isEmpty());
        // The handler runs; what has arrived so far is handled, and none of it is an answer.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!answer.has_value());
        const long long sid = ReadBytes(opener + QStringLiteral(".sid")).trimmed().toLongLong();
        QVERIFY(sid > 0);
        QVERIFY(sid != static_cast<long long>(getsid(0)));

        const auto pid = static_cast<pid_t>(ReadBytes(opener + QStringLiteral(".pid")).trimmed().toLongLong());
        QVERIFY(pid > 0);
        QCOMPARE(kill(pid, SIGKILL), 0);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, false);
    }
};

QTEST_MAIN(TestDesktopOpen)
#include "test_desktop_open.moc"
