/*
 * Steps a 64-bit counter, scrambles it into the output, and makes doubles from the top 53 bits,
 * which a double holds exactly.
 */
#include "sound_synth/Rng.h"

namespace synth {

uint64_t Rng::Next()
{
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform()
{
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Bipolar()
{
    return Uniform() * 2.0 - 1.0;
}

}  // namespace synth
