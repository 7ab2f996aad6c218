/*
 * Forwards name, tag and transform queries to the owning GameObject, which must be set as they do
 * not check it, and tells the world when the enabled flag changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace bh {

BH_REFLECT(Component) {}

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner, on a template or with no world, only the flag is stored.
    if (gameObject_ && !gameObject_->isTemplate() && World::Current()) {
        World::Get().EnableChanged(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

}  // namespace bh
