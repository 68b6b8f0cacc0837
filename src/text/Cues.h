#pragma once

// The seam through which the breathing page plays its sound cues
// (Services::cues). The platform installs one that plays them (Qt
// Multimedia); tests install a recorder.

// The four cues: the start of each phase and the end of a session.
enum class Cue { Inhale, Hold, Exhale, Bell };

class CueSeam {
public:
    virtual ~CueSeam() = default;
    // Starts the cue and returns at once.
    virtual void Play(Cue cue) = 0;
};

// Plays a cue through the installed services (nothing when none is installed).
void PlayCue(Cue cue);
