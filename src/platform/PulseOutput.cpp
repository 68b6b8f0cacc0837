// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PulseOutput.h"

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/CueStream.h"

namespace platform {

namespace {

// What the server and the device hold of the stream together, and the free
// space at which the server asks for more: the writer wakes once a period,
// never more often, and a writer kept from running for up to 150 ms still
// never lets it run dry.
constexpr int kTargetSamples = kCueSampleRate / 4;  // 250 ms
constexpr auto kTargetBytes = static_cast<std::uint32_t>(kTargetSamples * 2);
constexpr auto kRequestBytes = static_cast<std::uint32_t>(CueStream::kPeriodSamples * 2);
// The writer mixes a period only when there is room for it, so it is never
// more than the buffer ahead of the listener: a cue, placed a lead after its
// moment, is always beyond what has been written.
static_assert(CueStream::kLeadSamples > kTargetSamples);
static_assert(kTargetSamples >= 2 * CueStream::kPeriodSamples);

// How often the writer asks the server where the device is (the answer wakes
// it once more): often enough that a device that ran dry or runs off the
// system's clock is followed within a breath's phase.
constexpr int kTimingEvery = 10;  // periods

// A server that has taken nothing for this long while the stream waits for
// room (or for its end) is taken for gone: the stream fails, and the next cue
// opens a new one, instead of the writer waiting for it for ever.
constexpr auto kStallLimit = std::chrono::seconds(3);

// The functions of libpulse.so.0 the cues use, resolved once.
class PulseLibrary {
public:
    PulseLibrary() : handle_(dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_) {
            const char* why = dlerror();
            failure_ = why ? why : "libpulse.so.0";
            return;
        }
        Resolve(mainloopNew, "pa_mainloop_new");
        Resolve(mainloopFree, "pa_mainloop_free");
        Resolve(mainloopApi, "pa_mainloop_get_api");
        Resolve(mainloopPrepare, "pa_mainloop_prepare");
        Resolve(mainloopPoll, "pa_mainloop_poll");
        Resolve(mainloopDispatch, "pa_mainloop_dispatch");
        Resolve(contextNew, "pa_context_new");
        Resolve(contextConnect, "pa_context_connect");
        Resolve(contextState, "pa_context_get_state");
        Resolve(contextErrno, "pa_context_errno");
        Resolve(contextDisconnect, "pa_context_disconnect");
        Resolve(contextUnref, "pa_context_unref");
        Resolve(streamNew, "pa_stream_new");
        Resolve(streamConnect, "pa_stream_connect_playback");
        Resolve(streamState, "pa_stream_get_state");
        Resolve(streamWritable, "pa_stream_writable_size");
        Resolve(streamWrite, "pa_stream_write");
        Resolve(streamDrain, "pa_stream_drain");
        Resolve(streamUpdateTiming, "pa_stream_update_timing_info");
        Resolve(streamTimingInfo, "pa_stream_get_timing_info");
        Resolve(streamTime, "pa_stream_get_time");
        Resolve(streamOnStart, "pa_stream_set_started_callback");
        Resolve(streamDisconnect, "pa_stream_disconnect");
        Resolve(streamUnref, "pa_stream_unref");
        Resolve(operationState, "pa_operation_get_state");
        Resolve(operationUnref, "pa_operation_unref");
        Resolve(error, "pa_strerror");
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

    decltype(&pa_mainloop_new) mainloopNew = nullptr;
    decltype(&pa_mainloop_free) mainloopFree = nullptr;
    decltype(&pa_mainloop_get_api) mainloopApi = nullptr;
    decltype(&pa_mainloop_prepare) mainloopPrepare = nullptr;
    decltype(&pa_mainloop_poll) mainloopPoll = nullptr;
    decltype(&pa_mainloop_dispatch) mainloopDispatch = nullptr;
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_connect) contextConnect = nullptr;
    decltype(&pa_context_get_state) contextState = nullptr;
    decltype(&pa_context_errno) contextErrno = nullptr;
    decltype(&pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_stream_new) streamNew = nullptr;
    decltype(&pa_stream_connect_playback) streamConnect = nullptr;
    decltype(&pa_stream_get_state) streamState = nullptr;
    decltype(&pa_stream_writable_size) streamWritable = nullptr;
    decltype(&pa_stream_write) streamWrite = nullptr;
    decltype(&pa_stream_drain) streamDrain = nullptr;
    decltype(&pa_stream_update_timing_info) streamUpdateTiming = nullptr;
    decltype(&pa_stream_get_timing_info) streamTimingInfo = nullptr;
    decltype(&pa_stream_get_time) streamTime = nullptr;
    decltype(&pa_stream_set_started_callback) streamOnStart = nullptr;
    decltype(&pa_stream_disconnect) streamDisconnect = nullptr;
    decltype(&pa_stream_unref) streamUnref = nullptr;
    decltype(&pa_operation_get_state) operationState = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;
    decltype(&pa_strerror) error = nullptr;

private:
    template <typename Function>
    void Resolve(Function& function, const char* name)
    {
        // The POSIX way from a symbol's address to a function pointer.
        function = reinterpret_cast<Function>(dlsym(handle_, name));  // NOLINT(*-reinterpret-cast)
        if (!function && failure_.empty())
            failure_ = std::string("libpulse.so.0 lacks ") + name;
    }

    void* handle_;
    std::string failure_;
};

// One connection to the server with one playback stream, run by a main loop
// of its own on the thread that writes (the writer's): it polls the server's
// socket only while the writer waits for room or for the end, so each period
// costs one wake of that thread and no other thread of the program. Where
// the device is comes from the server once a second and at each start of
// playback, and between those from the local clock (the library's timing
// interpolation).
class PulseStream : public PcmStream {
public:
    explicit PulseStream(const PulseLibrary& library) : pa_(library), loop_(pa_.mainloopNew()) {}
    ~PulseStream() override
    {
        if (stream_) {
            pa_.streamDisconnect(stream_);
            pa_.streamUnref(stream_);
        }
        if (context_) {
            pa_.contextDisconnect(context_);
            pa_.contextUnref(context_);
        }
        if (loop_)
            pa_.mainloopFree(loop_);
    }
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Connects to the server and opens the stream; the server's error code
    // when it did not.
    int Connect()
    {
        if (!loop_)
            return PA_ERR_INTERNAL;
        context_ = pa_.contextNew(pa_.mainloopApi(loop_), "Ombrava");
        if (!context_)
            return PA_ERR_INTERNAL;
        if (pa_.contextConnect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            return pa_.contextErrno(context_);
        if (!WaitUntil([this] {
                return pa_.contextState(context_) != PA_CONTEXT_CONNECTING &&
                       pa_.contextState(context_) != PA_CONTEXT_AUTHORIZING &&
                       pa_.contextState(context_) != PA_CONTEXT_SETTING_NAME;
            }))
            return PA_ERR_TIMEOUT;
        if (pa_.contextState(context_) != PA_CONTEXT_READY)
            return Error();

        const pa_sample_spec format{PA_SAMPLE_S16LE, kCueSampleRate, 1};
        stream_ = pa_.streamNew(context_, "Pokyny k dechu", &format, nullptr);
        if (!stream_)
            return Error();
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = kTargetBytes;
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = kRequestBytes;
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        // The server's buffer and the device's together hold kTargetBytes. The
        // timing is asked for here, not at every write (as the library's
        // automatic updates would, which doubles the wakes).
        pa_.streamOnStart(stream_, &PulseStream::Started, this);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING);
        if (pa_.streamConnect(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            return Error();
        if (!WaitUntil([this] { return pa_.streamState(stream_) != PA_STREAM_CREATING; }))
            return PA_ERR_TIMEOUT;
        return pa_.streamState(stream_) == PA_STREAM_READY ? PA_OK : Error();
    }

    // Waits for the server's request for at least the whole period, so that
    // a period goes out in one piece with one wake.
    bool WaitForRoom(std::size_t samples) override
    {
        const std::size_t bytes = samples * sizeof(std::int16_t);
        std::size_t room = 0;
        if (!WaitUntil([&] {
                room = Healthy() ? pa_.streamWritable(stream_) : static_cast<std::size_t>(-1);
                return room == static_cast<std::size_t>(-1) || room >= bytes;
            }))
            return false;
        return room != static_cast<std::size_t>(-1);
    }

    bool Write(std::span<const std::int16_t> samples) override
    {
        if (!WaitForRoom(samples.size()))
            return false;
        if (pa_.streamWrite(stream_, samples.data(), samples.size_bytes(), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return false;
        if (++writes_ % kTimingEvery == 0)
            AskTiming();
        // Hands the period to the socket now, not at the next wait.
        return Iterate(0);
    }

    std::optional<std::int64_t> Heard() override
    {
        if (!timed_) {
            // Not before the server has told where a playing device is.
            const pa_timing_info* timing = pa_.streamTimingInfo(stream_);
            if (!timing || !timing->playing)
                return std::nullopt;
            timed_ = true;
        }
        pa_usec_t played = 0;
        if (pa_.streamTime(stream_, &played) < 0)
            return std::nullopt;
        return static_cast<std::int64_t>(played * kCueSampleRate / PA_USEC_PER_SEC);
    }

    void Drain() override
    {
        if (!Healthy())
            return;
        pa_operation* drained = pa_.streamDrain(stream_, nullptr, nullptr);
        if (!drained)
            return;
        WaitUntil([&] { return !Healthy() || pa_.operationState(drained) != PA_OPERATION_RUNNING; });
        pa_.operationUnref(drained);
    }

private:
    // The server started playing: at the stream's start or after it ran dry.
    static void Started(pa_stream*, void* self) { static_cast<PulseStream*>(self)->AskTiming(); }

    void AskTiming()
    {
        if (pa_operation* asked = pa_.streamUpdateTiming(stream_, nullptr, nullptr))
            pa_.operationUnref(asked);
    }

    bool Healthy() const
    {
        return pa_.contextState(context_) == PA_CONTEXT_READY && pa_.streamState(stream_) == PA_STREAM_READY;
    }

    int Error() const
    {
        const int code = pa_.contextErrno(context_);
        return code == PA_OK ? PA_ERR_UNKNOWN : code;
    }

    // One pass of the loop: waits up to `timeoutUs` (-1: until something
    // happens) and runs what came; false when the loop failed.
    bool Iterate(int timeoutUs)
    {
        if (pa_.mainloopPrepare(loop_, timeoutUs) < 0)
            return false;
        if (pa_.mainloopPoll(loop_) < 0)
            return false;
        return pa_.mainloopDispatch(loop_) >= 0;
    }

    // Runs the loop until `done` holds; false when the loop failed or
    // nothing came from the server for kStallLimit.
    template <typename Done>
    bool WaitUntil(Done done)
    {
        using Clock = std::chrono::steady_clock;
        const auto limit = Clock::now() + kStallLimit;
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(limit - Clock::now());
            if (left.count() <= 0 || !Iterate(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    const PulseLibrary& pa_;
    pa_mainloop* loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    long writes_ = 0;
    bool timed_ = false;  // the server has told where the playing device is
};

class PulseOutput : public PcmOutput {
public:
    PcmOpening Open() override
    {
        if (!library_)
            library_ = std::make_unique<PulseLibrary>();
        if (!library_->Loaded())
            return {nullptr, PcmFailure::NoServer, library_->Failure()};
        auto stream = std::make_unique<PulseStream>(*library_);
        const int error = stream->Connect();
        if (error == PA_OK)
            return {std::move(stream), PcmFailure::NoServer, {}};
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
