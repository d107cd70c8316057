#pragma once

namespace synth {

// Second-order filter (RBJ cookbook forms), direct form I in double precision.
class Biquad {
public:
    static Biquad LowPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad HighPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad BandPass(double sampleRate, double centre, double q);
    static Biquad HighShelf(double sampleRate, double corner, double gainDb, double q = 0.7071);

    double Process(double x);
    void Reset();

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

}  // namespace synth
