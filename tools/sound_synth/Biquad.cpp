/*
 * Designs second-order filters and runs samples through them one at a time. Each factory turns a
 * frequency and q into an Angle and passes six raw coefficients to the constructor, which divides
 * them by a0 so that Process needs no division. A filter remembers its last two inputs and
 * outputs, so each signal needs its own instance or a Reset in between.
 */
#include "sound_synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

struct Angle {
    double cosW;
    double alpha;
};

Angle AngleFor(double sampleRate, double frequency, double q)
{
    // Keep the corner below Nyquist so a careless recipe cannot make the filter unstable.
    const double f = std::clamp(frequency, 1.0, sampleRate * 0.49);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    // The floor on q prevents division by zero.
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad::Biquad(double b0In, double b1In, double b2In, double a0, double a1In, double a2In)
    : b0(b0In / a0), b1(b1In / a0), b2(b2In / a0), a1(a1In / a0), a2(a2In / a0)
{
}

Biquad Biquad::LowPass(double sampleRate, double cutoff, double q)
{
    const Angle a = AngleFor(sampleRate, cutoff, q);
    const double k = 1.0 - a.cosW;
    return {k / 2.0, k, k / 2.0, 1.0 + a.alpha, -2.0 * a.cosW, 1.0 - a.alpha};
}

Biquad Biquad::HighPass(double sampleRate, double cutoff, double q)
{
    const Angle a = AngleFor(sampleRate, cutoff, q);
    const double k = 1.0 + a.cosW;
    return {k / 2.0, -k, k / 2.0, 1.0 + a.alpha, -2.0 * a.cosW, 1.0 - a.alpha};
}

Biquad Biquad::BandPass(double sampleRate, double centre, double q)
{
    const Angle a = AngleFor(sampleRate, centre, q);
    // The b terms sum to zero, which blocks a constant input, while the centre passes at gain 1
    // for any q.
    return {a.alpha, 0.0, -a.alpha, 1.0 + a.alpha, -2.0 * a.cosW, 1.0 - a.alpha};
}

Biquad Biquad::HighShelf(double sampleRate, double corner, double gainDb, double q)
{
    const Angle a = AngleFor(sampleRate, corner, q);
    // This is the square root of the amplitude gain: 4 dB gives 1.259, and the top of the band is
    // raised by its square, 1.585.
    const double g = std::pow(10.0, gainDb / 40.0);
    const double root = 2.0 * std::sqrt(g) * a.alpha;
    return {g * ((g + 1.0) + (g - 1.0) * a.cosW + root),
            -2.0 * g * ((g - 1.0) + (g + 1.0) * a.cosW),
            g * ((g + 1.0) + (g - 1.0) * a.cosW - root),
            (g + 1.0) - (g - 1.0) * a.cosW + root,
            2.0 * ((g - 1.0) - (g + 1.0) * a.cosW),
            (g + 1.0) - (g - 1.0) * a.cosW - root};
}

double Biquad::Process(double x)
{
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must shift first, or both history slots would hold the newest sample.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void Biquad::Reset()
{
    x1 = x2 = y1 = y2 = 0.0;
}

}  // namespace synth
