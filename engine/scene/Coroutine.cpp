#include "engine/scene/Coroutine.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

namespace bh {

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.waitFrame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::ScaledSeconds;
    p.waitFrame = Time::frameCount();
    p.resumeAt = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.waitFrame = Time::frameCount();
    p.resumeAt = Time::realtimeSinceStartupAsDouble() + seconds;
}

void WaitUntil::await_suspend(Coroutine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.waitFrame = Time::frameCount();
    p.until = std::move(predicate);
}

}  // namespace bh
