// The engine's physics against Bullet used directly, on the same busy stage (see
// support/BusyStage.h) with 100 and 800 kinematic cubes in the group: the same bodies and
// shapes, masses, friction, detection and drag, the same world settings and one
// stepSimulation(dt, 0) per step. The raw side does only what any game on Bullet must: it
// places the group's cubes, applies drag and steps. The engine's step adds reading the
// transforms in, writing the poses back, collecting contacts and calling the behaviours; the
// ratio is the price of all that. Steps of the two alternate, so both see the same machine.
//
// "The same" covers what Bullet is told, not only the layout: the raw world gets the engine's
// exact sphere-box contact (Bullet's default for that pair is its general convex test, which
// makes other contacts), its objects in the order the engine adds them (bodies, then the
// static colliders that joined before them), and static objects asleep as the engine keeps
// them, so that both steps solve the same contacts. Both sides count touching pairs by the
// engine's rule (closer than its touch distance to begin, any point to stay, speculative
// manifolds left out), and the counts must agree for the ratio to mean anything.
// One case: bench_physics_wrapper --benchmark_filter='WrapperVsRaw/cubes:800'
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/SphereBoxAlgorithm.h"
#include "support/BusyStage.h"

namespace {

using namespace benchsupport::busy;

constexpr int kWarmSteps = 300;
constexpr float kFriction = 0.6f;           // the engine's, for every collider
constexpr float kCrateAngularDrag = 0.05f;  // a Rigidbody's default

// Bullet's world with its speculative manifolds in reach, to leave them out of the count.
class RawWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const btAlignedObjectArray<btPersistentManifold*>& predictive() const {
        return m_predictiveManifolds;
    }
};

class RawBusyStage {
public:
    explicit RawBusyStage(int groupCubes)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        boxSphere_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                &sphereBox_);
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                                &boxSphere_);
        world_.setGravity({0, -9.81f, 0});
        world_.setForceUpdateAllAabbs(false);
        broadphase_.setVelocityPrediction(1.0f);

        for (int i = 0; i < groupCubes; ++i) {
            const int x = i % kGroupColumns, z = i / kGroupColumns;
            // Where the engine's group puts it: offset from the parent at (GroupX(0), 0.5, 0).
            const btVector3 offset(-61.0f + x * kGroupPitch - GroupX(0), 0, z * kGroupPitch);
            btRigidBody* rb = AddBody(cube_, 0.0f, offset + btVector3(GroupX(0), 0.5f, 0));
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->forceActivationState(DISABLE_DEACTIVATION);
            members_.push_back({rb, offset});
        }
        for (int x = 0; x < kCrateSide; ++x)
            for (int z = 0; z < kCrateSide; ++z)
                crates_.push_back(AddBody(cube_, 1.0f, {x * 1.5f, 0.5f, z * 1.5f}));
        for (int x = 0; x < kBallColumns; ++x) {
            for (int z = 0; z < kBallRows; ++z) {
                btRigidBody* rb = AddBody(ball_, 1.0f, {30.0f + x * 1.5f, 0.5f, z * 1.5f});
                // The engine sweeps a body that moves more than half its smallest half-size.
                rb->setCcdMotionThreshold(0.25f);
                rb->setCcdSweptSphereRadius(0.45f);
                rb->setLinearVelocity({0, 0, kSpeed});
                rb->setAngularVelocity({kSpeed / 0.5f, 0, 0});
            }
        }
        // The engine takes in a body when it is made, a static collider at its first step.
        AddStatic(ground_, {0, -0.5f, 2000}, false);
        for (int i = 0; i < kSensors; ++i) AddStatic(sensor_, {37, 0.5f, 10.0f * i}, true);
    }

    ~RawBusyStage() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    void Step() {
        ++step_;
        const btVector3 parent(GroupX(step_), 0.5f, GroupZ(step_));
        btTransform pose = btTransform::getIdentity();
        for (const Member& m : members_) {
            pose.setOrigin(parent + m.offset);
            m.body->setWorldTransform(pose);
        }
        const float keep = 1.0f / (1.0f + kDt * kCrateAngularDrag);
        for (btRigidBody* rb : crates_) rb->setAngularVelocity(rb->getAngularVelocity() * keep);
        world_.stepSimulation(kDt, 0);
    }

    // Pairs touching after the last step, by the engine's rule: a pair begins touching when
    // its closest point is within the touch distance (a trigger's: overlapping), and stays
    // touching while Bullet keeps any point for it. Kept up after every step, as the engine
    // keeps its own.
    int TouchingPairs() const { return static_cast<int>(touching_.size()); }

    void CountTouching() {
        const auto& predictive = world_.predictive();
        now_.clear();
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0 ||
                predictive.findLinearSearch(const_cast<btPersistentManifold*>(m)) <
                    predictive.size()) {
                continue;
            }
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
            float closest = m->getContactPoint(0).getDistance();
            for (int j = 1; j < m->getNumContacts(); ++j)
                closest = std::min(closest, m->getContactPoint(j).getDistance());
            const Pair key = a < b ? Pair{a, b} : Pair{b, a};
            const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
            const float enter = trigger ? 0.0f : bh::phys::ContactTracker::kTouchDistance;
            if (was || closest <= enter) now_.push_back(key);
        }
        std::sort(now_.begin(), now_.end());
        now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
        touching_.swap(now_);
    }

private:
    struct Member {
        btRigidBody* body;
        btVector3 offset;
    };

    void AddStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setFriction(kFriction);
        if (trigger)
            o->setCollisionFlags(o->getCollisionFlags() |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addCollisionObject(o.get());
        // Asleep, so Bullet bounds it again only if it is moved, as the engine's statics.
        o->forceActivationState(ISLAND_SLEEPING);
        objects_.push_back(std::move(o));
    }

    btRigidBody* AddBody(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto rb = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = rb.get();
        world_.addRigidBody(raw);
        raw->forceActivationState(DISABLE_DEACTIVATION);  // the engine's bodies never sleep
        objects_.push_back(std::move(rb));
        return raw;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    bh::phys::SphereBoxAlgorithm::CreateFunc sphereBox_, boxSphere_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    RawWorld world_;
    // Box shapes keep Bullet's default margin of 0.04, as the engine's do at these sizes.
    btBoxShape ground_{{200, 0.5f, 2500}};
    btBoxShape sensor_{{10, 0.5f, 0.25f}};
    btBoxShape cube_{{0.5f, 0.5f, 0.5f}};
    btSphereShape ball_{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<Member> members_;
    std::vector<btRigidBody*> crates_;
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> touching_, now_;
    int step_ = 0;
};

template <class F>
double TimedNs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

void BM_WrapperVsRaw(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    benchsupport::BusyStage engine(cubes);
    RawBusyStage raw(cubes);
    for (int i = 0; i < kWarmSteps; ++i) {
        engine.Step();
        raw.Step();
        raw.CountTouching();
    }
    std::vector<double> engineNs, rawNs;
    engineNs.reserve(1 << 16);
    rawNs.reserve(1 << 16);
    for (auto _ : state) {
        const double e = TimedNs([&] { engine.Step(); });
        const double r = TimedNs([&] { raw.Step(); });
        raw.CountTouching();  // bookkeeping of the benchmark's own, not timed
        if (engineNs.size() < engineNs.capacity()) {
            engineNs.push_back(e);
            rawNs.push_back(r);
        }
        state.SetIterationTime((e + r) * 1e-9);
    }
    const double em = Median(engineNs), rm = Median(rawNs);
    state.counters["engine_median_us"] = em / 1e3;
    state.counters["raw_median_us"] = rm / 1e3;
    state.counters["ratio_median"] = rm > 0 ? em / rm : 0;
    state.counters["engine_mean_us"] = Mean(engineNs) / 1e3;
    state.counters["raw_mean_us"] = Mean(rawNs) / 1e3;
    state.counters["ratio_mean"] = Mean(rawNs) > 0 ? Mean(engineNs) / Mean(rawNs) : 0;
    // The two scenes must be the same scene, or the ratio means nothing.
    state.counters["engine_touching_pairs"] = engine.physics().counts().contactPairs;
    state.counters["raw_touching_pairs"] = raw.TouchingPairs();
}
BENCHMARK(BM_WrapperVsRaw)
    ->ArgName("cubes")
    ->Arg(100)
    ->Arg(800)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
