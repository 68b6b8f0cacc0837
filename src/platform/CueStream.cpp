// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CueStream.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "text/Clock.h"

namespace platform {

namespace {

// The cue files, built into the program from data/ (see src/CMakeLists.txt),
// in the order of `Cue`.
constexpr std::array<const char*, kCueCount> kCueFiles = {":/sounds/nadech.wav", ":/sounds/zadrz.wav",
                                                          ":/sounds/vydech.wav", ":/sounds/zvonek.wav"};

// After the last cue of a closing exercise the stream plays this much
// silence before it drains and closes.
constexpr int kCloseTailSamples = kCueSampleRate * 3 / 10;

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

void Say(const QString& line, const std::string& reason)
{
    if (reason.empty())
        qWarning().noquote() << line;
    else
        qWarning().noquote() << line << QStringLiteral("(%1)").arg(QString::fromStdString(reason));
}

// No sound system: every output fails to open, as where there is no server.
class NoSoundSystem : public SoundSystem {
    class Absent : public PcmOutput {
    public:
        PcmOpening Open() override { return {nullptr, PcmFailure::NoServer, "no sound system is installed"}; }
    };

public:
    std::unique_ptr<PcmOutput> MakeOutput() override { return std::make_unique<Absent>(); }
};

SoundSystem& NoSound()
{
    static NoSoundSystem none;
    return none;
}

}  // namespace

seam::Slot<SoundSystem>& SoundSystemSlot()
{
    static seam::Slot<SoundSystem> slot(&NoSound);
    return slot;
}

CueStream::CueStream() : sound_(*SoundSystemSlot()) {}

CueStream::~CueStream() = default;

void CueStream::Open(DateStamp at)
{
    const std::lock_guard lock(mutex_);
    closing_ = false;
    drainedFrom_.reset();
    if (!Prepared())
        return;
    wanted_ = true;
    lost_ = false;
    work_.notify_all();
    if (open_)
        return;  // the last exercise's stream still plays out: it goes on
    openedAt_ = at;
    anchor_.reset();
    waiting_.clear();
}

void CueStream::Play(Cue cue, DateStamp at)
{
    const std::lock_guard lock(mutex_);
    if (!wanted_)
        return;
    if (lost_) {
        // The failed stream is opened anew for this cue, which starts it.
        lost_ = false;
        openedAt_ = at;
        anchor_.reset();
        waiting_.clear();
        work_.notify_all();
    }
    if (anchor_)
        Place(cue, at);
    else
        waiting_.emplace_back(cue, at);  // placed at the stream's first write
}

void CueStream::Close()
{
    const std::lock_guard lock(mutex_);
    closing_ = true;
    drainedFrom_.reset();
    if (lost_ || !audible_.value_or(true)) {
        wanted_ = false;
        lost_ = false;
    }
    work_.notify_all();
}

void CueStream::SetVolume(int percent)
{
    const std::lock_guard lock(mutex_);
    mixer_.SetVolume(percent);
}

bool CueStream::WritePeriod()
{
    std::unique_lock lock(mutex_);
    if (!Wanted() || (!open_ && !OpenStream(lock)))
        return false;
    lock.unlock();
    // The period is mixed only once the device has room for it, so that it
    // holds every cue that came while the writer waited.
    bool written = stream_->WaitForRoom(period_.size());
    lock.lock();
    if (written) {
        if (anchor_)
            KeepUp();
        else
            Anchor();
        mixer_.Render(period_);
        const bool last = Finished();
        lock.unlock();
        written = stream_->Write(period_);
        if (written && !last)
            return true;
        if (written)
            stream_->Drain();
        lock.lock();
    }
    if (written)
        Ended();
    else
        Lose();
    // Closed with the lock let go, after open_ says so.
    const std::unique_ptr<PcmStream> ended = std::move(stream_);
    lock.unlock();
    return true;
}

bool CueStream::WaitForWork()
{
    std::unique_lock lock(mutex_);
    work_.wait(lock, [this] { return stopping_ || Wanted(); });
    return !stopping_;
}

void CueStream::Stop()
{
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    work_.notify_all();
}

bool CueStream::Audible() const
{
    const std::lock_guard lock(mutex_);
    return audible_.value_or(true);
}

bool CueStream::StreamOpen() const
{
    const std::lock_guard lock(mutex_);
    return open_;
}

// Decodes the cues, once; false when nothing can sound.
bool CueStream::Prepared()
{
    if (!audible_.value_or(true))
        return false;
    if (!mixer_.HasSounds()) {
        std::optional<std::array<Samples, kCueCount>> sounds = LoadCues();
        if (!sounds) {
            qWarning().noquote() << QStringLiteral("Ombrava: zvukové pokyny nelze načíst, nezazní.");
            audible_ = false;
            return false;
        }
        mixer_.SetSounds(std::move(*sounds));
    }
    return true;
}

bool CueStream::Wanted() const { return wanted_ && !lost_ && !stopping_; }

// Makes the output at its first use and opens a stream on it, with the lock
// let go meanwhile; false when none opened (this exercise stays silent).
bool CueStream::OpenStream(std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    if (!output_)
        output_ = sound_.MakeOutput();
    PcmOpening opening = output_->Open();
    lock.lock();
    if (opening.stream) {
        stream_ = std::move(opening.stream);
        streamStart_ = mixer_.Position();
        open_ = true;
        audible_ = true;
        return true;
    }
    wanted_ = false;
    if (!audible_.has_value() && opening.failure == PcmFailure::NoServer) {
        audible_ = false;
        Say(QStringLiteral("Ombrava: není zvukový výstup, zvukové pokyny nezazní."), opening.reason);
    } else {
        Say(QStringLiteral("Ombrava: zvukový výstup nelze otevřít, pokyny tohoto cvičení nezazní."), opening.reason);
    }
    return false;
}

// Ties the moment openedAt_ to the stream at its first write. The time the
// stream took to open counts against the lead, so that a cue is never placed
// before what has been written and the delay from phase to cue stays the
// same all session: the larger of the two.
void CueStream::Anchor()
{
    const DateStamp now = CurrentStamp();
    const double opening = (now - openedAt_) * 86400.0;
    const std::int64_t late = std::llround(std::max(opening, 0.0) * kCueSampleRate);
    lead_ = std::max<std::int64_t>(kLeadSamples, late);
    anchor_ = mixer_.Position() + lead_ - late;
    refAt_ = now;
    refSample_ = mixer_.Position();
    for (const auto& [cue, at] : std::exchange(waiting_, {}))
        Place(cue, at);
}

// Keeps every cue a lead after its moment where the listener is: a device
// that ran dry (its server played silence it did not get from here) or whose
// clock runs slower or faster than the system's plays each later sample
// that much later or earlier, so the anchor follows where the device says
// it is, and the cues placed but not begun move with it.
void CueStream::KeepUp()
{
    const DateStamp now = CurrentStamp();
    const std::int64_t anchor = HeardNow(now) + std::llround((openedAt_ - now) * 86400.0 * kCueSampleRate) + lead_;
    const std::int64_t moved = anchor - *anchor_;
    if (std::abs(moved) <= kSettleSamples)
        return;
    *anchor_ = anchor;
    mixer_.Shift(moved, mixer_.Position() + std::int64_t{2} * kLeadSamples);
}

// The stream sample the listener hears now: the device's word when it has
// one, else the clock's count from the stream's first write, which a device
// that ran dry shows as more than has been written.
std::int64_t CueStream::HeardNow(DateStamp now)
{
    if (const std::optional<std::int64_t> heard = stream_->Heard())
        return streamStart_ + *heard;
    const std::int64_t due = refSample_ + std::llround((now - refAt_) * 86400.0 * kCueSampleRate);
    if (due <= mixer_.Position())
        return due;
    refAt_ = now;
    refSample_ = mixer_.Position();
    return refSample_;
}

void CueStream::Place(Cue cue, DateStamp at)
{
    const double seconds = (at - openedAt_) * 86400.0;
    const std::int64_t moment = *anchor_ + std::llround(seconds * kCueSampleRate);
    // A device slower than the clock would push the cues ever later: none
    // goes further ahead of what has been written than twice the lead.
    mixer_.Schedule(cue, std::min(moment, mixer_.Position() + std::int64_t{2} * kLeadSamples));
}

// True when the period just mixed is the stream's last: the exercise is
// closing, its last cue has played out and the tail of silence after it.
bool CueStream::Finished()
{
    if (!closing_ || !mixer_.Idle())
        return false;
    if (!drainedFrom_) {
        drainedFrom_ = mixer_.Position();
        return false;
    }
    return mixer_.Position() - *drainedFrom_ >= kCloseTailSamples;
}

// The stream has played out the exercise's last cue. Called with the lock held.
void CueStream::Ended()
{
    open_ = false;
    if (closing_) {
        wanted_ = false;
        closing_ = false;
        anchor_.reset();
        mixer_.Clear();
    }
    // Else an exercise opened while the stream played out: it gets a new
    // stream at the next write, on the same anchor, which KeepUp moves.
}

// The stream failed mid-exercise: one line, and the next cue opens a new
// one. Called with the lock held.
void CueStream::Lose()
{
    open_ = false;
    anchor_.reset();
    mixer_.Clear();
    if (closing_) {
        wanted_ = false;
        closing_ = false;
        return;
    }
    lost_ = true;
    qWarning().noquote() << QStringLiteral("Ombrava: zvukový výstup se ztratil, pokyny hrají na výchozím.");
}

}  // namespace platform
