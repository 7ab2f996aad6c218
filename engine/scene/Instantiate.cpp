#include "engine/scene/Instantiate.h"

#include "engine/platform/Guard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace bh {

class CloneBuilder {
public:
    static GameObject* Copy(const GameObject* o, Scene* scene, CloneMap& map,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
        World& w = World::Get();
        GameObject* c = w.NewObject(o->name, scene);
        c->tag = o->tag;
        c->layer_ = o->layer_;
        ++GameObject::layerWrites_;
        c->activeSelf_ = o->activeSelf_;
        c->activeInHierarchy_ = o->activeSelf_;
        Transform* t = c->transform();
        t->localPosition_ = o->transform()->localPosition_;
        t->localRotation_ = o->transform()->localRotation_;
        t->localScale_ = o->transform()->localScale_;
        t->MarkDirty();
        map.Add(o, c);
        map.Add(o->transform(), t);
        for (const auto& oc : o->components()) {
            if (oc.get() == o->transform() || oc->destroyed_) continue;
            Object* made = oc->GetType().Create();
            if (!made) continue;
            auto* nc = static_cast<Component*>(made);
            nc->enabled_ = oc->enabled_;
            c->AddComponentInstance(std::unique_ptr<Component>(nc));
            map.Add(oc.get(), nc);
            pairs.emplace_back(oc.get(), nc);
        }
        for (Transform* child : o->transform()->children()) {
            if (child->gameObject()->isDestroyed()) continue;
            GameObject* cc = Copy(child->gameObject(), scene, map, pairs);
            cc->transform()->SetParent(t, false);
        }
        return c;
    }
};

GameObject* CloneTree(const GameObject* original, Scene* scene, CloneMap& map) {
    BH_GUARD_OR(original, nullptr, "nothing to clone: the template is missing");
    World& w = World::Get();
    w.SuspendLifecycle();
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* clone = CloneBuilder::Copy(original, scene, map, pairs);
    for (auto& [from, to] : pairs) {
        void* dst = static_cast<Object*>(to);
        const void* src = static_cast<const Object*>(from);
        for (const FieldInfo* f : from->GetType().AllFields()) f->copy(dst, src, map);
    }
    w.ResumeLifecycle();
    return clone;
}

GameObject* CloneInto(const GameObject* original, Transform* parent, CloneMap& map,
                      bool instantiateInWorldSpace) {
    BH_GUARD_OR(original, nullptr, "nothing to instantiate: the template is missing");
    World& w = World::Get();
    Scene* scene = parent ? parent->gameObject()->scene() : &w.activeScene();
    w.SuspendLifecycle();
    GameObject* clone = CloneTree(original, scene, map);
    if (parent) {
        if (instantiateInWorldSpace) {
            clone->transform()->SetPositionAndRotation(original->transform()->position(),
                                                       original->transform()->rotation());
            clone->transform()->SetParent(parent, true);
        } else {
            clone->transform()->SetParent(parent, false);
        }
    }
    w.ResumeLifecycle();
    // Inside a larger build (a scene or template being read) the builder runs the lifecycle
    // for the whole tree at the end.
    if (!w.lifecycleSuspended() && scene) w.RunLifecycle(clone);
    return clone;
}

GameObject* Instantiate(const GameObject* original, Transform* parent,
                        bool instantiateInWorldSpace) {
    CloneMap map;
    return CloneInto(original, parent, map, instantiateInWorldSpace);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    BH_GUARD_OR(original, nullptr, "nothing to instantiate: the template is missing");
    World& w = World::Get();
    w.SuspendLifecycle();
    CloneMap map;
    GameObject* clone = CloneInto(original, parent, map);
    clone->transform()->SetPositionAndRotation(position, rotation);
    w.ResumeLifecycle();
    if (!w.lifecycleSuspended() && clone->scene()) w.RunLifecycle(clone);
    return clone;
}

}  // namespace bh
