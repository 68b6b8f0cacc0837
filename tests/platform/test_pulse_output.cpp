// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cues' real sound system, against a private PulseAudio with a null sink
// (Debian's pulseaudio; skipped where it is not installed): the stream takes
// the samples at the device's pace and says where the device is; a server
// that goes away fails the stream at once; no server at all is told apart
// from a device that does not open.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <numeric>

#include "platform/CueStream.h"
#include "platform/PulseOutput.h"

using namespace platform;

namespace {

constexpr int kPeriod = CueStream::kPeriodSamples;

// A PulseAudio of the test's own: a null sink, and the socket in a scratch
// folder, which PULSE_SERVER names while it lives.
class PrivateServer {
public:
    PrivateServer() : socket_(dir_.filePath(QStringLiteral("native"))), saved_(qgetenv("PULSE_SERVER")) {}
    ~PrivateServer()
    {
        Kill();
        qputenv("PULSE_SERVER", saved_);
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Empty when the server answers, else why not.
    QString Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed (bash scripts/install-deps.sh test)");
        QDir(dir_.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(program,
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=test norewinds=1"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
        if (!server_.waitForStarted(5000))
            return QStringLiteral("pulseaudio did not start");
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i)
            QThread::msleep(100);
        if (!QFile::exists(socket_))
            return QStringLiteral("pulseaudio did not answer: ") + QString::fromLocal8Bit(server_.readAll());
        qputenv("PULSE_SERVER", ("unix:" + socket_).toLocal8Bit());
        return {};
    }

    void Kill()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QByteArray saved_;
    QProcess server_;
};

// A stream on the private server, opened by the real sound system.
struct ServerStream {
    PrivateServer server;
    std::unique_ptr<PcmOutput> output;
    PcmOpening opening;

    // Empty when the server answers (the stream may still have failed to
    // open: opening says), else why not.
    QString Start()
    {
        if (QString why = server.Start(); !why.isEmpty())
            return why;
        output = MakePulseOutput();
        opening = output->Open();
        return {};
    }
};

// A quiet tone, so that the null sink has something to play.
Samples Period()
{
    Samples period(static_cast<std::size_t>(kPeriod));
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] = static_cast<std::int16_t>((i % 100) * 10);
    return period;
}

}  // namespace

class TestPulseOutput : public QObject {
    Q_OBJECT

private slots:
    // A server named but not there is no sound system at all: the program
    // says so once and stays silent.
    void noServerIsNoSoundSystem()
    {
        const QTemporaryDir dir;
        const QByteArray saved = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", ("unix:" + dir.filePath(QStringLiteral("none"))).toLocal8Bit());
        const PcmOpening opening = MakePulseOutput()->Open();
        qputenv("PULSE_SERVER", saved);
        QVERIFY(!opening.stream);
        QCOMPARE(opening.failure, PcmFailure::NoServer);
        QVERIFY(!opening.reason.empty());
    }

    // The writer waits for the device: 1.5 s of samples take about as long
    // to hand over, less what the buffer holds at once (250 ms); the device
    // says it has heard them, no more than what was written and at most the
    // buffer behind; draining waits for the rest.
    void streamKeepsTheDevicesPace()
    {
        ServerStream pulse;
        if (const QString why = pulse.Start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        PcmOpening& opening = pulse.opening;
        QVERIFY2(opening.stream, opening.reason.c_str());
        PcmStream& stream = *opening.stream;
        const Samples period = Period();
        QElapsedTimer clock;
        clock.start();
        constexpr int periods = 15;
        for (int i = 0; i < periods; ++i) {
            QVERIFY(stream.WaitForRoom(period.size()));
            QVERIFY(stream.Write(period));
        }
        const double elapsed = static_cast<double>(clock.elapsed()) / 1000;
        QVERIFY2(elapsed > 1.5 - 0.25 - 0.1 && elapsed < 3.0, qPrintable(QString::number(elapsed)));
        const std::int64_t written = std::int64_t{periods} * kPeriod;
        const std::optional<std::int64_t> heard = stream.Heard();
        QVERIFY(heard.has_value());
        QVERIFY2(*heard <= written && written - *heard <= kCueSampleRate * 35 / 100,
                 qPrintable(QStringLiteral("%1 of %2").arg(*heard).arg(written)));
        stream.Drain();
        QVERIFY(clock.elapsed() < 4000);
        QVERIFY(*stream.Heard() >= *heard);
    }

    // A server that goes away mid-stream fails it at the next wait: the
    // stream says so (the next cue opens a new one) rather than waiting.
    void serverGoneFailsTheStream()
    {
        ServerStream pulse;
        if (const QString why = pulse.Start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        PcmOpening& opening = pulse.opening;
        QVERIFY2(opening.stream, opening.reason.c_str());
        const Samples period = Period();
        for (int i = 0; i < 3; ++i)
            QVERIFY(opening.stream->Write(period));
        pulse.server.Kill();
        QElapsedTimer clock;
        clock.start();
        bool failed = false;
        for (int i = 0; i < 50 && !failed; ++i)
            failed = !opening.stream->Write(period);
        QVERIFY(failed);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        opening.stream->Drain();  // returns at once on a failed stream
        QVERIFY(!pulse.output->Open().stream);
    }
};

QTEST_GUILESS_MAIN(TestPulseOutput)
#include "test_pulse_output.moc"
