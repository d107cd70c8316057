#pragma once
#include <array>

#include "sound_synth/AudioBuffer.h"

namespace synth {

// What a clip measures like; the renderer levels clips with it and the tests listen through it.
struct ClipStats {
    double duration = 0.0;
    double peak = 0.0;             // largest |sample|
    double peakDb = -120.0;
    double rmsDb = -120.0;         // over the whole clip
    double loudnessDb = -120.0;    // loudest 400 ms, weighted toward the ear's sensitive range
    double highBandRatio = 0.0;    // share of the energy above 8 kHz
    double dcOffset = 0.0;         // mean sample
    double first = 0.0;
    double last = 0.0;
    double crossingsPerSecond = 0.0;
    std::array<double, 7> bands{}; // share of the energy per octave, 125 Hz .. 8 kHz
};

class ClipAnalysis {
public:
    static ClipStats Measure(const AudioBuffer& buffer);

    static double ToDb(double level);
    static double FromDb(double db);
    static double Loudness(const AudioBuffer& buffer);
    static double HighBandRatio(const AudioBuffer& buffer, double corner = 8000.0);
};

}  // namespace synth
