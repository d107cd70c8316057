#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"

namespace testing_support {

// A fresh engine per test, with the log captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::KeyValueStore::OpenInMemory();  // no test writes a real store by accident
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            logLines.emplace_back(std::string(level == engine::LogLevel::kError ? "E " : "I ") + std::string(line));
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::SetSink(std::move(previousSink_));
    }
    // Steps `frames` frames of `step` seconds.
    static void Step(int frames = 1, float step = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(step);
        }
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : logLines) {
            if (l.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines;

private:
    engine::Log::Sink previousSink_;
};

}  // namespace testing_support
