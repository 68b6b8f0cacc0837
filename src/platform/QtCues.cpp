#include "platform/QtCues.h"

#include <QAudioDevice>
#include <QDebug>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace platform {

namespace {

// The cue files, built into the program from data/ (see src/CMakeLists.txt).
constexpr std::array<const char*, 4> kCueFiles = {"qrc:/sounds/nadech.wav", "qrc:/sounds/zadrz.wav",
                                                  "qrc:/sounds/vydech.wav", "qrc:/sounds/zvonek.wav"};

// Asking for the audio outputs connects to the sound server; when there is
// none, Qt says so in a warning of its own. That is the expected case on a
// machine without sound, so it is kept off stderr here and reported once, in
// one line, by the caller.
thread_local bool g_quiet = false;
QtMessageHandler g_previous = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_quiet && type != QtFatalMsg)
        return;
    if (g_previous)
        g_previous(type, context, message);
}

bool QtHasAudioOutput()
{
    g_quiet = true;
    g_previous = qInstallMessageHandler(QuietHandler);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previous);
    g_quiet = false;
    return found;
}

}  // namespace

struct QtCues::Sounds {
    std::array<std::unique_ptr<QSoundEffect>, 4> effects;
    bool audible = false;
    bool reportedFailure = false;
};

QtCues::QtCues(const std::function<bool()>& hasAudioOutput) : sounds_(std::make_unique<Sounds>())
{
    sounds_->audible = hasAudioOutput ? hasAudioOutput() : QtHasAudioOutput();
    if (!sounds_->audible) {
        qWarning().noquote() << QStringLiteral("Ombrava: není zvukový výstup, zvukové pokyny nezazní.");
        return;
    }
    // Loaded now, so the first cue plays without delay.
    for (std::size_t i = 0; i < kCueFiles.size(); ++i) {
        auto& effect = sounds_->effects[i];
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl(QString::fromLatin1(kCueFiles[i])));
        QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(), [this, e = effect.get()] {
            if (e->status() == QSoundEffect::Error && !sounds_->reportedFailure) {
                sounds_->reportedFailure = true;
                qWarning().noquote()
                    << QStringLiteral("Ombrava: zvukový pokyn nelze přehrát (%1).").arg(e->source().toString());
            }
        });
    }
}

QtCues::~QtCues() = default;

bool QtCues::Audible() const { return sounds_->audible; }

void QtCues::Play(Cue cue)
{
    if (!sounds_->audible)
        return;
    QSoundEffect* effect = sounds_->effects[static_cast<std::size_t>(cue)].get();
    if (effect->status() == QSoundEffect::Error)
        return;
    effect->play();
}

CueSeam* ApplicationCues()
{
    static QtCues* cues = new QtCues;  // lives as long as the application
    return cues;
}

}  // namespace platform
