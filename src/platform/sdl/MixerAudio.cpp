#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace sdl {

using engine::AudioSource;

MixerAudio::MixerAudio(std::string soundsDir) : dir_(std::move(soundsDir)) {}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
    for (auto& [clip, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    if (open_) {
        Mix_CloseAudio();
    }
    if (initialisedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio device, running silent: ") + SDL_GetError());
        return false;
    }
    initialisedAudio_ = true;
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio device, running silent: ") + Mix_GetError());
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    voices_.assign(kChannels, Voice{});
    return true;
}

std::string MixerAudio::PathOf(const std::string& clip) const {
    const bool hasExtension = clip.size() > 4 && clip.compare(clip.size() - 4, 4, ".wav") == 0;
    return dir_ + "/" + clip + (hasExtension ? "" : ".wav");
}

int MixerAudio::MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip) {
    if (auto found = chunks_.find(clip); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(PathOf(clip).c_str());
    if (!chunk) {
        engine::Log::Error("Missing sound '" + clip + "': cannot read " + PathOf(clip) + ": " + Mix_GetError());
    }
    chunks_[clip] = chunk;
    return chunk;
}

int MixerAudio::StartVoice(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) {
        return channel;
    }
    // Every channel busy: the oldest one-shot makes room.
    int oldest = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!voices_[i].main && (oldest < 0 || voices_[i].started < voices_[oldest].started)) {
            oldest = i;
        }
    }
    if (oldest < 0) {
        return -1;
    }
    Mix_HaltChannel(oldest);
    return Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
}

void MixerAudio::Play(AudioSource& source) {
    if (!open_) {
        return;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (voices_[i].owner == &source && voices_[i].main) {
            Mix_HaltChannel(i);
            voices_[i] = {};
        }
    }
    Mix_Chunk* chunk = Chunk(source.Clip());
    if (!chunk) {
        return;
    }
    const int channel = StartVoice(chunk, source.Loop());
    if (channel < 0) {
        return;
    }
    Mix_Volume(channel, MixVolume(source.Volume()));
    voices_[channel] = {&source, true, 1.0f, ++serial_};
}

void MixerAudio::PlayOneShot(AudioSource& source, const std::string& clip, float volume) {
    if (!open_) {
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        return;
    }
    const int channel = StartVoice(chunk, false);
    if (channel < 0) {
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    const float scale = source.Volume() > 0.0f ? volume / source.Volume() : 1.0f;
    voices_[channel] = {&source, false, scale, ++serial_};
}

void MixerAudio::Stop(AudioSource& source) {
    if (!open_) {
        return;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (voices_[i].owner == &source) {
            Mix_HaltChannel(i);
            voices_[i] = {};
        }
    }
}

bool MixerAudio::IsPlaying(const AudioSource& source) const {
    if (!open_) {
        return false;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (voices_[i].owner == &source && voices_[i].main && Mix_Playing(i)) {
            return true;
        }
    }
    return false;
}

void MixerAudio::VolumeChanged(AudioSource& source) {
    if (!open_) {
        return;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (voices_[i].owner == &source) {
            Mix_Volume(i, MixVolume(source.Volume() * voices_[i].volumeScale));
        }
    }
}

void MixerAudio::Released(AudioSource& source) { Stop(source); }

}  // namespace sdl
