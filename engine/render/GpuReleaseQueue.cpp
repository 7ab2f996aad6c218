#include "engine/render/GpuReleaseQueue.h"

#include <algorithm>

#include "engine/core/EngineContext.h"

namespace bh {
namespace {

// Low in the context's order: meshes and textures of the parts after it (built-in meshes,
// fonts) post here while the context goes.
struct QueueState : ContextState {
    static constexpr ContextPart kPart = ContextPart::GpuRelease;
    std::vector<GpuReleaseQueue::Entry> entries;
    std::vector<uint32_t> live;
    uint32_t nextOwner = 1;
};

QueueState& State() {
    return EngineContext::Current().Get<QueueState>();
}

}  // namespace

void GpuReleaseQueue::Post(Kind kind, uint32_t owner, uint32_t handle) {
    if (owner == 0 || handle == 0) return;
    const auto& live = State().live;
    // A backend that is gone took its context with it: nothing left to free.
    if (std::find(live.begin(), live.end(), owner) == live.end()) return;
    State().entries.push_back({kind, owner, handle});
}

void GpuReleaseQueue::Take(uint32_t owner, std::vector<Entry>& out) {
    auto& entries = State().entries;
    for (const Entry& e : entries) {
        if (e.owner == owner) out.push_back(e);
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [owner](const Entry& e) { return e.owner == owner; }),
                  entries.end());
}

uint32_t GpuReleaseQueue::NewOwner() {
    const uint32_t id = State().nextOwner++;
    State().live.push_back(id);
    return id;
}

void GpuReleaseQueue::Forget(uint32_t owner) {
    auto& live = State().live;
    live.erase(std::remove(live.begin(), live.end(), owner), live.end());
    auto& entries = State().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [owner](const Entry& e) { return e.owner == owner; }),
                  entries.end());
}

}  // namespace bh
