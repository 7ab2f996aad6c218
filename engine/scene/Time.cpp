#include "engine/scene/Time.h"

namespace bh {

TimeState& TimeState::Get() {
    return EngineContext::Current().Get<TimeState>();
}

float Time::deltaTime() {
    const TimeState& s = TimeState::Get();
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return TimeState::Get().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return kFixedDeltaTime;
}
float Time::time() {
    const TimeState& s = TimeState::Get();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() {
    const TimeState& s = TimeState::Get();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() {
    return static_cast<float>(TimeState::Get().unscaledTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return TimeState::Get().unscaledTime;
}
float Time::fixedTime() {
    return static_cast<float>(TimeState::Get().fixedTime);
}
int64_t Time::frameCount() {
    return TimeState::Get().frameCount;
}
float Time::timeScale() {
    return TimeState::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
    TimeState::Get().timeScale = scale > 0 ? scale : 0.0f;
}
bool Time::inFixedTimeStep() {
    return TimeState::Get().inFixedStep;
}

}  // namespace bh
