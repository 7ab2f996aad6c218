#include "engine/scene/World.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Guard.h"
#include "engine/platform/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CoroutineFrames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/Time.h"

namespace bh {

World::World() : context_(&EngineContext::Current()) {
    BH_ASSERT(!context_->world(), "one world at a time");
    context_->SetWorld(this);
    TimeState::Get() = TimeState{};
    Application::Reset();
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    loading_ = std::make_unique<SceneLoading>(*this);
    // Room for a busy frame's destroys up front, so the first bomb hits do not allocate.
    destroyQueue_.reserve(256);
    destroyBatch_.reserve(256);
    DestroyTree(0);
    CoroutineFrames::Prewarm(4);
}

World::~World() {
    // Scene objects first, with their OnDisable/OnDestroy, so components can leave their
    // systems; then templates, which never had a lifecycle; then the systems themselves.
    DestroyAllIn(*activeScene_);
    DestroyAllIn(*survivors_);
    ProcessDestroyQueue();
    while (!objects_.empty()) objects_.pop_back();
    behaviours_.clear();
    loading_.reset();
    while (!systems_.empty()) {
        known_ = {};
        systems_.pop_back();
    }
    known_ = {};
    context_->SetWorld(nullptr);
}

World& World::Get(const char* callerFile, int callerLine) {
    World* world = Current();
    if (!world) [[unlikely]] {
        // There is no world to hand back, so this is the one guard that cannot return: name
        // the caller rather than crash on a null reference somewhere below it.
        detail::GuardFailed("World::Current() != nullptr", "World::Get() with no world", callerFile,
                            callerLine);
        std::abort();
    }
    return *world;
}

void World::InsertSystem(std::unique_ptr<EngineSystem> system) {
    auto it = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                               [](int order, const auto& s) { return order < s->Order(); });
    systems_.insert(it, std::move(system));
    known_ = {};
}

GameObject* World::NewObject(std::string name, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    if (scene) scene->AddRoot(raw);
    return raw;
}

void World::OnComponentAdded(Component* c) {
    if (auto* b = ComponentAs<Behaviour>(c)) {
        b->worldIndex_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    if (suspend_ > 0 || !c->gameObject()->activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->live_ && !c->destroyed_ && c->gameObject()->activeInHierarchy()) {
        c->live_ = true;
        c->OnEnable();
    }
}

void World::RunLifecycle(GameObject* root) {
    if (!root->activeInHierarchy() || root->isDestroyed()) return;
    // Index loop: an Awake may add components to its own object.
    for (size_t i = 0; i < root->components().size(); ++i) {
        Component* c = root->components()[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->live_ && !c->destroyed_ && root->activeInHierarchy()) {
            c->live_ = true;
            c->OnEnable();
        }
    }
    // Copy: an Awake may re-parent or create children.
    const std::vector<Transform*> children = root->transform()->children();
    for (Transform* child : children) RunLifecycle(child->gameObject());
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
    if (suspend_ > 0) return;
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->live_ && go->activeInHierarchy()) {
                c->live_ = true;
                c->OnEnable();
            }
        } else {
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            // Sequences die with their object's activity, not with the behaviour's flag.
            if (auto* b = ComponentAs<Behaviour>(c)) b->StopAllCoroutines();
        }
    }
}

void World::EnableChanged(Component* c) {
    if (suspend_ > 0 || c->destroyed_) return;
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy() || !c->awoken_) return;
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
    } else if (!c->enabled_ && c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

void World::ReserveDestroys(size_t count) {
    destroyQueue_.reserve(count);
    delayed_.reserve(count);
}

void World::ReportContentError(const std::string& what) {
    Log::Error(what);
    if (contentErrors_++ == 0) firstContentError_ = what;
    lastContentError_ = what;
}

void World::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->pendingDestroy_ || go->destroyed_) return;
        go->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed_ || dynamic_cast<Transform*>(c)) return;
    }
    destroyQueue_.push_back(Ref<Object>(object));
}

namespace {

void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectTree(c->gameObject(), out);
}

}  // namespace

std::vector<GameObject*>& World::DestroyTree(size_t depth) {
    while (destroyTrees_.size() <= depth) {
        destroyTrees_.push_back(std::make_unique<std::vector<GameObject*>>());
        destroyTrees_.back()->reserve(64);
    }
    return *destroyTrees_[depth];
}

void World::DestroyNow(GameObject* go) {
    if (go->destroyed_) return;
    std::vector<GameObject*>& tree = DestroyTree(destroyDepth_++);
    tree.clear();
    CollectTree(go, tree);
    for (GameObject* node : tree) node->destroyed_ = true;
    for (GameObject* node : tree) {
        for (size_t i = 0; i < node->components_.size(); ++i) {
            Component* c = node->components_[i].get();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (auto* b = ComponentAs<Behaviour>(c)) b->StopAllCoroutines();
        }
    }
    for (GameObject* node : tree) {
        for (size_t i = 0; i < node->components_.size(); ++i) {
            Component* c = node->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    Transform* t = go->transform();
    if (Transform* p = t->parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
    } else if (Scene* s = go->scene()) {
        s->RemoveRoot(go);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* node = *it;
        for (const auto& c : node->components_) {
            if (auto* b = ComponentAs<Behaviour>(c.get())) {
                if (b->worldIndex_ < behaviours_.size()) {
                    behaviours_[b->worldIndex_] = nullptr;
                    ++nullBehaviours_;
                }
            }
        }
        node->transform_->children_.clear();
        const size_t index = node->storeIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[index]);
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->storeIndex_ = index;
        }
        objects_.pop_back();
    }
    --destroyDepth_;
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (auto* b = ComponentAs<Behaviour>(c)) b->StopAllCoroutines();
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    GameObject* go = c->gameObject();
    if (auto* b = ComponentAs<Behaviour>(c); b && b->worldIndex_ < behaviours_.size()) {
        behaviours_[b->worldIndex_] = nullptr;
        ++nullBehaviours_;
    }
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    ++go->componentsVersion_;
}

void World::ProcessDestroyQueue() {
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].object) {
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else if (delayed_[i].at <= now) {
            Object* o = delayed_[i].object;
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            QueueDestroy(o, 0);
        } else {
            ++i;
        }
    }
    // An OnDestroy may destroy more; keep going until the queue is empty. A component whose
    // object went earlier in the batch has lost its slot, so its Ref reads null.
    while (!destroyQueue_.empty()) {
        destroyBatch_.clear();
        destroyBatch_.swap(destroyQueue_);
        for (const Ref<Object>& ref : destroyBatch_) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else {
                DestroyComponentNow(static_cast<Component*>(o));
            }
        }
    }
    if (nullBehaviours_ > 64 && nullBehaviours_ * 4 > behaviours_.size()) {
        size_t keep = 0;
        for (Behaviour* b : behaviours_) {
            if (!b) continue;
            b->worldIndex_ = keep;
            behaviours_[keep++] = b;
        }
        behaviours_.resize(keep);
        nullBehaviours_ = 0;
    }
}

void World::DestroyAllIn(Scene& scene) {
    while (!scene.rootObjects().empty()) DestroyNow(scene.rootObjects().back());
}

void World::RunFixedUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live_) b->FixedUpdate();
    }
}

void World::RunStarts() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->live_) {
            b->started_ = true;
            b->Start();
        }
    }
}

void World::RunUpdates() {
    // Behaviours created during this pass wait for the next frame (Start first).
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live_) b->Update();
    }
}

void World::RunSequences() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->coroutines_.empty()) b->ResumeCoroutines();
    }
}

void World::Frame(float unscaledDelta) {
    TimeState& ts = TimeState::Get();
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ts.frameCount += 1;
    ts.unscaledDeltaTime = unscaledDelta;
    ts.unscaledTime += unscaledDelta;
    ts.deltaTime = std::min(unscaledDelta, Time::kMaximumDeltaTime) * ts.timeScale;
    ts.time += ts.deltaTime;

    for (auto& s : systems_) s->BeginFrame();

    ts.fixedAccumulator += ts.deltaTime;
    constexpr double kStep = Time::kFixedDeltaTime;
    while (ts.fixedAccumulator + 1e-9 >= kStep) {
        ts.fixedAccumulator -= kStep;
        ts.fixedTime += kStep;
        ts.inFixedStep = true;
        RunFixedUpdates();
        for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
        ts.inFixedStep = false;
    }

    RunStarts();
    RunUpdates();
    for (auto& s : systems_) s->AfterUpdate();
    RunSequences();

    ProcessDestroyQueue();
    if (loading_->SwitchIfDue()) {
        for (auto& s : systems_) s->OnSceneChanged();
    }

    for (auto& s : systems_) s->Render();
}

void World::ApplicationQuit() {
    if (quitDispatched_) return;
    quitDispatched_ = true;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_) b->OnApplicationQuit();
    }
}

void Object::Destroy(Object* object, float delay) {
    if (World* w = World::Current()) w->QueueDestroy(object, delay);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate()) return;
    Transform* root = object->transform()->root();
    GameObject* go = root->gameObject();
    World& w = World::Get();
    if (go->scene() == &w.survivorScene()) return;
    go->scene()->RemoveRoot(go);
    Transform::SetSceneRecursive(go, &w.survivorScene());
    w.survivorScene().AddRoot(go);
}

}  // namespace bh
