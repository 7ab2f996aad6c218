/*
 * Keeps one choice of drawing backend per engine context, with a null backend stored beside it, so
 * Active() has something to return even when nothing was installed.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/EngineContext.h"
#include "engine/render/NullBackend.h"

namespace bh {
namespace {

struct Backends : ContextState {
    static constexpr ContextPart kPart = ContextPart::RenderBackend;
    RenderBackend* active = nullptr;
    NullBackend fallback;  // what draws when no window does
};

Backends& State() {
    return EngineContext::Current().Get<Backends>();
}

}  // namespace

RenderBackend* RenderBackend::Active() {
    Backends& b = State();
    return b.active ? b.active : &b.fallback;
}

void RenderBackend::SetActive(RenderBackend* backend) {
    // Only the pointer is stored: the caller keeps ownership, and null brings the fallback back.
    State().active = backend;
}

}  // namespace bh
