#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineTest.h"
#include "ui/Popup.h"

namespace ui_test {

// A sound backend that remembers what it was asked to play.
class RecordingAudio : public engine::AudioSource::Backend {
public:
    void Play(engine::AudioSource& source) override { playing.insert(&source); ++plays; }
    void Stop(engine::AudioSource& source) override { playing.erase(&source); }
    bool IsPlaying(const engine::AudioSource& source) const override { return playing.count(&source) > 0; }
    void PlayOneShot(engine::AudioSource& /*source*/, const std::string& clip, float volume) override {
        oneShots.emplace_back(clip, volume);
    }
    void VolumeChanged(engine::AudioSource& /*source*/) override {}
    void Released(engine::AudioSource& source) override { playing.erase(&source); }

    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& shot : oneShots) {
            n += shot.first == clip ? 1 : 0;
        }
        return n;
    }

    std::set<const engine::AudioSource*> playing;
    std::vector<std::pair<std::string, float>> oneShots;
    int plays = 0;
};

// A fresh engine with the game's templates, an in-memory store and a recording sound backend.
class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::KeyValueStore::OpenInMemory();
        engine::AudioSource::SetBackend(&audio);
        engine::ContentRegistry::RegisterAll();
        Popup::ResetVisiblePopupCount();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioSource::SetBackend(nullptr);
        engine::KeyValueStore::Close();
        Popup::ResetVisiblePopupCount();
    }

    RecordingAudio audio;
};

}  // namespace ui_test
