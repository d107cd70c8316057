#pragma once
#include <string_view>
#include <vector>

#include "sound_synth/AudioBuffer.h"

namespace synth {

struct ClipInfo {
    std::string_view field;  // the clip's field in the game's sound data
    std::string_view file;   // file name under assets/sounds
    AudioBuffer (*recipe)();
    double trimDb;           // against the common effect loudness
    bool isMusic;
};

// Every clip of the game, in the order of the sound data's fields, and how each is levelled.
class ClipCatalog {
public:
    static constexpr double EFFECT_PEAK_DB = -3.0;
    static constexpr double EFFECT_LOUDNESS_DB = -15.0;
    static constexpr double MUSIC_PEAK_DB = -9.0;
    static constexpr double MUSIC_LOUDNESS_DB = -26.0;

    static const std::vector<ClipInfo>& All();
    static const ClipInfo* Find(std::string_view field);

    // The recipe followed by the levelling and the clean ends.
    static AudioBuffer Render(const ClipInfo& clip);
};

}  // namespace synth
