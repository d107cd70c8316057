#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/AudioSource.h"

namespace sdl {

// Plays audio sources through SDL_mixer: each source's own clip on a channel of its own (looping
// when the source loops), and one-shots on further channels so that any number of effects
// overlap; when every channel is busy the oldest one-shot gives way. Clips are WAV files in
// assets/sounds, named by their file name without ".wav".
class MixerAudio : public engine::AudioSource::Backend {
public:
    explicit MixerAudio(std::string soundsDir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device; false (and logged) when there is none: the game then runs silent.
    bool Open();
    bool IsOpen() const { return open_; }
    std::string PathOf(const std::string& clip) const;

    void Play(engine::AudioSource& source) override;
    void Stop(engine::AudioSource& source) override;
    bool IsPlaying(const engine::AudioSource& source) const override;
    void PlayOneShot(engine::AudioSource& source, const std::string& clip, float volume) override;
    void VolumeChanged(engine::AudioSource& source) override;
    void Released(engine::AudioSource& source) override;

    static constexpr int kChannels = 32;

private:
    struct Voice {
        const engine::AudioSource* owner = nullptr;  // identity only; cleared when the source goes
        bool main = false;                           // the source's own clip, not a one-shot
        float volumeScale = 1.0f;
        uint64_t started = 0;
    };

    Mix_Chunk* Chunk(const std::string& clip);
    int StartVoice(Mix_Chunk* chunk, bool loop);
    static int MixVolume(float volume);

    std::string dir_;
    bool open_ = false;
    bool initialisedAudio_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing, reported once
    std::vector<Voice> voices_;
    uint64_t serial_ = 0;
};

}  // namespace sdl
