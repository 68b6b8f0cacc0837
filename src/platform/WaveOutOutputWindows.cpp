// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cues on Windows: the system's waveOut (winmm), 16-bit mono PCM on the
// default device. The device holds at most kTargetSamples of the stream in
// blocks of a period, as the PulseAudio output does; the writer waits for a
// block to come back on an event the device signals. Where the listener is
// is the device's count held to the system's clock since the first write
// (platform/PlayedPosition.h): waveOut's count wraps, is coarse or jumps on
// some drivers, and under Wine is what was handed on to the mixer below
// (all that was written, in practice).

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CueStream.h"
#include "platform/PlayedPosition.h"
#include "platform/SystemSound.h"

namespace platform {

namespace {

constexpr int kTargetSamples = kCueSampleRate / 4;  // 250 ms
constexpr int kBlockSamples = CueStream::kPeriodSamples;
constexpr int kBlocks = (kTargetSamples + kBlockSamples - 1) / kBlockSamples + 1;
static_assert(CueStream::kLeadSamples > kTargetSamples);

// A device that gives back no block for this long is taken for gone, as a
// stalled server is in the PulseAudio output.
constexpr DWORD kStallMs = 3000;

std::string Reason(MMRESULT code)
{
    std::array<char, MAXERRORLENGTH> text{};
    if (waveOutGetErrorTextA(code, text.data(), static_cast<UINT>(text.size())) != MMSYSERR_NOERROR)
        return "waveOut error " + std::to_string(code);
    return text.data();
}

class WaveOutStream : public PcmStream {
public:
    WaveOutStream(HWAVEOUT device, HANDLE done) : device_(device), done_(done)
    {
        for (auto& block : blocks_)
            block.samples.resize(kBlockSamples);
    }
    ~WaveOutStream() override
    {
        waveOutReset(device_);
        for (auto& block : blocks_) {
            if (block.header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(device_, &block.header, sizeof block.header);
        }
        waveOutClose(device_);
        CloseHandle(done_);
    }
    WaveOutStream(const WaveOutStream&) = delete;
    WaveOutStream& operator=(const WaveOutStream&) = delete;

    bool WaitForRoom(std::size_t samples) override
    {
        const auto wanted = static_cast<std::int64_t>(std::min<std::size_t>(samples, kTargetSamples));
        return WaitUntil([&] { return Queued() + wanted <= kTargetSamples && FreeBlock() != nullptr; });
    }

    bool Write(std::span<const std::int16_t> samples) override
    {
        while (!samples.empty()) {
            Block* block = nullptr;
            if (!WaitUntil([&] { return (block = FreeBlock()) != nullptr; }))
                return false;
            const std::size_t count = std::min<std::size_t>(samples.size(), kBlockSamples);
            std::memcpy(block->samples.data(), samples.data(), count * sizeof(std::int16_t));
            if (block->header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(device_, &block->header, sizeof block->header);
            block->header = WAVEHDR{};
            block->header.lpData = reinterpret_cast<LPSTR>(block->samples.data());
            block->header.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
            // The device plays from the first block on, and from a block
            // that comes after it ran dry.
            if (written_ == 0)
                played_.Started(PlayedPosition::Clock::now());
            else if (Queued() == 0)
                played_.Resumed(written_, PlayedPosition::Clock::now());
            if (waveOutPrepareHeader(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR ||
                waveOutWrite(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR) {
                failed_ = true;
                return false;
            }
            block->queued = static_cast<std::int64_t>(count);
            written_ += block->queued;
            samples = samples.subspan(count);
        }
        return true;
    }

    void Drain() override
    {
        WaitUntil([&] { return Queued() == 0; });
    }

    std::optional<std::int64_t> Heard() override
    {
        MMTIME time{};
        time.wType = TIME_SAMPLES;
        if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR)
            return std::nullopt;
        // A driver may answer in bytes instead; in any other unit it says nothing.
        if (time.wType == TIME_SAMPLES)
            return played_.Heard(time.u.sample, PlayedPosition::Unit::Sample, written_, PlayedPosition::Clock::now());
        if (time.wType == TIME_BYTES)
            return played_.Heard(time.u.cb, PlayedPosition::Unit::Byte, written_, PlayedPosition::Clock::now());
        return std::nullopt;
    }

private:
    struct Block {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
        std::int64_t queued = 0;  // samples the device still has of this block
    };

    // The samples handed over that the device has not given back.
    std::int64_t Queued()
    {
        std::int64_t queued = 0;
        for (auto& block : blocks_) {
            if (block.queued && (block.header.dwFlags & WHDR_DONE))
                block.queued = 0;
            queued += block.queued;
        }
        return queued;
    }

    Block* FreeBlock()
    {
        Queued();
        for (auto& block : blocks_) {
            if (block.queued == 0)
                return &block;
        }
        return nullptr;
    }

    template <typename Ready>
    bool WaitUntil(Ready ready)
    {
        while (!failed_ && !ready()) {
            if (WaitForSingleObject(done_, kStallMs) != WAIT_OBJECT_0)
                failed_ = true;
        }
        return !failed_;
    }

    HWAVEOUT device_;
    HANDLE done_;
    std::array<Block, kBlocks> blocks_;
    std::int64_t written_ = 0;
    PlayedPosition played_{kCueSampleRate};
    bool failed_ = false;
};

class WaveOutOutput : public PcmOutput {
public:
    PcmOpening Open() override
    {
        PcmOpening opening;
        if (waveOutGetNumDevs() == 0) {
            opening.failure = PcmFailure::NoServer;
            opening.reason = "no waveOut device";
            return opening;
        }
        // Auto-reset: each block given back wakes the writer once.
        HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!done) {
            opening.failure = PcmFailure::Device;
            opening.reason = "CreateEvent failed";
            return opening;
        }
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kCueSampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = kCueSampleRate * 2;
        HWAVEOUT device = nullptr;
        const MMRESULT result =
            waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
        if (result != MMSYSERR_NOERROR) {
            CloseHandle(done);
            opening.failure = PcmFailure::Device;
            opening.reason = Reason(result);
            return opening;
        }
        opening.stream = std::make_unique<WaveOutStream>(device, done);
        return opening;
    }
};

}  // namespace

std::unique_ptr<PcmOutput> MakeSystemPcmOutput() { return std::make_unique<WaveOutOutput>(); }

}  // namespace platform
