#pragma once

// The breathing cues played with Qt Multimedia.

#include <functional>
#include <memory>

#include "text/Cues.h"

namespace platform {

// Plays the cue WAVs built into the program with QSoundEffect. With no audio
// output it stays silent and writes one line to stderr, once; it never shows
// a box. `hasAudioOutput` decides that (default: Qt's list of audio outputs).
class QtCues : public CueSeam {
public:
    explicit QtCues(const std::function<bool()>& hasAudioOutput = {});
    ~QtCues() override;
    void Play(Cue cue) override;
    // False when no audio output was found at construction.
    bool Audible() const;

private:
    struct Sounds;
    std::unique_ptr<Sounds> sounds_;
};

// The one QtCues of the running application, made on first use.
CueSeam* ApplicationCues();

}  // namespace platform
