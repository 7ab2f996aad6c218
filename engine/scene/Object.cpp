#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/scene/TypeInfo.h"

namespace bh {
namespace {

struct Slot {
    uint32_t generation = 1;
    bool used = false;
};

// Low in the context's order: every part after it (fonts, built-in meshes) may own objects,
// and those release their slots here while the context goes.
struct SlotTable : ContextState {
    static constexpr ContextPart kPart = ContextPart::Objects;
    std::vector<Slot> slots{Slot{}};  // slot 0 stays unused so a zero Ref is never alive
    std::vector<uint32_t> free;
    uint64_t nextInstanceId = 1;
};

SlotTable& Table() {
    return EngineContext::Current().Get<SlotTable>();
}

}  // namespace

bool ObjectSlots::Alive(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    return slot != 0 && slot < t.slots.size() && t.slots[slot].used &&
           t.slots[slot].generation == generation;
}

void ObjectSlots::Acquire(uint32_t& slot, uint32_t& generation) {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Room for every slot to come free, so a destroy never allocates.
        if (t.free.capacity() < t.slots.capacity()) t.free.reserve(t.slots.capacity());
    }
    t.slots[slot].used = true;
    generation = t.slots[slot].generation;
}

void ObjectSlots::Release(uint32_t slot) {
    SlotTable& t = Table();
    // A slot that is not in use here belongs to another engine context's table (an object
    // kept past the context it was made in): freeing it would free a stranger's slot.
    assert(slot < t.slots.size() && t.slots[slot].used && "object outlived its engine context");
    if (slot >= t.slots.size() || !t.slots[slot].used) return;
    t.slots[slot].used = false;
    ++t.slots[slot].generation;
    t.free.push_back(slot);
}

Object::Object() : instanceId_(Table().nextInstanceId++) {
    ObjectSlots::Acquire(slot_, generation_);
}

Object::~Object() {
    ObjectSlots::Release(slot_);
}

const TypeInfo& Object::StaticType() {
    static TypeInfo info("Object", nullptr, nullptr);
    return info;
}

}  // namespace bh
