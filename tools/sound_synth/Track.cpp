/*
 * Mixes tones, filtered noise and plucked strings into one buffer. Each of the three methods turns
 * its start time into a first frame and its envelope length into a frame count, then computes the
 * note sample by sample and hands each value to Add, which wraps or drops what lies past the end.
 * Noise and plucks draw from the same generator, so changing their order or number alters the
 * later ones; tones draw nothing from it.
 */
#include "sound_synth/Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound_synth/KarplusStrong.h"

namespace synth {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Partials above this are left out: they only add hiss on small speakers.
constexpr double HIGHEST_PARTIAL = 9000.0;

size_t FramesOf(double seconds, int sampleRate)
{
    // Rounding instead of truncating keeps a product that lands just under a whole number from
    // losing a frame.
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * sampleRate));
}

double FrequencyAt(const ToneSpec& wanted, double t)
{
    double f = wanted.frequency;
    if (wanted.glideTo > 0.0) {
        const double u = wanted.glideTime > 0.0 ? std::min(t / wanted.glideTime, 1.0) : 1.0;
        // Equal times give equal musical intervals: from 440 to 880 Hz, the halfway point is 440 *
        // 2^0.5, about 622 Hz. After glideTime the pitch stays on the target.
        f *= std::pow(wanted.glideTo / wanted.frequency, u);
    }
    if (wanted.vibratoDepth > 0.0) {
        f *= std::pow(2.0, wanted.vibratoDepth / 12.0 * std::sin(TWO_PI * wanted.vibratoRate * t));
    }
    return f;
}

// Needs at least one cutoff, and positive ones, since neighbours are divided. With {200, 800, 400}
// and u = 0.25 the position is 0.5, so the result is 200 * 4^0.5 = 400.
double CutoffAt(const std::vector<double>& cutoffs, double u)
{
    if (cutoffs.size() == 1) {
        return cutoffs.front();
    }
    const double position = std::clamp(u, 0.0, 1.0) * static_cast<double>(cutoffs.size() - 1);
    // At u = 1 the position is the last index; holding `low` one below it keeps low + 1 in range,
    // and the fraction becomes 1.
    const auto low = std::min(static_cast<size_t>(position), cutoffs.size() - 2);
    const double fraction = position - static_cast<double>(low);
    return cutoffs[low] * std::pow(cutoffs[low + 1] / cutoffs[low], fraction);
}

}  // namespace

Track::Track(int sampleRate, double seconds, uint64_t seed, bool loopingIn)
    : buffer(AudioBuffer::Silence(sampleRate, seconds)), rng(seed), looping(loopingIn)
{
}

void Track::Add(size_t index, double value)
{
    const size_t frames = buffer.samples.size();
    if (frames == 0) {
        return;
    }
    if (index >= frames) {
        if (!looping) {
            return;
        }
        // The modulo also handles notes longer than the whole loop: in 100 frames, index 230 lands
        // on 30.
        index %= frames;
    }
    buffer.samples[index] += static_cast<float>(value);
}

void Track::MixIn(const AudioBuffer& other, double gain)
{
    for (size_t i = 0; i < other.samples.size(); ++i) {
        // Going through Add gives a longer buffer the same treatment as a note: wrapped when
        // looping, otherwise cut.
        Add(i, gain * other.samples[i]);
    }
}

void Track::AddTone(const ToneSpec& wanted)
{
    const int rate = buffer.sampleRate;
    const size_t first = buffer.IndexAt(wanted.start);
    const size_t frames = FramesOf(wanted.envelope.length, rate);
    Envelope shape = wanted.envelope;
    shape.decay = 0.0;  // the decay is applied per partial below
    std::vector<double> phases(wanted.partials.size(), 0.0);
    // Each partial decays by a constant factor per sample: cheaper than exp() every sample.
    std::vector<double> levels(wanted.partials.size(), 0.0);
    std::vector<double> falloff(wanted.partials.size(), 1.0);
    for (size_t k = 0; k < wanted.partials.size(); ++k) {
        const double tau = wanted.envelope.decay * wanted.partials[k].decayScale;
        levels[k] = wanted.partials[k].gain;
        // With tau = 0.5 s at 44.1 kHz the factor is exp(-1/22050), so after 22050 samples the
        // partial has fallen to 1/e of its gain.
        falloff[k] = tau > 0.0 ? std::exp(-1.0 / (tau * rate)) : 1.0;
    }
    double modPhase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = FrequencyAt(wanted, t);
        double modulation = 0.0;
        if (wanted.fmRatio > 0.0) {
            const double index = wanted.fmDecay > 0.0 ? wanted.fmIndex * std::exp(-t / wanted.fmDecay)
                                                    : wanted.fmIndex;
            modulation = index * std::sin(modPhase);
            modPhase = std::fmod(modPhase + TWO_PI * f * wanted.fmRatio / rate, TWO_PI);
        }
        double sum = 0.0;
        for (size_t k = 0; k < wanted.partials.size(); ++k) {
            const double ratio = wanted.partials[k].ratio;
            // A partial over the limit is only left out of the sum. Its level and phase still
            // advance below, so it comes back in step if the pitch glides down again.
            if (f * ratio < HIGHEST_PARTIAL) {
                sum += levels[k] * std::sin(phases[k] + modulation);
            }
            levels[k] *= falloff[k];
            // The phase is accumulated rather than computed from t, so a changing frequency bends
            // the wave without a jump; fmod keeps the value small and precise.
            phases[k] = std::fmod(phases[k] + TWO_PI * f * ratio / rate, TWO_PI);
        }
        Add(first + i, wanted.gain * shape.At(t) * sum);
    }
}

void Track::AddNoise(const NoiseSpec& wanted)
{
    const int rate = buffer.sampleRate;
    const size_t first = buffer.IndexAt(wanted.start);
    const size_t frames = FramesOf(wanted.envelope.length, rate);
    std::vector<SweepFilter> filters;
    for (int s = 0; s < std::max(wanted.stages, 1); ++s) {
        // Each stage has its own filter state, and a stage count below 1 still gives one filter.
        filters.emplace_back(rate, wanted.mode, wanted.q);
    }
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The division is reached only when there are frames, which requires a length above zero.
        const double cutoff = CutoffAt(wanted.cutoffs, t / wanted.envelope.length);
        double v = rng.Bipolar();
        for (SweepFilter& filter : filters) {
            v = filter.Process(v, cutoff);
        }
        Add(first + i, wanted.gain * wanted.envelope.At(t) * v);
    }
}

void Track::AddPluck(const PluckSpec& wanted)
{
    const int rate = buffer.sampleRate;
    const size_t first = buffer.IndexAt(wanted.start);
    const size_t frames = FramesOf(wanted.envelope.length, rate);
    // Takes a single draw as the string's seed, however long the pluck is.
    KarplusStrong string(rate, wanted.frequency, wanted.ringTime, wanted.brightness, rng.Next());
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        Add(first + i, wanted.gain * wanted.envelope.At(t) * string.Next());
    }
}

}  // namespace synth
