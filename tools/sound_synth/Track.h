#pragma once
#include <cstdint>
#include <vector>

#include "sound_synth/AudioBuffer.h"
#include "sound_synth/Envelope.h"
#include "sound_synth/Rng.h"
#include "sound_synth/SweepFilter.h"

namespace synth {

struct Partial {
    double ratio = 1.0;       // of the note's frequency
    double gain = 1.0;
    double decayScale = 1.0;  // higher partials usually die sooner
};

// A sine-sum note, optionally frequency-modulated, gliding and with vibrato.
struct ToneSpec {
    double start = 0.0;
    double frequency = 440.0;
    double gain = 1.0;
    Envelope envelope;          // its `decay` is scaled per partial
    std::vector<Partial> partials = {Partial{}};
    double glideTo = 0.0;       // target frequency, 0 for none
    double glideTime = 0.05;    // seconds to reach it (exponential path)
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    double fmRatio = 0.0;       // modulator frequency over note frequency, 0 for none
    double fmIndex = 0.0;
    double fmDecay = 0.0;       // time constant of the index, 0 holds it
};

// Filtered white noise; the cutoff moves through `cutoffs` (evenly spaced over the length,
// exponential in between).
struct NoiseSpec {
    double start = 0.0;
    double gain = 1.0;
    Envelope envelope;
    FilterMode mode = FilterMode::kBandPass;
    std::vector<double> cutoffs = {1000.0};
    double q = 0.7;
    int stages = 1;  // cascaded filters for a steeper slope
};

struct PluckSpec {
    double start = 0.0;
    double frequency = 440.0;
    double gain = 1.0;
    double ringTime = 1.0;
    double brightness = 0.5;
    Envelope envelope;  // applied over the string, mostly to end it cleanly
};

// A mono buffer that notes are mixed into. In looping mode a note that runs past the end goes
// on from the start, which is how the music loop wraps its tails.
class Track {
public:
    Track(int sampleRate, double seconds, uint64_t seed, bool looping = false);

    void AddTone(const ToneSpec& wanted);
    void AddNoise(const NoiseSpec& wanted);
    void AddPluck(const PluckSpec& wanted);
    void Add(size_t index, double value);
    void MixIn(const AudioBuffer& other, double gain);

    AudioBuffer& Buffer() { return buffer; }
    const AudioBuffer& Buffer() const { return buffer; }
    int SampleRate() const { return buffer.sampleRate; }

private:
    AudioBuffer buffer;
    Rng rng;
    bool looping;
};

}  // namespace synth
