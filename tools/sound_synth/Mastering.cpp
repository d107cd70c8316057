/*
 * Works on a finished buffer in place: filtering, fading, scaling to a level and choosing where a
 * loop starts. Each call builds its own filter, so nothing carries over from one clip to the next.
 * Filtering after FadeEdges could move the end samples away from zero again, and filtering after
 * Normalise could change the peak it has set.
 */
#include "sound_synth/Mastering.h"

#include <algorithm>
#include <cmath>

#include "sound_synth/Biquad.h"
#include "sound_synth/ClipAnalysis.h"
#include "sound_synth/Envelope.h"

namespace synth {

void Mastering::RemoveDc(AudioBuffer& buffer, bool looped)
{
    Biquad filter = Biquad::HighPass(buffer.sampleRate, 20.0);
    if (looped) {
        // Settle the filter on one pass of the loop, keep the second.
        for (float s : buffer.samples) {
            filter.Process(s);
        }
    }
    // For a loop the filter still holds the state left by the last sample, so the first sample
    // follows on from it as it does in playback.
    for (float& s : buffer.samples) {
        s = static_cast<float>(filter.Process(s));
    }
}

void Mastering::LowPass(AudioBuffer& buffer, double cutoff)
{
    Biquad filter = Biquad::LowPass(buffer.sampleRate, cutoff);
    for (float& s : buffer.samples) {
        s = static_cast<float>(filter.Process(s));
    }
}

void Mastering::FadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut)
{
    const size_t frames = buffer.samples.size();
    if (frames == 0) {
        return;
    }
    const double rate = buffer.sampleRate;
    // Counting from the last index makes `remaining` exactly 0 on the final frame, so the fade
    // ends there and not one frame later.
    const double last = static_cast<double>(frames - 1);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double remaining = (last - static_cast<double>(i)) / rate;
        if (t >= fadeIn && remaining >= fadeOut) {
            continue;
        }
        buffer.samples[i] = static_cast<float>(buffer.samples[i] * Envelope::Ramp(t, fadeIn) *
                                               Envelope::Ramp(remaining, fadeOut));
    }
    // A fade of zero length gives a ramp of 1 and leaves the ends as they were, so they are set to
    // zero here in every case.
    buffer.samples.front() = 0.0f;
    buffer.samples.back() = 0.0f;
}

double Mastering::Normalise(AudioBuffer& buffer, double peakDb, double loudnessDb)
{
    double peak = 0.0;
    for (float s : buffer.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    // Silence has no peak to divide by, so it is left as it is.
    if (peak <= 0.0) {
        return 1.0;
    }
    const double loudness = ClipAnalysis::FromDb(ClipAnalysis::Loudness(buffer));
    double gain = ClipAnalysis::FromDb(peakDb) / peak;
    if (loudness > 0.0) {
        // The smaller gain wins: if the peak allows 2 and the loudness target asks for 3, the clip
        // is scaled by 2 and stays quieter than the target.
        gain = std::min(gain, ClipAnalysis::FromDb(loudnessDb) / loudness);
    }
    for (float& s : buffer.samples) {
        s = static_cast<float>(s * gain);
    }
    return gain;
}

void Mastering::RotateToZeroCrossing(AudioBuffer& buffer, double searchSeconds)
{
    std::vector<float>& s = buffer.samples;
    const size_t frames = s.size();
    if (frames < 2) {
        return;
    }
    const size_t span = std::min(frames, static_cast<size_t>(searchSeconds * buffer.sampleRate));
    size_t best = 0;
    double bestLevel = 1e9;
    for (size_t i = 0; i < span; ++i) {
        // For i = 0 this wraps to the last sample, so the present seam of the loop is a candidate
        // too.
        const float before = s[(i + frames - 1) % frames];
        if (before < 0.0f && s[i] >= 0.0f) {
            const double level = std::abs(s[i]) + std::abs(before);
            if (level < bestLevel) {
                bestLevel = level;
                best = i;
            }
        }
    }
    // With no upward crossing in the span, `best` is still 0 and the loop is left as it was.
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
}

}  // namespace synth
