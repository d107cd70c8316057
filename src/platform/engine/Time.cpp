#include "platform/engine/Time.h"

#include <chrono>

namespace engine {
namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void Time::BeginFrame(double unscaledStep) {
    unscaledDeltaTime_ = unscaledStep;
    deltaTime_ = unscaledStep * timeScale_;
    unscaledTime_ += unscaledStep;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
}

}  // namespace engine
