#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Interleaved float samples in [-1, 1] at a fixed rate; every clip is rendered into one.
struct AudioBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    // A silent buffer long enough to hold `seconds` of sound.
    static AudioBuffer Silence(int sampleRate, double seconds, int channels = 1);

    size_t Frames() const;
    double Duration() const;
    size_t IndexAt(double seconds) const;  // frame index, rounded to the nearest frame
};

}  // namespace synth
