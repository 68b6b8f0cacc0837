// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PulseOutput.h"

#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstddef>
#include <string>

#include "platform/CueStream.h"

namespace platform {

namespace {

// The server's buffer for the stream, and the free space in it at which the
// server asks for more: the writer wakes once a period, never more often, and
// a writer kept from running for up to 150 ms still never lets it run dry.
constexpr int kTargetSamples = kCueSampleRate / 5;  // 200 ms
constexpr auto kTargetBytes = static_cast<std::uint32_t>(kTargetSamples * 2);
constexpr auto kRequestBytes = static_cast<std::uint32_t>(CueStream::kPeriodSamples * 2);
// A cue is placed beyond what the writer may have mixed ahead of the device.
static_assert(CueStream::kLeadSamples > kTargetSamples + CueStream::kPeriodSamples);

// The functions of libpulse-simple.so.0 the cues use, resolved once.
class PulseLibrary {
public:
    PulseLibrary() : handle_(dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_) {
            const char* why = dlerror();
            failure_ = why ? why : "libpulse-simple.so.0";
            return;
        }
        Resolve(newStream, "pa_simple_new");
        Resolve(write, "pa_simple_write");
        Resolve(drain, "pa_simple_drain");
        Resolve(free, "pa_simple_free");
        Resolve(error, "pa_strerror");  // libpulse.so.0, which libpulse-simple loads
    }
    ~PulseLibrary()
    {
        if (handle_)
            dlclose(handle_);
    }
    PulseLibrary(const PulseLibrary&) = delete;
    PulseLibrary& operator=(const PulseLibrary&) = delete;

    bool Loaded() const { return failure_.empty(); }
    // Why the library is not there.
    const std::string& Failure() const { return failure_; }

    decltype(&pa_simple_new) newStream = nullptr;
    decltype(&pa_simple_write) write = nullptr;
    decltype(&pa_simple_drain) drain = nullptr;
    decltype(&pa_simple_free) free = nullptr;
    decltype(&pa_strerror) error = nullptr;

private:
    template <typename Function>
    void Resolve(Function& function, const char* name)
    {
        // The POSIX way from a symbol's address to a function pointer.
        function = reinterpret_cast<Function>(dlsym(handle_, name));  // NOLINT(*-reinterpret-cast)
        if (!function && failure_.empty())
            failure_ = std::string("libpulse-simple.so.0 lacks ") + name;
    }

    void* handle_;
    std::string failure_;
};

class PulseStream : public PcmStream {
public:
    PulseStream(const PulseLibrary& library, pa_simple* stream) : library_(library), stream_(stream) {}
    ~PulseStream() override { library_.free(stream_); }
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    bool Write(std::span<const std::int16_t> samples) override
    {
        int error = 0;
        return library_.write(stream_, samples.data(), samples.size_bytes(), &error) >= 0;
    }

    void Drain() override
    {
        int error = 0;
        library_.drain(stream_, &error);
    }

private:
    const PulseLibrary& library_;
    pa_simple* stream_;
};

class PulseOutput : public PcmOutput {
public:
    PcmOpening Open() override
    {
        if (!library_)
            library_ = std::make_unique<PulseLibrary>();
        if (!library_->Loaded())
            return {nullptr, PcmFailure::NoServer, library_->Failure()};
        const pa_sample_spec format{PA_SAMPLE_S16LE, kCueSampleRate, 1};
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = kTargetBytes;
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = kRequestBytes;
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        pa_simple* stream = library_->newStream(nullptr, "Ombrava", PA_STREAM_PLAYBACK, nullptr, "Pokyny k dechu",
                                                &format, nullptr, &buffer, &error);
        if (stream)
            return {std::make_unique<PulseStream>(*library_, stream), PcmFailure::NoServer, {}};
        const bool noServer = error == PA_ERR_CONNECTIONREFUSED || error == PA_ERR_INVALIDSERVER ||
                              error == PA_ERR_CONNECTIONTERMINATED || error == PA_ERR_ACCESS;
        return {nullptr, noServer ? PcmFailure::NoServer : PcmFailure::Device, library_->error(error)};
    }

private:
    std::unique_ptr<PulseLibrary> library_;
};

}  // namespace

std::unique_ptr<PcmOutput> MakePulseOutput() { return std::make_unique<PulseOutput>(); }

}  // namespace platform
