#pragma once
#include "sound_synth/AudioBuffer.h"

namespace synth {

// The recipes of the sound effects, before levelling. Each renders a mono 44.1 kHz buffer.
class EffectClips {
public:
    static constexpr int SAMPLE_RATE = 44100;

    static AudioBuffer ButtonPress();
    static AudioBuffer DailyReward();
    static AudioBuffer PopupOpenClose();
    static AudioBuffer IncorrectLetterReveal();
    static AudioBuffer TileRemoved();
    static AudioBuffer GreenTileReveal();
    static AudioBuffer NotAWord();
    static AudioBuffer PuzzleComplete();
    static AudioBuffer YellowTileReveal();
    static AudioBuffer PlaceTile();
    static AudioBuffer CoinAdded();
    static AudioBuffer PuzzleFailed();
    static AudioBuffer Splash();
    static AudioBuffer LevelStart();
    static AudioBuffer Pop();
    static AudioBuffer StarReward();
};

}  // namespace synth
