#include "engine/physics/detail/BehaviourCache.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh::phys {

Behaviour* BehaviourCache::At(const GameObject& go, size_t i) {
    Component* c = go.components()[i].get();
    if (i >= kSlots) return ComponentAs<Behaviour>(c);
    Slot& slot = slots_[i];
    if (slot.id != c->GetInstanceID()) {
        slot.id = c->GetInstanceID();
        slot.behaviour = ComponentAs<Behaviour>(c);
    }
    return slot.behaviour;
}

}  // namespace bh::phys
