// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/QtCues.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QDebug>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "text/Clock.h"

namespace platform {

namespace {

// The cue files, built into the program from data/ (see src/CMakeLists.txt),
// in the order of `Cue`.
constexpr std::array<const char*, kCueCount> kCueFiles = {":/sounds/nadech.wav", ":/sounds/zadrz.wav",
                                                          ":/sounds/vydech.wav", ":/sounds/zvonek.wav"};

// The stream's buffer: small, so that a cue is heard soon after it is
// mixed, and larger than Qt's 20 ms feeding period, so that it never runs dry.
constexpr int kBufferMs = 120;
// After the last cue of a closing exercise the stream plays this much
// silence before it stops, so that the server has played out its buffer.
constexpr int kCloseTailSamples = kCueSampleRate * 3 / 10;

// Asking for the audio outputs connects to the sound server; when there is
// none, Qt says so in a warning of its own. That is the expected case on a
// machine without sound, so it is kept off stderr while the guard lives and
// reported once, in one line, by the caller.
class QuietQtWarnings {
public:
    QuietQtWarnings() : previous_(qInstallMessageHandler(&QuietQtWarnings::Drop)) {}
    ~QuietQtWarnings() { qInstallMessageHandler(previous_); }
    QuietQtWarnings(const QuietQtWarnings&) = delete;
    QuietQtWarnings& operator=(const QuietQtWarnings&) = delete;

private:
    // Qt itself aborts after a fatal message, handled or not.
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

QAudioFormat CueFormat()
{
    QAudioFormat format;
    format.setSampleRate(kCueSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class QtAudioDevice : public AudioDevice {
public:
    bool Available() override
    {
        const QuietQtWarnings quiet;
        return !QMediaDevices::audioOutputs().isEmpty();
    }

    bool Start(QIODevice& source) override
    {
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), CueFormat());
        sink_->setBufferSize(static_cast<qsizetype>(CueFormat().bytesForDuration(qint64{kBufferMs} * 1000)));
        sink_->start(&source);
        return sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
    }

    bool Lost() const override
    {
        return sink_ && (sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError ||
                         sink_->state() == QAudio::StoppedState);
    }

    void Stop() override
    {
        if (sink_)
            sink_->stop();
        sink_.reset();
    }

private:
    std::unique_ptr<QAudioSink> sink_;
};

std::optional<std::array<Samples, kCueCount>> LoadCues()
{
    std::array<Samples, kCueCount> sounds;
    for (std::size_t i = 0; i < kCueCount; ++i) {
        QFile file(QString::fromLatin1(kCueFiles[i]));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        std::optional<Samples> samples = DecodeWav({bytes.constData(), static_cast<std::size_t>(bytes.size())});
        if (!samples)
            return std::nullopt;
        sounds[i] = std::move(*samples);
    }
    return sounds;
}

}  // namespace

std::unique_ptr<AudioDevice> MakeQtAudioDevice() { return std::make_unique<QtAudioDevice>(); }

// The stream's samples, pulled by the device: the mixer's output. Stream
// sample 0 is the moment the exercise opened; a cue goes to the sample of its
// moment plus the lead.
class QtCues::Source : public QIODevice {
public:
    explicit Source(DeviceMaker makeDevice) : makeDevice_(std::move(makeDevice)) {}
    ~Source() override
    {
        if (device_)
            device_->Stop();
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    void Open(DateStamp at)
    {
        closing_ = false;
        if (!Prepared())
            return;
        if (device_)
            return;  // the last exercise's stream still plays out: it goes on
        openedAt_ = at;
        StartDevice();
    }

    void Play(Cue cue, DateStamp at)
    {
        if (!device_)
            return;
        if (device_->Lost()) {
            qWarning().noquote() << QStringLiteral("Ombrava: zvukový výstup se ztratil, pokyny hrají na výchozím.");
            device_->Stop();
            device_.reset();
            openedAt_ = at;
            if (!StartDevice())
                return;
        }
        if (!anchor_) {
            waiting_.push_back({cue, at});  // placed when the device takes the first samples
            return;
        }
        const double seconds = (at - openedAt_) * 86400.0;
        const std::int64_t moment = *anchor_ + std::llround(seconds * kCueSampleRate);
        // A device slower than the clock would push the cues ever later: none
        // goes further ahead of what the device has taken than twice the lead.
        mixer_.Schedule(cue, std::min(moment, mixer_.Position() + std::int64_t{2} * kLeadSamples));
    }

    void Finish()
    {
        closing_ = true;
        drainedFrom_.reset();
    }

    void SetVolume(int percent) { mixer_.SetVolume(percent); }
    bool Audible() const { return audible_.value_or(true); }
    bool StreamOpen() const { return device_ != nullptr; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }  // silence never runs out

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!anchor_)
            Anchor();
        else
            KeepUp();
        const auto count = static_cast<std::size_t>(maxSize / 2);
        std::vector<std::int16_t> samples(count);
        mixer_.Render(samples);
        std::memcpy(data, samples.data(), count * 2);
        if (closing_ && mixer_.Idle()) {
            if (!drainedFrom_)
                drainedFrom_ = mixer_.Position();
            else if (mixer_.Position() - *drainedFrom_ >= kCloseTailSamples)
                QMetaObject::invokeMethod(
                    this, [this] { StopDevice(); }, Qt::QueuedConnection);
        }
        return static_cast<qint64>(count) * 2;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Ties the moment of Open to the stream at the device's first pull. The
    // time the device took to open counts against the lead, so that a cue is
    // never placed before what the device has already taken and the delay
    // from phase to cue stays the same all session: the larger of the two.
    void Anchor()
    {
        const double opening = (CurrentStamp() - openedAt_) * 86400.0;
        const std::int64_t late = std::llround(std::max(opening, 0.0) * kCueSampleRate);
        anchor_ = mixer_.Position() + std::max<std::int64_t>(kLeadSamples - late, 0);
        firstPullAt_ = CurrentStamp();
        firstPullSample_ = mixer_.Position();
        for (const auto& [cue, at] : std::exchange(waiting_, {}))
            Play(cue, at);
    }

    // A device that ran dry (its server played silence that it did not get
    // from here) has taken fewer samples than the clock says, and every
    // sample after plays that much later: the cues still to come move as
    // much earlier in the stream, so that each keeps its delay from its phase.
    void KeepUp()
    {
        const double since = (CurrentStamp() - firstPullAt_) * 86400.0;
        const std::int64_t due = firstPullSample_ + std::llround(since * kCueSampleRate);
        const std::int64_t behind = due - mixer_.Position();
        if (behind > 0) {
            *anchor_ -= behind;
            firstPullSample_ -= behind;
        }
    }

    // Decodes the cues and looks for an output, once; false when nothing can sound.
    bool Prepared()
    {
        if (!audible_) {
            auto device = makeDevice_();
            audible_ = device->Available();
            if (!*audible_) {
                qWarning().noquote() << QStringLiteral("Ombrava: není zvukový výstup, zvukové pokyny nezazní.");
                return false;
            }
            std::optional<std::array<Samples, kCueCount>> sounds = LoadCues();
            if (!sounds) {
                qWarning().noquote() << QStringLiteral("Ombrava: zvukové pokyny nelze načíst, nezazní.");
                audible_ = false;
                return false;
            }
            mixer_.SetSounds(std::move(*sounds));
        }
        return *audible_;
    }

    bool StartDevice()
    {
        if (!isOpen())
            QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        device_ = makeDevice_();
        anchor_.reset();
        waiting_.clear();
        if (device_->Start(*this))
            return true;
        qWarning().noquote() << QStringLiteral("Ombrava: zvukový výstup nelze otevřít, pokyny tohoto cvičení nezazní.");
        device_.reset();
        return false;
    }

    void StopDevice()
    {
        if (!device_ || !closing_)
            return;
        device_->Stop();
        device_.reset();
        mixer_.Clear();
        closing_ = false;
    }

    DeviceMaker makeDevice_;
    std::unique_ptr<AudioDevice> device_;
    CueMixer mixer_;
    std::optional<bool> audible_;
    DateStamp openedAt_ = 0;
    // The stream sample of the moment openedAt_; none before the first pull.
    std::optional<std::int64_t> anchor_;
    // The clock's time and the stream sample of the device's first pull.
    DateStamp firstPullAt_ = 0;
    std::int64_t firstPullSample_ = 0;
    std::vector<std::pair<Cue, DateStamp>> waiting_;
    bool closing_ = false;
    std::optional<std::int64_t> drainedFrom_;
};

QtCues::QtCues(DeviceMaker makeDevice) : source_(std::make_unique<Source>(std::move(makeDevice)))
{
    // For the recording check (tests/manual/record_cues.sh): the moment of
    // every cue, to compare the recording with.
    const QString trace = qEnvironmentVariable("OMBRAVA_CUE_TRACE");
    if (!trace.isEmpty()) {
        trace_ = std::make_unique<QFile>(trace);
        if (!trace_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            trace_.reset();
    }
}

QtCues::~QtCues() = default;

void QtCues::Open(DateStamp at) { source_->Open(at); }
void QtCues::Play(Cue cue, DateStamp at)
{
    if (trace_) {
        trace_->write(QByteArray::number(static_cast<int>(cue)) + ' ' + QByteArray::number(at * 86400.0, 'f', 4) +
                      '\n');
        trace_->flush();
    }
    source_->Play(cue, at);
}
void QtCues::Close() { source_->Finish(); }
void QtCues::SetVolume(int percent) { source_->SetVolume(percent); }
bool QtCues::Audible() const { return source_->Audible(); }
bool QtCues::StreamOpen() const { return source_->StreamOpen(); }

}  // namespace platform
