/*
 * Sizes silent buffers and converts between seconds, frames and interleaved samples, so other code
 * can place sound by time.
 */
#include "sound_synth/AudioBuffer.h"

#include <cmath>

namespace synth {

AudioBuffer AudioBuffer::Silence(int sampleRate, double seconds, int channels)
{
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels = channels;
    const auto frames = static_cast<size_t>(std::llround(seconds * sampleRate));
    buffer.samples.assign(frames * static_cast<size_t>(channels), 0.0f);
    return buffer;
}

size_t AudioBuffer::Frames() const
{
    if (channels <= 0) {
        return 0;
    }
    return samples.size() / static_cast<size_t>(channels);
}

double AudioBuffer::Duration() const
{
    if (sampleRate <= 0) {
        return 0.0;
    }
    return static_cast<double>(Frames()) / sampleRate;
}

size_t AudioBuffer::IndexAt(double seconds) const
{
    if (seconds <= 0.0) {
        return 0;
    }
    // Counts frames, not samples, and is not capped at Frames(): with two channels, frame 10
    // begins at sample 20.
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

}  // namespace synth
