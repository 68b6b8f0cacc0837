// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/PdfPainting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace app {

namespace {

// How long the end of the program waits for the painting thread.
constexpr std::chrono::seconds kStopWait{10};

// A job that fails says so on stderr; the painting goes on with the next.
void RunJob(const std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PDF: %s\n", error.what());
    }
}

// The painting until one is installed: each job at once, in the caller's thread.
class InCallerThread : public PdfPainting {
public:
    void Post(std::function<void()> job) override { RunJob(job); }
};

PdfPainting& CallerPainting()
{
    static InCallerThread caller;
    return caller;
}

}  // namespace

seam::Slot<PdfPainting>& PdfPaintingSlot()
{
    static seam::Slot<PdfPainting> slot(CallerPainting);
    return slot;
}

void RunAndWait(PdfPainting& painting, const std::function<void()>& job)
{
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    std::exception_ptr failure;
    painting.Post([&] {
        std::exception_ptr thrown;
        try {
            job();
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        failure = thrown;
        done = true;
        ran.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    ran.wait(lock, [&done] { return done; });
    if (failure)
        std::rethrow_exception(failure);
}

PaintingThread::PaintingThread()
{
    // When the application's event loop ends, so does the painting, while
    // all of Qt is still there.
    if (auto* application = QCoreApplication::instance())
        quitting_ = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { Stop(); });
}

PaintingThread::~PaintingThread() { Stop(); }

void PaintingThread::Post(std::function<void()> job)
{
    if (stopped_) {
        RunJob(job);
        return;
    }
    if (!thread_) {
        thread_.reset(QThread::create([queue = queue_] { Work(*queue); }));
        thread_->setObjectName(QStringLiteral("Ombrava PDF"));
        thread_->start();
    }
    {
        const std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
    }
    queue_->wake.notify_one();
}

void PaintingThread::Work(Queue& queue)
{
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock<std::mutex> lock(queue.mutex);
            queue.wake.wait(lock, [&queue] { return !queue.jobs.empty() || queue.stopping; });
            if (queue.jobs.empty())
                return;
            next = std::move(queue.jobs.front());
            queue.jobs.pop_front();
        }
        RunJob(next);
    }
}

void PaintingThread::Stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    QObject::disconnect(quitting_);
    {
        const std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    if (!thread_)
        return;
    if (!thread_->wait(QDeadlineTimer(kStopWait))) {
        std::fprintf(stderr, "Ombrava: kreslení PDF neskončilo do %d s, program končí bez něj.\n",
                     static_cast<int>(kStopWait.count()));
        // Qt ends the program when a running QThread is destroyed; the
        // thread keeps its queue.
        static_cast<void>(thread_.release());
        return;
    }
    thread_.reset();
}

}  // namespace app
