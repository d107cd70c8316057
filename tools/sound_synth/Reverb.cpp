/*
 * Turns a dry signal into room sound one sample at a time. Process feeds the scaled input to all
 * combs side by side, sums them and sends the sum through the allpasses in turn. The delay lines
 * keep their contents between calls, so samples must arrive in order and each independent signal
 * needs its own Reverb, which is why Apply and WetLooped build one per call.
 */
#include "sound_synth/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

// Mutually prime delays (in samples at 44.1 kHz) so the echoes do not pile up into a pitch.
constexpr std::array<int, 8> COMB_TUNING = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASS_TUNING = {556, 441, 341, 225};

// Keeps the delay times the same at other sample rates: 1116 samples become 558 at 22050 Hz. The
// minimum of 1 matters because Process reads a line before it checks the position.
size_t Scaled(int samples, int sampleRate)
{
    return std::max<size_t>(1, static_cast<size_t>(samples) * static_cast<size_t>(sampleRate) / 44100);
}

}  // namespace

Reverb::Reverb(int sampleRate, double roomSize, double dampingIn)
    : feedback(0.7 + 0.28 * std::clamp(roomSize, 0.0, 0.99)),
      damping(std::clamp(dampingIn, 0.0, 0.99))
{
    for (int tuning : COMB_TUNING) {
        combs.push_back({std::vector<double>(Scaled(tuning, sampleRate), 0.0)});
    }
    for (int tuning : ALLPASS_TUNING) {
        allpasses.push_back({std::vector<double>(Scaled(tuning, sampleRate), 0.0)});
    }
    // Must come last, since it copies the room with its delay lines already in place.
    Calibrate(sampleRate);
}

void Reverb::Calibrate(int sampleRate)
{
    // Run an impulse through a copy until its tail has died away (-60 dB takes at most this long
    // for the largest room), then scale the input to unit tail energy.
    Reverb probe = *this;
    const auto frames = static_cast<size_t>(6.0 * sampleRate);
    double energy = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double y = probe.Process(i == 0 ? 1.0 : 0.0);
        energy += y * y;
    }
    if (energy > 0.0) {
        inputGain = 1.0 / std::sqrt(energy);
    }
}

double Reverb::Process(double x)
{
    const double input = x * inputGain;
    double sum = 0.0;
    for (Comb& comb : combs) {
        const double out = comb.line[comb.position];
        // A one-pole low-pass inside the loop: every trip round loses more treble, so the tail
        // darkens as it fades.
        comb.store = out * (1.0 - damping) + comb.store * damping;
        comb.line[comb.position] = input + comb.store * feedback;
        if (++comb.position == comb.line.size()) {
            comb.position = 0;
        }
        sum += out;
    }
    for (Allpass& pass : allpasses) {
        const double delayed = pass.line[pass.position];
        const double out = delayed - sum;
        pass.line[pass.position] = sum + delayed * 0.5;
        if (++pass.position == pass.line.size()) {
            pass.position = 0;
        }
        sum = out;
    }
    return sum;
}

void Reverb::Apply(AudioBuffer& buffer, double roomSize, double damping, double wet)
{
    Reverb room(buffer.sampleRate, roomSize, damping);
    for (float& s : buffer.samples) {
        s = static_cast<float>(s + wet * room.Process(s));
    }
}

AudioBuffer Reverb::WetLooped(const AudioBuffer& send, double roomSize, double damping)
{
    Reverb room(send.sampleRate, roomSize, damping);
    for (float s : send.samples) {
        room.Process(s);
    }
    AudioBuffer wet = send;
    // Each sample still holds the send when it is read and is then replaced by the room's output
    // alone.
    for (float& s : wet.samples) {
        s = static_cast<float>(room.Process(s));
    }
    return wet;
}

}  // namespace synth
