#pragma once
#include "sound_synth/AudioBuffer.h"

namespace synth {

// A calm sixteen-bar loop in C major: soft pads, a low bass and a plucked melody with an echo,
// all rendered as one circle so that the last bar rings on into the first.
class BackgroundMusic {
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr double BEATS_PER_MINUTE = 80.0;
    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int BARS = 16;

    static double LoopSeconds();
    static AudioBuffer Render();
};

}  // namespace synth
