#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCache.h"
#include "engine/scene/Transform.h"

namespace bh {

class Scene;

namespace detail {

// A component type that declares its own reflection: asked by its type description (a compare),
// not by dynamic_cast. Others (interfaces, a class that leaves its type to its base) take the
// cast.
template <class T>
concept DescribedComponent = std::is_base_of_v<Component, T> && requires {
    typename T::OwnType;
} && std::is_same_v<typename T::OwnType, T>;

template <class T>
struct ComponentMatch {
    T* operator()(Component* c) const { return dynamic_cast<T*>(c); }
};

template <DescribedComponent T>
struct ComponentMatch<T> {
    const TypeInfo& type = T::StaticType();
    T* operator()(Component* c) const {
        return c->GetType().IsA(type) ? static_cast<T*>(c) : nullptr;
    }
};

}  // namespace detail

// A node of the world: a name, a tag, a layer, an active flag, a transform and components.
// Objects either live in a scene (and get their lifecycle calls) or are templates, kept
// outside every scene and only ever cloned.
class GameObject final : public Object {
    BH_TYPE(GameObject, Object)
public:
    // A new object in the active scene, under `parent` when one is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new template object, outside every scene.
    static GameObject* CreateTemplate(std::string name = "GameObject");

    std::string name;
    std::string tag = "Untagged";

    // 0..31. SetLayer refuses (and logs) a layer outside that range and keeps the old one.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Layer writes the process has seen, so that whoever copies layers (physics) looks at them
    // again only after one.
    static uint64_t LayerWrites() { return layerWrites_; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
    }
    // By registered type; nullptr when the type is abstract or no component.
    Component* AddComponent(const TypeInfo& type);

    // The Get*/Find look-ups below are linear scans (of this object's components, of a
    // subtree, of the parents, or of every object in the loaded scenes): fine for Awake, Start
    // and event handlers; in a per-frame loop keep what they return in a field, or, in an
    // engine system, in a ComponentCache checked against componentsVersion(). A component
    // type with its own BH_TYPE is matched by a compare per component.
    template <class T>
    T* GetComponent() const {
        const detail::ComponentMatch<T> match;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = match(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        const detail::ComponentMatch<T> match;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = match(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;

    // This object first, then its descendants depth first in child order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_->children()) {
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // This object, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to or removed from this object.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // The one cache slot of the object, kept by the interface pass (see ComponentCache.h).
    ComponentCache* componentCache() const { return componentCache_.get(); }
    void SetComponentCache(std::unique_ptr<ComponentCache> cache) const {
        componentCache_ = std::move(cache);
    }

    // An active object of a loaded scene by name, or by a path "Root/Child" from a root. These
    // visit every object of the loaded scenes: look up once and keep the result.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool isDestroyed() const { return destroyed_; }
    // Destroy was asked for this object: it goes at the end of the frame (or has gone).
    // Contacts of the same frame still reach it; this lets them tell.
    bool isBeingDestroyed() const { return pendingDestroy_ || destroyed_; }
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class CloneBuilder;
    friend class ObjectBuilder;
    GameObject(std::string name, Scene* scene);
    Component* AddComponentInstance(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    static inline uint64_t layerWrites_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    size_t storeIndex_ = 0;
    uint32_t componentsVersion_ = 0;
    mutable std::unique_ptr<ComponentCache> componentCache_;
};

// `c` as a T, or nullptr: the test GetComponent makes of each component.
template <class T>
T* ComponentAs(Component* c) {
    return detail::ComponentMatch<T>{}(c);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace bh
