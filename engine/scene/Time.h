#pragma once
// Frame time as game code reads it. During a fixed step, deltaTime is the fixed step.
#include <cstdint>

#include "engine/core/EngineContext.h"

namespace bh {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 0.02 s
    static float time();            // scaled seconds since start (fixed time inside a step)
    static double timeAsDouble();
    static float unscaledTime();
    static double realtimeSinceStartupAsDouble();
    static float fixedTime();
    static int64_t frameCount();
    static float timeScale();
    // 0 freezes scaled time and the fixed steps; negative values are taken as 0.
    static void SetTimeScale(float scale);
    static bool inFixedTimeStep();

    // Largest scaled delta one frame may catch up, in seconds.
    static constexpr float kMaximumDeltaTime = 0.34f;
    static constexpr float kFixedDeltaTime = 0.02f;
};

// The clock behind Time; the world advances it once a frame.
// The clocks of the current engine context; World::Frame advances them.
struct TimeState : ContextState {
    static constexpr ContextPart kPart = ContextPart::Time;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;

    static TimeState& Get();
};

}  // namespace bh
