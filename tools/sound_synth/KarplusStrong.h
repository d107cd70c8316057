#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// A plucked string: a short burst of filtered noise circulating in a tuned, damped delay line.
class KarplusStrong {
public:
    // `ringTime`: seconds until the string has fallen by 60 dB; `brightness` in (0, 1]: how much
    // of the pluck's high end survives (lower is a softer, rounder attack).
    KarplusStrong(double sampleRate, double frequency, double ringTime, double brightness,
                  uint64_t seed);

    double Next();

private:
    std::vector<double> line;
    size_t position = 0;
    double loopGain;
    double allpassCoefficient;
    double allpassIn = 0.0, allpassOut = 0.0;
    double previous = 0.0;
};

}  // namespace synth
