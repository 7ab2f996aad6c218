#pragma once
// The running game: every object, the frame loop and the engine systems. One world exists at
// a time in an engine context (engine/core/EngineContext.h), which it points to and which
// points back while the world lives; tests make their own.
#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"

namespace bh {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneLoading;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this thread's game. Without one it logs the caller's file and line and
    // aborts (there is nothing to return); use Current() where no world is a normal case.
    // (The defaults take the caller's place; std::source_location is missing from the clang
    // of the fuzz build.)
    static World& Get(const char* callerFile = __builtin_FILE(), int callerLine = __builtin_LINE());
    static World* Current() { return EngineContext::Current().world(); }
    // The context this world was made in.
    EngineContext& context() const { return *context_; }

    // One whole frame: input, fixed steps, Start, Update, sequences, destruction and scene
    // switch, render. `unscaledDelta` is the real time since the last frame.
    void Frame(float unscaledDelta);
    // OnApplicationQuit on every live behaviour, once.
    void ApplicationQuit();

    // The first look-up of a type scans with a dynamic_cast per system; later ones find it in
    // a few remembered answers (components that join and leave in bursts ask every time).
    template <class T>
    T* GetSystem() const {
        const void* key = &SystemKey<T>::key;
        for (const KnownSystem& k : known_) {
            if (k.key == key) return static_cast<T*>(k.system);
        }
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                known_[nextKnown_] = {key, t};
                nextKnown_ = (nextKnown_ + 1) % known_.size();
                return t;
            }
        }
        return nullptr;
    }
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = system.get();
        InsertSystem(std::move(system));
        return raw;
    }
    template <class T>
    T* GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return s;
        return AddSystem<T>();
    }

    Scene& activeScene() { return *activeScene_; }
    Scene& survivorScene() { return *survivors_; }
    SceneLoading& sceneLoading() { return *loading_; }

    // While suspended (building a tree from JSON or a clone), new components get no
    // lifecycle calls; RunLifecycle gives them their Awake and OnEnable afterwards.
    void SuspendLifecycle() { ++suspend_; }
    void ResumeLifecycle() { --suspend_; }
    bool lifecycleSuspended() const { return suspend_ > 0; }
    void RunLifecycle(GameObject* root);

    // Content that could not be used (a scene or template that did not load, a stage record
    // the stage cannot be built from). Logged as an error when reported; a run without a
    // player to watch it (headless, the bot) stops on it instead of playing on in an empty
    // or broken scene.
    // Room for `count` destroys queued at once (Object::Destroy, with or without a delay), so
    // a burst of them in play does not grow the queues. Made by whoever knows the burst.
    void ReserveDestroys(size_t count);

    void ReportContentError(const std::string& what);
    int contentErrorCount() const { return contentErrors_; }
    const std::string& firstContentError() const { return firstContentError_; }
    const std::string& lastContentError() const { return lastContentError_; }

    // Every live behaviour, for the systems that call them (contacts, particles).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class SceneLoading;
    friend class CloneBuilder;
    friend class ObjectBuilder;

    GameObject* NewObject(std::string name, Scene* scene);
    void OnComponentAdded(Component* c);
    void ActivationChanged(GameObject* go, bool nowActive);
    void EnableChanged(Component* c);
    void QueueDestroy(Object* object, float delay);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    // The scratch list of DestroyNow at this nesting level, made on first need.
    std::vector<GameObject*>& DestroyTree(size_t depth);
    void ProcessDestroyQueue();
    void DestroyAllIn(Scene& scene);
    void InsertSystem(std::unique_ptr<EngineSystem> system);
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunSequences();

    EngineContext* context_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    size_t nullBehaviours_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_;  // swapped with the queue, both keep their room
    // Scratch lists for DestroyNow, one per nesting level (an OnDestroy may destroy at once),
    // so destroying in play does not allocate.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> destroyTrees_;
    size_t destroyDepth_ = 0;
    struct Delayed {
        Ref<Object> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // GetSystem's remembered answers; forgotten whenever a system comes or goes.
    template <class T>
    struct SystemKey {
        static constexpr char key = 0;
    };
    struct KnownSystem {
        const void* key = nullptr;
        void* system = nullptr;
    };
    mutable std::array<KnownSystem, 8> known_{};
    mutable size_t nextKnown_ = 0;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<SceneLoading> loading_;
    int suspend_ = 0;
    bool quitDispatched_ = false;
    int contentErrors_ = 0;
    std::string firstContentError_;
    std::string lastContentError_;
};

}  // namespace bh
