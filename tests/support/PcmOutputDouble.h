// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sound system for the tests of the cues (platform and app tests only):
// its streams keep what is written to them and can be made to fail; the test
// itself runs the writer's step, one period at a time, as the writer thread
// would while the device takes the samples.

#include <memory>
#include <optional>
#include <string>

#include "platform/CueStream.h"

namespace sound {

// What the doubles saw, shared by every stream a CueStream opens.
struct Machine {
    bool hasServer = true;
    bool openWorks = true;
    bool failWrites = false;
    // What the device says it has played of the open stream; none: it says nothing.
    std::optional<std::int64_t> heard;
    int made = 0;    // outputs made
    int opens = 0;   // streams asked for
    int closes = 0;  // streams closed
    int drains = 0;
    bool open = false;
    platform::Samples written;  // every sample written, in order
    platform::Samples period;   // the last period written

    // One step of the writer: the period it wrote, empty when it wrote none.
    platform::Samples pull(platform::CueStream& cues)
    {
        period.clear();
        cues.WritePeriod();
        return period;
    }
};

class StreamDouble : public platform::PcmStream {
public:
    explicit StreamDouble(Machine& m) : m_(m) { m_.open = true; }
    ~StreamDouble() override
    {
        ++m_.closes;
        m_.open = false;
    }
    StreamDouble(const StreamDouble&) = delete;
    StreamDouble& operator=(const StreamDouble&) = delete;

    bool WaitForRoom(std::size_t) override { return !m_.failWrites; }
    bool Write(std::span<const std::int16_t> samples) override
    {
        if (m_.failWrites)
            return false;
        m_.period.assign(samples.begin(), samples.end());
        m_.written.insert(m_.written.end(), samples.begin(), samples.end());
        return true;
    }
    void Drain() override { ++m_.drains; }
    std::optional<std::int64_t> Heard() override { return m_.heard; }

private:
    Machine& m_;
};

class OutputDouble : public platform::PcmOutput {
public:
    explicit OutputDouble(Machine& m) : m_(m) { ++m_.made; }
    platform::PcmOpening Open() override
    {
        ++m_.opens;
        if (!m_.hasServer)
            return {nullptr, platform::PcmFailure::NoServer, "no server here"};
        if (!m_.openWorks)
            return {nullptr, platform::PcmFailure::Device, "no such device"};
        return {std::make_unique<StreamDouble>(m_), platform::PcmFailure::NoServer, {}};
    }

private:
    Machine& m_;
};

inline platform::SoundMadeBy::Maker On(Machine& machine)
{
    return [&machine] { return std::make_unique<OutputDouble>(machine); };
}

}  // namespace sound
