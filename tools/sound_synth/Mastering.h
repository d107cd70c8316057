#pragma once
#include "sound_synth/AudioBuffer.h"

namespace synth {

// The last steps every clip goes through before it is written.
class Mastering {
public:
    // Removes any offset with a gentle high-pass; a loop is filtered as a loop.
    static void RemoveDc(AudioBuffer& buffer, bool looped);

    static void LowPass(AudioBuffer& buffer, double cutoff);

    // Raised-cosine fades that end exactly at zero.
    static void FadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut);

    // Scales to the target loudness, but never above the peak ceiling. Returns the gain applied.
    static double Normalise(AudioBuffer& buffer, double peakDb, double loudnessDb);

    // Rotates a loop so that it begins at the quietest upward zero crossing within the first
    // `searchSeconds`: the loop stays seamless and its first start does not click.
    static void RotateToZeroCrossing(AudioBuffer& buffer, double searchSeconds);
};

}  // namespace synth
