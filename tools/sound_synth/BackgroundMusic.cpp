/*
 * Renders the music loop on separate tracks and folds them into one buffer. Pads and bass share
 * the first track, and the plucked melody and sparkles share the second, which gets the echo. Both
 * then feed a reverb send, and its wet result is summed with the dry tracks into the pads' buffer,
 * which is returned. One random generator runs through the pads and then the melody, so the order
 * of those calls shapes the sound.
 */
#include "sound_synth/BackgroundMusic.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "sound_synth/Instruments.h"
#include "sound_synth/Reverb.h"
#include "sound_synth/Rng.h"
#include "sound_synth/Track.h"

namespace synth {

namespace {

using I = Instruments;

// At 80 beats a minute a beat lasts 0.75 s, a bar 3 s and an eighth 0.375 s, so sixteen bars take
// 48 s.
constexpr double BEAT = 60.0 / BackgroundMusic::BEATS_PER_MINUTE;
constexpr double BAR = BEAT * BackgroundMusic::BEATS_PER_BAR;
constexpr double EIGHTH = BEAT / 2.0;

// Pitches are MIDI note numbers. AddBass plays the bass note and the fifth above it, AddPads holds
// all four pad notes, and AddSparkles reuses them an octave higher.
struct Chord {
    int bass;
    std::array<int, 4> pad;
};

// Close voicings that move by step from chord to chord.
constexpr Chord C_MAJ7 = {36, {52, 55, 59, 62}};
constexpr Chord A_MIN7 = {45, {52, 55, 57, 60}};
constexpr Chord F_MAJ7 = {41, {53, 57, 60, 64}};
constexpr Chord G_ADD = {43, {50, 55, 59, 62}};
constexpr Chord D_MIN7 = {38, {53, 57, 60, 62}};
constexpr Chord E_MIN7 = {40, {52, 55, 59, 62}};
constexpr Chord G_SUS = {43, {50, 55, 60, 62}};

// A A B A': the last bar hangs on a suspended dominant that resolves into the first.
constexpr std::array<Chord, BackgroundMusic::BARS> PROGRESSION = {
    C_MAJ7, A_MIN7, F_MAJ7, G_ADD, C_MAJ7, A_MIN7, F_MAJ7, G_ADD,
    D_MIN7, E_MIN7, F_MAJ7, G_ADD, C_MAJ7, A_MIN7, D_MIN7, G_SUS};

// The eighth counts from zero within its bar, so {1, 6, 79} starts at 3 + 6 * 0.375 = 5.25 s.
struct MelodyNote {
    int bar;
    double eighth;
    int midi;
};

constexpr MelodyNote MELODY[] = {
    {0, 0, 79}, {0, 2, 76}, {0, 3, 74}, {0, 4, 76},
    {1, 0, 72}, {1, 2, 76}, {1, 4, 81}, {1, 6, 79},
    {2, 0, 81}, {2, 2, 79}, {2, 3, 76}, {2, 4, 72},
    {3, 0, 74}, {3, 2, 67}, {3, 4, 71}, {3, 6, 74},
    {4, 0, 76}, {4, 2, 79}, {4, 4, 83}, {4, 6, 79},
    {5, 0, 81}, {5, 2, 79}, {5, 4, 76}, {5, 6, 72},
    {6, 0, 77}, {6, 2, 81}, {6, 4, 84}, {6, 6, 81},
    {7, 0, 79}, {7, 4, 74},
    {8, 0, 74}, {8, 2, 77}, {8, 4, 81}, {8, 6, 84},
    {9, 0, 83}, {9, 2, 79}, {9, 4, 76}, {9, 6, 74},
    {10, 0, 72}, {10, 2, 77}, {10, 3, 81}, {10, 4, 79},
    {11, 0, 74}, {11, 2, 71}, {11, 4, 79},
    {12, 0, 76}, {12, 2, 74}, {12, 4, 72}, {12, 6, 67},
    {13, 0, 69}, {13, 2, 72}, {13, 4, 76},
    {14, 0, 77}, {14, 2, 76}, {14, 4, 74}, {14, 6, 69},
    {15, 0, 67}, {15, 2, 72}, {15, 4, 74},
};

// One cycle of a mellow, all-harmonic wave for the pads, read with linear interpolation.
class PadTable {
public:
    // The extra last entry closes the cycle, so At can read index + 1 without wrapping. Harmonic n
    // has gain 1/n², falling from 1 to 1/36.
    PadTable() : table(SIZE + 1, 0.0)
    {
        for (int n = 1; n <= 6; ++n) {
            const double gain = 1.0 / (n * n);
            for (size_t i = 0; i <= SIZE; ++i) {
                table[i] += gain * std::sin(2.0 * std::numbers::pi * n * static_cast<double>(i) / SIZE);
            }
        }
    }

    // The phase must lie in [0, 1), since 1.0 would read beyond the table. A phase of 0.3 gives
    // position 614.4, which is 40% of the way from entry 614 to 615.
    double At(double phase) const
    {
        const double position = phase * SIZE;
        const auto index = static_cast<size_t>(position);
        const double fraction = position - static_cast<double>(index);
        return table[index] + (table[index + 1] - table[index]) * fraction;
    }

private:
    static constexpr size_t SIZE = 2048;
    std::vector<double> table;
};

void AddPadNote(Track& track, const PadTable& wave, double start, double length, int midi,
                Rng& rng)
{
    const int rate = track.SampleRate();
    const Envelope shape = I::Shape(1.2, 0.0, 1.6, length);
    // Three slightly detuned voices beat slowly against each other, which keeps the pad alive.
    const double cents[] = {-7.0, 0.0, 7.0};
    std::array<double, 3> steps{};
    std::array<double, 3> phases{};
    for (size_t v = 0; v < steps.size(); ++v) {
        // A hundred cents make one MIDI step, so -7 cents becomes midi - 0.07. Dividing by the
        // rate turns the frequency into cycles per sample.
        steps[v] = I::Midi(midi + cents[v] / 100.0) / rate;
        // Random starting phases keep the three voices from all peaking together at the onset.
        phases[v] = rng.Uniform();
    }
    const size_t first = track.Buffer().IndexAt(start);
    const auto frames = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (size_t v = 0; v < steps.size(); ++v) {
            sum += wave.At(phases[v]);
            phases[v] += steps[v];
            // Dropping the whole cycles keeps the phase in the range PadTable::At needs.
            phases[v] -= std::floor(phases[v]);
        }
        // Notes of the last bar run from 45 s to 49.6 s, so their indices pass the 48 s loop end
        // and the track has to wrap them.
        track.Add(first + i, 0.03 * shape.At(static_cast<double>(i) / rate) * sum);
    }
}

void AddPads(Track& track, Rng& rng)
{
    const PadTable wave;
    for (int bar = 0; bar < BackgroundMusic::BARS; ++bar) {
        for (int midi : PROGRESSION[bar].pad) {
            // Each note outlasts its bar by 1.6 s, the same figure AddPadNote gives its envelope,
            // so neighbouring chords overlap.
            AddPadNote(track, wave, bar * BAR, BAR + 1.6, midi, rng);
        }
    }
}

void AddBass(Track& track)
{
    for (int bar = 0; bar < BackgroundMusic::BARS; ++bar) {
        const int root = PROGRESSION[bar].bass;
        track.AddTone(I::Note(I::Soft(), bar * BAR, I::Midi(root), 0.16,
                              I::Shape(0.06, 1.2, 0.4, 1.5)));
        // The fifth enters on the third beat, 1.5 s into the bar, and more quietly than the root.
        track.AddTone(I::Note(I::Soft(), bar * BAR + 2 * BEAT, I::Midi(root + 7), 0.1,
                              I::Shape(0.06, 1.0, 0.4, 1.5)));
    }
}

void AddMelody(Track& track, Rng& rng)
{
    for (const MelodyNote& note : MELODY) {
        track.AddPluck({.start = note.bar * BAR + note.eighth * EIGHTH,
                        .frequency = I::Midi(note.midi),
                        .gain = 0.45 * (0.85 + 0.15 * rng.Uniform()),
                        .ringTime = 1.6,
                        .brightness = 0.4,
                        .envelope = I::Shape(0.002, 0.0, 0.4, 2.0)});
    }
}

// Shimmering glass notes on the off-beats of the middle section, an octave above the pads.
void AddSparkles(Track& track)
{
    for (int bar = 8; bar < 12; ++bar) {
        const auto& pad = PROGRESSION[bar].pad;
        for (int step = 0; step < 4; ++step) {
            // Steps 0 to 3 land on eighths 1, 3, 5 and 7 and take pad notes 1, 2, 3 and 0. Bar 8
            // therefore plays 69, 72, 74 and 65.
            track.AddTone(I::Note(I::Glass(), bar * BAR + (2 * step + 1) * EIGHTH,
                                  I::Midi(pad[(step + 1) % 4] + 12), 0.05,
                                  I::Shape(0.004, 0.3, 0.2, 0.8)));
        }
    }
}

// A circular feedback echo of three eighths, run twice round so the repeats wrap too.
void AddEcho(AudioBuffer& buffer, double delay, double feedback, double mix)
{
    const std::vector<float> dry = buffer.samples;
    const size_t frames = dry.size();
    // The offset counts samples, which equals frames only in a mono buffer. A delay of 1.125 s at
    // 22050 Hz gives 24806.
    const auto offset = static_cast<size_t>(delay * buffer.sampleRate);
    std::vector<float> line(frames, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            // Adding frames before subtracting keeps the unsigned index from underflowing, as long
            // as the delay is no longer than the buffer.
            const size_t from = (i + frames - offset) % frames;
            // Early in the first pass this reads the end of the line, still zero; the second pass
            // finds the tail there. With feedback and mix at 0.3, the repeats come out at 0.3,
            // 0.09, 0.027 and so on.
            line[i] = static_cast<float>(dry[from] + feedback * line[from]);
        }
    }
    for (size_t i = 0; i < frames; ++i) {
        buffer.samples[i] = static_cast<float>(dry[i] + mix * line[i]);
    }
}

}  // namespace

double BackgroundMusic::LoopSeconds()
{
    return BAR * BARS;
}

AudioBuffer BackgroundMusic::Render()
{
    // The pads take 192 draws (16 bars, 4 notes, 3 voices) before the melody starts, so changing
    // the pads also changes the pluck gains.
    Rng rng(2024);
    Track pads(SAMPLE_RATE, LoopSeconds(), 201, true);
    AddPads(pads, rng);
    AddBass(pads);

    Track plucks(SAMPLE_RATE, LoopSeconds(), 202, true);
    AddMelody(plucks, rng);
    AddSparkles(plucks);
    // The echo has to come before the send, so that its repeats reach the reverb as well.
    AddEcho(plucks.Buffer(), 3 * EIGHTH, 0.3, 0.3);

    // One room for everything; the plucks are sent to it harder than the pads.
    Track send(SAMPLE_RATE, LoopSeconds(), 203, true);
    send.MixIn(pads.Buffer(), 0.35);
    send.MixIn(plucks.Buffer(), 0.6);
    const AudioBuffer wet = Reverb::WetLooped(send.Buffer(), 0.85, 0.45);

    // The pads track becomes the final mix only now; adding the plucks before the send was filled
    // would feed them to the reverb twice.
    pads.MixIn(plucks.Buffer(), 1.0);
    pads.MixIn(wet, 1.0);
    return pads.Buffer();
}

}  // namespace synth
