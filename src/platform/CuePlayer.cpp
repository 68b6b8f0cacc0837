// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CuePlayer.h"

#include <QFile>

namespace platform {

CuePlayer::CuePlayer()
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

CuePlayer::~CuePlayer()
{
    // Stop comes before the join, because it is what makes WaitForWork return false and end the
    // writer's loop. The join must finish before stream_ is destroyed, as the thread uses it.
    stream_.Stop();
    if (writer_.joinable())
        writer_.join();
}

void CuePlayer::Open(DateStamp at)
{
    stream_.Open(at);
    // Started once and kept for later exercises. WritePeriod's result can be ignored: with nothing
    // to write, the loop sleeps in WaitForWork.
    if (!writer_.joinable()) {
        writer_ = std::thread([this] {
            while (stream_.WaitForWork())
                stream_.WritePeriod();
        });
    }
}

void CuePlayer::Play(Cue cue, DateStamp at)
{
    if (trace_) {
        // The stamp counts days: cue 0 at 0.5 is written as "0 43200.0000".
        trace_->write(QByteArray::number(static_cast<int>(cue)) + ' ' + QByteArray::number(at * 86400.0, 'f', 4) +
                      '\n');
        trace_->flush();
    }
    stream_.Play(cue, at);
}

void CuePlayer::Close() { stream_.Close(); }

void CuePlayer::SetVolume(int percent) { stream_.SetVolume(percent); }

}  // namespace platform
