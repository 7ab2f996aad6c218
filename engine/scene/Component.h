#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/TypeInfo.h"

namespace bh {

class GameObject;
class Transform;

// Something attached to a GameObject. Engine components (colliders, renderers) use the
// lifecycle hooks to join and leave their systems; behaviours add the per-frame calls.
class Component : public Object {
    BH_TYPE(Component, Object)
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Colliders, renderers and behaviours can be switched off without leaving their object.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle, called by the world. Awake once, when the object is first active;
    // OnEnable/OnDisable as the component becomes live or stops being live; OnDestroy once,
    // when it goes (only if it had its Awake).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class CloneBuilder;
    friend class ObjectBuilder;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool destroyed_ = false;
};

}  // namespace bh
