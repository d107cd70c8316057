#pragma once
#include <cstdint>

namespace synth {

// A small fixed-seed generator (splitmix64) so that every render is byte-identical on every
// machine; the standard distributions are not specified to that degree.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar();  // [-1, 1)

private:
    uint64_t state;
};

}  // namespace synth
