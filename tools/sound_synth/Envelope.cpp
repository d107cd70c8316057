/*
 * Multiplies an attack ramp, a decay counted from t = 0 and a release ramp, so stages may overlap
 * in short notes; outside [0, length) the level is zero.
 */
#include "sound_synth/Envelope.h"

#include <cmath>
#include <numbers>

namespace synth {

double Envelope::Ramp(double t, double span)
{
    if (span <= 0.0 || t >= span) {
        return 1.0;
    }
    if (t <= 0.0) {
        return 0.0;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / span);
}

double Envelope::At(double t) const
{
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    double level = Ramp(t, attack);
    if (decay > 0.0) {
        level *= std::exp(-t / decay);
    }
    return level * Ramp(length - t, release);
}

}  // namespace synth
