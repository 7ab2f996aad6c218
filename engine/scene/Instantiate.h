#pragma once
// Cloning: copies an object tree with every component. References that point inside the
// cloned tree point at the clone's own objects afterwards; references outside stay.
#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Scene;

// The clone keeps the original's local pose; under `parent` that pose is taken relative to
// the parent unless `instantiateInWorldSpace`, which keeps the original's world pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Clones the object of `original` and answers the clone's counterpart of that component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    CloneMap map;
    GameObject* clone = CloneInto(original->gameObject(), parent, map);
    return clone ? static_cast<T*>(map.Remap(original)) : nullptr;
}

// The machinery behind the above: builds the copy (as a template when `scene` is null),
// gives it no lifecycle calls, and fills `map`.
GameObject* CloneTree(const GameObject* original, Scene* scene, CloneMap& map);
// Clone into the active scene (or the parent's), attach, and run the lifecycle.
GameObject* CloneInto(const GameObject* original, Transform* parent, CloneMap& map,
                      bool instantiateInWorldSpace = false);

}  // namespace bh
