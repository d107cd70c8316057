/*
 * Lists the game's clips and turns an entry into finished audio. Render calls the entry's recipe,
 * then sends the raw buffer through one of two mastering chains, chosen by isMusic. All and Find
 * hand out references into one constant table, so callers never own or free an entry.
 */
#include "sound_synth/ClipCatalog.h"

#include <algorithm>
#include <utility>

#include "sound_synth/BackgroundMusic.h"
#include "sound_synth/EffectClips.h"
#include "sound_synth/Mastering.h"

namespace synth {

namespace {

// Effects that sound many times in a row (taps, keys, tiles) sit a little under the others.
const std::vector<ClipInfo> CLIPS = {
    {"backgroundMusicClip", "background_music.wav", &BackgroundMusic::Render, 0.0, true},
    {"buttonPressClip", "button_press.wav", &EffectClips::ButtonPress, -3.0, false},
    {"dailyRewardClip", "daily_reward.wav", &EffectClips::DailyReward, 0.0, false},
    {"popupOpenCloseClip", "popup_open_close.wav", &EffectClips::PopupOpenClose, -4.0, false},
    {"incorrectLetterRevealClip", "incorrect_letter_reveal.wav",
     &EffectClips::IncorrectLetterReveal, -2.0, false},
    {"tileRemovedClip", "tile_removed.wav", &EffectClips::TileRemoved, -3.0, false},
    {"greenTileRevealClip", "green_tile_reveal.wav", &EffectClips::GreenTileReveal, -2.0, false},
    {"notAWordClip", "not_a_word.wav", &EffectClips::NotAWord, -1.0, false},
    {"puzzleCompleteClip", "puzzle_complete.wav", &EffectClips::PuzzleComplete, 0.0, false},
    {"yellowTileRevealClip", "yellow_tile_reveal.wav", &EffectClips::YellowTileReveal, -2.0,
     false},
    {"placeTileClip", "place_tile.wav", &EffectClips::PlaceTile, -3.0, false},
    {"coinAddedClip", "coin_added.wav", &EffectClips::CoinAdded, -3.0, false},
    {"puzzleFailedClip", "puzzle_failed.wav", &EffectClips::PuzzleFailed, -1.0, false},
    {"splashClip", "splash.wav", &EffectClips::Splash, 0.0, false},
    {"levelStartClip", "level_start.wav", &EffectClips::LevelStart, -1.0, false},
    {"popClip", "pop.wav", &EffectClips::Pop, -2.0, false},
    {"starRewardClip", "star_reward.wav", &EffectClips::StarReward, -2.0, false},
};

// Works on its own buffer. Levelling comes last, so the filter, offset removal and fades cannot
// shift the loudness it sets.
AudioBuffer MasterEffect(AudioBuffer buffer, double trimDb)
{
    Mastering::LowPass(buffer, 10000.0);
    Mastering::RemoveDc(buffer, false);
    // The closing fade is a tenth of the clip, up to 20 ms: a 0.09 s clip gets 9 ms, and anything
    // from 0.2 s gets the full 20.
    Mastering::FadeEdges(buffer, 0.0015, std::min(0.02, buffer.Duration() * 0.1));
    Mastering::Normalise(buffer, ClipCatalog::EFFECT_PEAK_DB,
                         ClipCatalog::EFFECT_LOUDNESS_DB + trimDb);
    return buffer;
}

AudioBuffer MasterMusic(AudioBuffer buffer)
{
    // Edge fades are left out here, because they would be heard as a dip each time the loop comes
    // round.
    Mastering::RemoveDc(buffer, true);
    Mastering::Normalise(buffer, ClipCatalog::MUSIC_PEAK_DB, ClipCatalog::MUSIC_LOUDNESS_DB);
    Mastering::RotateToZeroCrossing(buffer, 0.05);
    return buffer;
}

}  // namespace

const std::vector<ClipInfo>& ClipCatalog::All()
{
    return CLIPS;
}

// Matches the whole name, case included. An unknown field gives null, so check the result before
// using it.
const ClipInfo* ClipCatalog::Find(std::string_view field)
{
    for (const ClipInfo& clip : CLIPS) {
        if (clip.field == field) {
            return &clip;
        }
    }
    return nullptr;
}

AudioBuffer ClipCatalog::Render(const ClipInfo& clip)
{
    AudioBuffer raw = clip.recipe();
    // Moving the raw buffer spares a copy of its samples, about a million for the music. The trim
    // is not used for music.
    return clip.isMusic ? MasterMusic(std::move(raw)) : MasterEffect(std::move(raw), clip.trimDb);
}

}  // namespace synth
