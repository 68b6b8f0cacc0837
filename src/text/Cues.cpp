/*
 * Forwards each cue to the seam installed at that moment.
 */
#include "text/Cues.h"

#include "text/Services.h"

void PlayCue(Cue cue)
{
    if (CueSeam* cues = CurrentServices().cues)
        cues->Play(cue);
}
