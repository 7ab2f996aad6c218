#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

namespace bh {

class Collider;
struct Collision;

// A component with per-frame calls and timed sequences. Game classes derive from it.
class Behaviour : public Component {
    BH_TYPE(Behaviour, Component)
public:
    ~Behaviour() override;

    // Before the first Update, once the object is active and the behaviour enabled.
    virtual void Start() {}
    virtual void Update() {}
    // Every fixed step (0.02 s of scaled time), before the physics step.
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A particle system on this object has stopped and its last particle died.
    virtual void OnParticleSystemStopped() {}
    virtual void OnApplicationQuit() {}

    // Runs the sequence at once up to its first wait. Refused (and logged) while the object
    // is inactive, as a sequence could never resume there.
    CoroutineHandle StartCoroutine(Coroutine sequence);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(CoroutineHandle handle) const;
    int runningCoroutineCount() const;

    bool started() const { return started_; }

protected:
    // Room for n sequences running at once, for a behaviour that starts them in play.
    void ReserveCoroutines(size_t n) { coroutines_.reserve(n); }

private:
    friend class World;
    struct Running {
        uint64_t id;
        Coroutine::Handle root;
        bool stopped = false;
    };
    // Resumes every sequence whose wait is over; the world calls it once a frame.
    void ResumeCoroutines();
    void Sweep();

    std::vector<Running> coroutines_;
    int resumeDepth_ = 0;
    bool started_ = false;
    size_t worldIndex_ = static_cast<size_t>(-1);
};

}  // namespace bh
