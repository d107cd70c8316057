/*
 * Measures a clip's level, loudness and spectrum. Measure takes the peak, mean and sign changes in
 * one pass, then calls Loudness, HighBandRatio and Bands, which each filter the samples through
 * newly built Biquads, so no measurement affects another. The samples are filtered as a single
 * stream, so the frequencies hold for mono buffers.
 */
#include "sound_synth/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound_synth/Biquad.h"

namespace synth {

namespace {

constexpr double LOUDNESS_WINDOW = 0.4;
constexpr double LOUDNESS_HOP = 0.01;

double Energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return sum;
}

// Energy after a chain of filters.
template <typename Chain>
double FilteredEnergy(const AudioBuffer& buffer, Chain chain)
{
    // The chain arrives by value, so running it leaves the caller's filter states untouched.
    double sum = 0.0;
    for (float s : buffer.samples) {
        double v = s;
        for (Biquad& f : chain) {
            v = f.Process(v);
        }
        sum += v * v;
    }
    return sum;
}

std::array<double, 7> Bands(const AudioBuffer& buffer)
{
    std::array<double, 7> bands{};
    double total = 0.0;
    double centre = 125.0;
    for (double& band : bands) {
        // Centres double from 125 Hz to 8 kHz. A band too near half the sample rate stays at zero:
        // at 16000 Hz the limit is 7200, which leaves out the last one.
        if (centre < buffer.sampleRate * 0.45) {
            // Running the same band-pass twice steepens the slopes, so less of the neighbouring
            // octaves leaks in.
            std::array<Biquad, 2> chain = {Biquad::BandPass(buffer.sampleRate, centre, 1.4),
                                           Biquad::BandPass(buffer.sampleRate, centre, 1.4)};
            band = FilteredEnergy(buffer, chain);
        }
        total += band;
        centre *= 2.0;
    }
    // Shares are taken of the seven bands' sum rather than of the clip's whole energy. Silence
    // keeps all zeros instead of dividing by zero.
    if (total > 0.0) {
        for (double& band : bands) {
            band /= total;
        }
    }
    return bands;
}

}  // namespace

double ClipAnalysis::ToDb(double level)
{
    // A level of 1e-6 is exactly -120 dB, so the floor joins smoothly and log10 never sees zero.
    return level > 1e-6 ? 20.0 * std::log10(level) : -120.0;
}

double ClipAnalysis::FromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

double ClipAnalysis::Loudness(const AudioBuffer& buffer)
{
    // A high shelf and a low cut, close to the usual broadcast weighting.
    Biquad shelf = Biquad::HighShelf(buffer.sampleRate, 1500.0, 4.0);
    Biquad lowCut = Biquad::HighPass(buffer.sampleRate, 60.0, 0.5);
    // Running totals of the weighted energy let each window cost one subtraction, prefix[end] -
    // prefix[begin], however long it is.
    std::vector<double> prefix(buffer.samples.size() + 1, 0.0);
    for (size_t i = 0; i < buffer.samples.size(); ++i) {
        const double v = lowCut.Process(shelf.Process(buffer.samples[i]));
        prefix[i + 1] = prefix[i] + v * v;
    }
    const auto window = static_cast<size_t>(LOUDNESS_WINDOW * buffer.sampleRate);
    // A hop of zero, which rates below 100 Hz would give, would keep the loop from advancing.
    const auto hop = std::max<size_t>(1, static_cast<size_t>(LOUDNESS_HOP * buffer.sampleRate));
    const size_t frames = buffer.samples.size();
    double loudest = 0.0;
    // The first window always runs, so a clip shorter than 400 ms is still measured. It is divided
    // by the full window, so a steady 100 ms tone reads about 6 dB below its own mean level.
    for (size_t begin = 0; begin == 0 || begin + window <= frames; begin += hop) {
        const size_t end = std::min(begin + window, frames);
        loudest = std::max(loudest, (prefix[end] - prefix[begin]) / static_cast<double>(window));
    }
    return ToDb(std::sqrt(loudest));
}

double ClipAnalysis::HighBandRatio(const AudioBuffer& buffer, double corner)
{
    const double total = Energy(buffer.samples);
    // Silence would divide by zero, and a corner this close to half the sample rate would be
    // clamped by the filter design.
    if (total <= 0.0 || corner >= buffer.sampleRate * 0.49) {
        return 0.0;
    }
    // Fourth-order Butterworth high-pass as two sections.
    std::array<Biquad, 2> chain = {Biquad::HighPass(buffer.sampleRate, corner, 0.5412),
                                   Biquad::HighPass(buffer.sampleRate, corner, 1.3066)};
    return FilteredEnergy(buffer, chain) / total;
}

ClipStats ClipAnalysis::Measure(const AudioBuffer& buffer)
{
    ClipStats stats;
    const std::vector<float>& s = buffer.samples;
    stats.duration = buffer.Duration();
    if (s.empty()) {
        // The defaults stand for an empty clip, with levels at -120 dB.
        return stats;
    }
    double sum = 0.0;
    size_t crossings = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        stats.peak = std::max(stats.peak, static_cast<double>(std::abs(s[i])));
        sum += s[i];
        // Zero counts as positive, so a fall from 0.1 to 0 is no crossing but a rise from -0.1 to
        // 0 is.
        if (i > 0 && (s[i - 1] < 0.0f) != (s[i] < 0.0f)) {
            ++crossings;
        }
    }
    const auto count = static_cast<double>(s.size());
    stats.peakDb = ToDb(stats.peak);
    stats.rmsDb = ToDb(std::sqrt(Energy(s) / count));
    stats.loudnessDb = Loudness(buffer);
    stats.highBandRatio = HighBandRatio(buffer);
    stats.dcOffset = sum / count;
    stats.first = s.front();
    stats.last = s.back();
    stats.crossingsPerSecond =
        stats.duration > 0.0 ? static_cast<double>(crossings) / stats.duration : 0.0;
    stats.bands = Bands(buffer);
    return stats;
}

}  // namespace synth
