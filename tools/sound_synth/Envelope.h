#pragma once

namespace synth {

// Amplitude shape of one note: raised-cosine attack, optional exponential decay, raised-cosine
// release that reaches exactly zero at `length`. Smooth ends are what keep the clips click-free.
struct Envelope {
    double attack = 0.005;   // seconds to full level
    double decay = 0.0;      // exponential time constant in seconds; 0 holds the level
    double release = 0.02;   // seconds of fade before `length`
    double length = 0.5;     // seconds; silent from here on

    double At(double t) const;

    // Raised-cosine ramp from 0 (at 0) to 1 (at `span`).
    static double Ramp(double t, double span);
};

}  // namespace synth
