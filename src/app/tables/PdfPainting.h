// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the program paints its PDFs (a month's or a year's beside the run of
// day files, and those written whole): one thread for the program's life,
// fed jobs from the GUI thread, so that the faces the PDFs embed are opened
// and closed in that one thread. With Qt's FreeType engine (the offscreen
// platform on Windows), a face of a file that another thread had opened
// first lost its tables in the GUI thread after its first PDF, and the PDFs
// after it embedded DejaVu Sans Mono without its glyphs.
//
// main's SystemSeams (and the --tables command) own the real thread and
// install it with ScopedPaintingThread, which stops it before the
// application object ends. Until one is installed, the jobs run at once in
// the caller's thread (silent: the same pages, only not beside the run).

#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "text/Seam.h"

namespace app {

class PdfPainting {
public:
    virtual ~PdfPainting() = default;
    // Runs `job` where the pages are painted, after the jobs posted before.
    virtual void Post(std::function<void()> job) = 0;
};

// The slot of the painting in use; first, the caller's thread.
seam::Slot<PdfPainting>& PdfPaintingSlot();
// The installed painting.
inline PdfPainting& CurrentPdfPainting() { return *PdfPaintingSlot(); }

// Runs `job` where `painting` paints and waits until it has run; what the
// job throws is thrown here. From the GUI thread.
void RunAndWait(PdfPainting& painting, const std::function<void()>& job);

// The painting thread: a QThread, started at the first job, that runs the
// jobs in the order posted (posted from the GUI thread). Stop (also its destructor and the application's
// aboutToQuit) lets it finish the jobs posted and waits for it a bounded
// time, saying on stderr when it did not end; jobs posted after Stop run in
// the caller's thread.
class PaintingThread : public PdfPainting {
public:
    PaintingThread();
    ~PaintingThread() override;
    PaintingThread(const PaintingThread&) = delete;
    PaintingThread& operator=(const PaintingThread&) = delete;

    void Post(std::function<void()> job) override;
    void Stop();

private:
    // What the thread and its owner share; the thread keeps it alive if it
    // outlives its owner (a wait that timed out).
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };
    // The thread's own loop: the jobs in turn until stopped and none is left.
    static void Work(Queue& queue);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::unique_ptr<QThread> thread_;
    bool stopped_ = false;
    QMetaObject::Connection quitting_;
};

// Installs a painting thread of its own for the guard's lifetime; at its
// end, puts back the painting in use before and stops the thread.
class ScopedPaintingThread {
private:
    seam::Holding<PdfPainting, PaintingThread> scoped_{PdfPaintingSlot()};
};

}  // namespace app
