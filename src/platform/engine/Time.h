#pragma once
#include <cstdint>

namespace engine {

// The game's clocks. Advanced only by Engine::Step, so a test that steps the loop with exact
// steps sees exact times. Scaled time follows the time scale; unscaled time is real time.
class Time {
public:
    static float DeltaTime() { return static_cast<float>(deltaTime_); }
    static float UnscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float TimeSinceStart() { return static_cast<float>(time_); }
    static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
    static double TimeAsDouble() { return time_; }
    static double UnscaledTimeAsDouble() { return unscaledTime_; }
    static int32_t FrameCount() { return frameCount_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    // Real seconds since the engine started, as the wall clock counts them.
    static double RealtimeSinceStartup();

    // Engine use only.
    static void BeginFrame(double unscaledStep);
    static void Reset();

private:
    static inline double deltaTime_ = 0.0;
    static inline double unscaledDeltaTime_ = 0.0;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline int32_t frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
