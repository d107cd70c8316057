/*
 * Filters one sample per call, recomputing the coefficients from the given cutoff each time. Only
 * ic1 and ic2 carry over, so each signal needs its own instance.
 */
#include "sound_synth/SweepFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

SweepFilter::SweepFilter(double sampleRateIn, FilterMode modeIn, double q)
    : sampleRate(sampleRateIn), mode(modeIn), damping(1.0 / std::max(q, 0.05))
{
}

double SweepFilter::Process(double x, double cutoff)
{
    // The tangent grows without bound towards half the sample rate, so the cutoff stops at 45%:
    // 19845 Hz at 44.1 kHz.
    const double f = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * f / sampleRate);
    const double a1 = 1.0 / (1.0 + g * (g + damping));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both states advance only after v1 and v2 are computed from the old ones.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
    case FilterMode::kLowPass:
        return v2;
    case FilterMode::kBandPass:
        return v1 * damping;  // unit gain at the centre
    case FilterMode::kHighPass:
        return x - damping * v1 - v2;
    }
    return v2;
}

}  // namespace synth
