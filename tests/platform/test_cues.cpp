// The Qt Multimedia cues: the built-in sounds are the shipped WAVs, and with
// no audio output the program goes on silently: no box, no window, one line.

#include <QApplication>
#include <QFile>
#include <QTest>

#include "TestSupport.h"
#include "platform/QtCues.h"

using namespace platform;

namespace {

// Collects every Qt message while it lives.
class MessageLog {
public:
    MessageLog() { previous_ = qInstallMessageHandler(&MessageLog::Handle); }
    ~MessageLog() { qInstallMessageHandler(previous_); }
    static inline QStringList lines;

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; }
    QtMessageHandler previous_ = nullptr;
};

void PlayEveryCueTwice(CueSeam& cues)
{
    for (int round = 0; round < 2; ++round)
        for (Cue cue : {Cue::Inhale, Cue::Hold, Cue::Exhale, Cue::Bell})
            cues.Play(cue);
}

}  // namespace

class TestCues : public QObject {
    Q_OBJECT

private slots:
    void builtInSoundsAreTheShippedFiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"nadech.wav", "zadrz.wav", "vydech.wav", "zvonek.wav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void builtInSoundsAreTheShippedFiles()
    {
        QFETCH(QString, name);
        const QByteArray shipped = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + name);
        QVERIFY(shipped.startsWith("RIFF"));
        QCOMPARE(ReadBytes(QStringLiteral(":/sounds/") + name), shipped);
    }

    void noAudioOutputNoBox()
    {
        DialogRecorder dialogs;
        const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
        MessageLog::lines.clear();
        {
            MessageLog log;
            QtCues cues([] { return false; });
            QVERIFY(!cues.Audible());
            PlayEveryCueTwice(cues);
            QCoreApplication::processEvents();
        }
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("zvukový výstup")));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.errors.empty());
        QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
    }

    // Whatever this machine has: at most one line, never a box.
    void theMachinesOwnOutputAtMostOneLine()
    {
        DialogRecorder dialogs;
        MessageLog::lines.clear();
        {
            MessageLog log;
            QtCues cues;
            PlayEveryCueTwice(cues);
            QCoreApplication::processEvents();
        }
        QVERIFY2(MessageLog::lines.size() <= 1, qPrintable(MessageLog::lines.join(QLatin1Char('\n'))));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.errors.empty());
    }
};

QTEST_MAIN(TestCues)
#include "test_cues.moc"
