#pragma once

namespace synth {

enum class FilterMode { kLowPass, kBandPass, kHighPass };

// A state-variable filter (trapezoidal form) whose cutoff may change every sample without
// zipper noise or blowing up, which is what noise sweeps need.
class SweepFilter {
public:
    SweepFilter(double sampleRate, FilterMode mode, double q);

    double Process(double x, double cutoff);

private:
    double sampleRate;
    FilterMode mode;
    double damping;
    double ic1 = 0.0, ic2 = 0.0;
};

}  // namespace synth
