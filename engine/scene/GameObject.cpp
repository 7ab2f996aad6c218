#include "engine/scene/GameObject.h"

#include "engine/platform/Guard.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace bh {

BH_REFLECT(GameObject) {}

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Last added first: a component may still look at the ones it was added after.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    Scene* scene = parent ? parent->gameObject()->scene_ : &w.activeScene();
    GameObject* go = w.NewObject(std::move(name), scene);
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return World::Get().NewObject(std::move(name), nullptr);
}

void GameObject::SetLayer(int layer) {
    BH_GUARD(layer >= 0 && layer <= 31, "layer ", layer, " of '", name, "' is outside 0..31; kept ",
             layer_);
    layer_ = layer;
    ++layerWrites_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive =
        !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy_;
    RefreshActiveInHierarchy(parentActive);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Deactivation tells the children before the parent flag flips for good, so a
    // component's OnDisable sees its own object already inactive, as it will stay.
    activeInHierarchy_ = now;
    if (!isTemplate() && World::Current()) World::Get().ActivationChanged(this, now);
    for (Transform* child : transform_->children()) {
        child->gameObject()->RefreshActiveInHierarchy(now);
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (!isTemplate()) World::Get().OnComponentAdded(c);
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    BH_GUARD_OR(type.IsA(Component::StaticType()) && !type.IsA(Transform::StaticType()), nullptr,
                "'", type.name(), "' cannot be added to '", name,
                "': not a component, or the transform every object has");
    Object* made = type.Create();
    BH_GUARD_OR(made, nullptr, "'", type.name(), "' is abstract; not added to '", name, "'");
    return AddComponentInstance(std::unique_ptr<Component>(static_cast<Component*>(made)));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->GetType().IsA(type)) return c.get();
    }
    return nullptr;
}

namespace {

template <class Visit>
bool VisitActive(GameObject* go, Visit&& visit) {
    if (!go->activeInHierarchy()) return false;
    if (visit(go)) return true;
    for (Transform* child : go->transform()->children()) {
        if (VisitActive(child->gameObject(), visit)) return true;
    }
    return false;
}

template <class Visit>
void VisitLoadedScenes(Visit&& visit) {
    World& w = World::Get();
    for (Scene* scene : {&w.activeScene(), &w.survivorScene()}) {
        for (GameObject* root : scene->rootObjects()) {
            if (VisitActive(root, visit)) return;
        }
    }
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = nameOrPath.substr(slash + 1);
        World& w = World::Get();
        for (Scene* scene : {&w.activeScene(), &w.survivorScene()}) {
            for (GameObject* root : scene->rootObjects()) {
                if (root->name != rootName || !root->activeInHierarchy()) continue;
                Transform* t = root->transform()->Find(rest);
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
        return nullptr;
    }
    VisitLoadedScenes([&](GameObject* go) {
        if (go->name == nameOrPath && !go->destroyed_) found = go;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoadedScenes([&](GameObject* go) {
        if (go->tag == tag && !go->destroyed_) found = go;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitLoadedScenes([&](GameObject* go) {
        if (go->tag == tag && !go->destroyed_) out.push_back(go);
        return false;
    });
    return out;
}

}  // namespace bh
