#pragma once
// Turns Bullet's contact manifolds into "began touching in this step" events per pair of
// colliders, remembering which pairs touched in the step before.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace bh::phys {

struct Actor;
struct ColliderEntry;

// A pair that began touching (or, for a trigger, overlapping) in this step. Side a is the
// collider that joined the world first.
struct PairEvent {
    bool trigger = false;
    Ref<Collider> a, b;
    uint32_t joinA = 0, joinB = 0;
    Ref<Rigidbody> bodyA, bodyB;
    // Contacts seen from a in [first, first + count), from b in [first + count, first + 2 count).
    uint32_t first = 0;
    uint32_t count = 0;
    Vector3 relativeVelocity;  // b relative to a at the first point
};

class ContactTracker {
public:
    ContactTracker();
    // Pairs closer than this begin touching; once touching, a pair stays so while Bullet keeps
    // any contact point for it, so resting contacts do not flicker.
    static constexpr float kTouchDistance = 0.005f;

    // Whether Bullet's step left the pair of these two as it was (it did not test it: see
    // PhysicsScene's resting bodies); such a pair's manifold holds what it held last step.
    using Unchanged = bool (*)(const Actor& a, const Actor& b);

    void Collect(btDispatcher& dispatcher,
                 const btAlignedObjectArray<btPersistentManifold*>& predictive,
                 Unchanged unchanged = nullptr);
    void Clear();

    std::span<const PairEvent> events() const { return events_; }
    std::span<const ContactPoint> points() const { return points_; }
    int touchingPairs() const { return static_cast<int>(previous_.size()); }

private:
    // One contact point of a manifold, as far as every step needs it; where it is and its
    // normal are read from Bullet's point only for pairs that begin touching.
    struct RawPoint {
        uint64_t key;
        const btManifoldPoint* source;
        ColliderEntry* e0;
        ColliderEntry* e1;
        float distance;
        bool swapped;  // e0 is on Bullet's body 1, so the normal turns round
        bool trigger;
    };
    // Consecutive points of one pair, as Bullet lists them.
    struct Run {
        uint64_t key;
        uint32_t first, count;
        bool operator==(const Run&) const = default;
    };
    static Vector3 PointOf(const RawPoint& r);
    static Vector3 NormalOf(const RawPoint& r);  // towards e0
    void Sort();
    void Emit(const uint32_t* begin, const uint32_t* end);

    std::vector<RawPoint> raw_;
    std::vector<Run> runs_, lastRuns_, sortedRuns_;
    // The points in pair order, as indices into raw_; it holds while Bullet hands over the
    // same runs as in the step before.
    std::vector<uint32_t> order_;
    std::vector<uint64_t> current_, previous_;
    std::vector<uint8_t> kept_;  // per pair of previous_: carried over by an unchanged manifold
    std::vector<uint64_t> merged_;
    std::vector<PairEvent> events_;
    std::vector<ContactPoint> points_;
    std::vector<const btPersistentManifold*> predictive_;
};

}  // namespace bh::phys
