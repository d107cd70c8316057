#pragma once
#include <vector>

#include "sound_synth/Envelope.h"
#include "sound_synth/Track.h"

namespace synth {

// The timbres and small helpers the clips are composed from.
class Instruments {
public:
    static double Midi(double note);  // equal temperament, A4 = 440 Hz
    static Envelope Shape(double attack, double decay, double release, double length);

    static const std::vector<Partial>& Bell();      // bright, slightly inharmonic chime
    static const std::vector<Partial>& Marimba();   // tuned bar: fundamental and a quick 4th mode
    static const std::vector<Partial>& Soft();      // rounded, triangle-like
    static const std::vector<Partial>& Wood();      // hollow block modes
    static const std::vector<Partial>& Glass();     // pure with a faint octave

    static ToneSpec Note(const std::vector<Partial>& timbre, double start, double frequency,
                         double gain, const Envelope& envelope);
};

}  // namespace synth
