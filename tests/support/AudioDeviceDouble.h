// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sound device for the tests of the cues (platform and app tests only): it
// pulls the stream's samples when the test says, as a sound server would, and
// can be made to go away or to fail.

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <memory>

#include "platform/QtCues.h"

namespace sound {

// What the device doubles saw, shared by every device a QtCues makes.
struct Machine {
    bool hasOutput = true;
    bool startWorks = true;
    int made = 0;
    int starts = 0;
    int stops = 0;
    bool lost = false;
    QIODevice* source = nullptr;

    // One period of 20 ms pulled from the open stream; empty when none is open.
    platform::Samples pull(int samples = 882)
    {
        if (!source)
            return {};
        platform::Samples out(static_cast<std::size_t>(samples));
        const qint64 got = source->read(reinterpret_cast<char*>(out.data()), samples * 2);
        out.resize(static_cast<std::size_t>(std::max<qint64>(got, 0) / 2));
        QCoreApplication::processEvents();
        return out;
    }
};

class DeviceDouble : public platform::AudioDevice {
public:
    explicit DeviceDouble(Machine& m) : m_(m) { ++m_.made; }
    bool Available() override { return m_.hasOutput; }
    bool Start(QIODevice& source) override
    {
        ++m_.starts;
        m_.lost = false;
        if (!m_.startWorks)
            return false;
        m_.source = &source;
        return true;
    }
    bool Lost() const override { return m_.lost; }
    void Stop() override
    {
        ++m_.stops;
        m_.source = nullptr;
    }

private:
    Machine& m_;
};

inline platform::QtCues::DeviceMaker On(Machine& machine)
{
    return [&machine] { return std::make_unique<DeviceDouble>(machine); };
}

}  // namespace sound
