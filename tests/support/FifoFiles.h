// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// FIFOs for the tests of the readers and writers: a reader that opens one
// without care waits for a writer forever. Where the system has none
// (Windows, test_support::HasFifos), MakeFifo fails and a test skips the case
// with test_support::NoFifosReason.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "SystemParts.h"

// Makes a FIFO at `path`; false when it cannot.
inline bool MakeFifo(const std::string& path) { return test_support::MakeFifo(QString::fromStdString(path)); }

// Runs `work` and tells whether it ended without waiting on the FIFO at
// `fifo`. A watch beside it gives `work` `seconds`; should it still run then
// (a reader waiting for a writer), the watch opens the FIFO for writing and
// closes it, which ends that wait, and false is returned. `work` runs in the
// calling thread, so it may use the window.
inline bool EndsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& work, int seconds = 20)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool fired = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (ended.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; }))
            return;
        fired = true;
        while (!done) {
            lock.unlock();
            test_support::TouchFifoForWriting(QString::fromStdString(fifo));
            lock.lock();
            ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
        }
    });
    work();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watch.join();
    return !fired;
}
