#include "sound_synth/KarplusStrong.h"

#include <algorithm>
#include <cmath>

#include "sound_synth/Rng.h"

namespace synth {

KarplusStrong::KarplusStrong(double sampleRate, double frequency, double ringTime,
                             double brightness, uint64_t seed)
{
    // The two-point average in the loop delays by half a sample; a first-order allpass takes
    // the fractional rest so that the pitch is exact.
    const double period = sampleRate / std::clamp(frequency, 20.0, sampleRate / 4.0) - 0.5;
    auto whole = static_cast<size_t>(period);
    double fraction = period - static_cast<double>(whole);
    if (fraction < 0.1 && whole > 2) {
        whole -= 1;
        fraction += 1.0;
    }
    allpassCoefficient = (1.0 - fraction) / (1.0 + fraction);
    loopGain = std::pow(10.0, -3.0 / (std::max(ringTime, 0.01) * frequency));

    // The excitation: noise through a one-pole low-pass, then with its mean removed so the
    // string does not ring with an offset.
    line.resize(std::max<size_t>(whole, 2));
    Rng rng(seed);
    const double smooth = 1.0 - std::clamp(brightness, 0.02, 1.0);
    double state = 0.0;
    double mean = 0.0;
    for (double& v : line) {
        state = smooth * state + (1.0 - smooth) * rng.Bipolar();
        v = state;
        mean += state;
    }
    mean /= static_cast<double>(line.size());
    double peak = 1e-9;
    for (double& v : line) {
        v -= mean;
        peak = std::max(peak, std::abs(v));
    }
    for (double& v : line) {
        v /= peak;
    }
}

double KarplusStrong::Next()
{
    const double current = line[position];
    const double averaged = 0.5 * (current + previous) * loopGain;
    previous = current;
    // y[n] = C x[n] + x[n-1] - C y[n-1]
    const double tuned = allpassCoefficient * averaged + allpassIn - allpassCoefficient * allpassOut;
    allpassIn = averaged;
    allpassOut = tuned;
    line[position] = tuned;
    if (++position == line.size()) {
        position = 0;
    }
    return current;
}

}  // namespace synth
