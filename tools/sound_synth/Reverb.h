#pragma once
#include <vector>

#include "sound_synth/AudioBuffer.h"

namespace synth {

// A small Schroeder-Moorer room (parallel damped combs into series allpasses), mono. Its input is
// scaled so that the tail of an impulse carries the impulse's energy: `wet` then means the same
// whatever the room size.
class Reverb {
public:
    // `roomSize` in [0, 1): longer tails when higher; `damping` in [0, 1): darker when higher.
    Reverb(int sampleRate, double roomSize, double damping);

    double Process(double x);

    // Adds `wet` of the room to the buffer, tails cut at its end.
    static void Apply(AudioBuffer& buffer, double roomSize, double damping, double wet);

    // The room's answer alone to a send that is a loop: the room runs over it twice and the
    // second pass is kept, so the tails of the end sound over the start.
    static AudioBuffer WetLooped(const AudioBuffer& send, double roomSize, double damping);

private:
    struct Comb {
        std::vector<double> line;
        size_t position = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t position = 0;
    };

    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    void Calibrate(int sampleRate);

    double feedback;
    double damping;
    double inputGain = 1.0;
};

}  // namespace synth
