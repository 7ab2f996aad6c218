#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"

namespace bh::test {

// Counts stop notices and, like a pooled effect, may hide its object when told.
class StopListener : public Behaviour {
    BH_TYPE(StopListener, Behaviour)
public:
    void OnParticleSystemStopped() override {
        ++stops;
        if (hideOnStop) gameObject()->SetActive(false);
    }
    int stops = 0;
    bool hideOnStop = false;
};

BH_REFLECT(StopListener) {}

class ParticleTest : public RenderTest {
protected:
    ParticleSystem* MakeBurst(int count, float lifetime) {
        GameObject* go = GameObject::Create("Burst");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->startLifetime = lifetime;
        ps->bursts = {ParticleBurst{}};
        ps->bursts[0].count = count;
        go->AddComponent<ParticleSystemRenderer>();
        listener = go->AddComponent<StopListener>();
        ps->Restart();  // the burst list was set after it went live
        return ps;
    }
    StopListener* listener = nullptr;
};

TEST_F(ParticleTest, BurstThenStopNoticeOnceTheLastParticleDies) {
    ParticleSystem* ps = MakeBurst(12, 1.0f);
    Step(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    Step(5, 0.1f);  // 0.6 s: emission is over, particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(listener->stops, 0);
    Step(5, 0.1f);  // 1.1 s: all dead
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(listener->stops, 1);
    Step(10, 0.1f);
    EXPECT_EQ(listener->stops, 1);
}

// One-shot effects clean up after themselves: the notice first, then the stop action.
TEST_F(ParticleTest, StopActionDisablesOrDestroysAfterTheNotice) {
    struct Case {
        ParticleStopAction action;
        bool alive;
        bool active;
    };
    const Case cases[] = {{ParticleStopAction::None, true, true},
                          {ParticleStopAction::Disable, true, false},
                          {ParticleStopAction::Destroy, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ParticleSystem* ps = MakeBurst(3, 0.2f);
        ps->stopAction = c.action;
        Ref<GameObject> go = ps->gameObject();
        StopListener* told = listener;
        Step(10, 0.1f);
        ASSERT_EQ(static_cast<bool>(go), c.alive);
        if (c.alive) {
            EXPECT_EQ(told->stops, 1);
            EXPECT_EQ(go->activeSelf(), c.active);
        }
    }
}

TEST_F(ParticleTest, PooledEffectHidesItselfOnStopAndReplaysWhenShown) {
    ParticleSystem* ps = MakeBurst(5, 0.2f);
    listener->hideOnStop = true;
    Step(10, 0.1f);
    EXPECT_EQ(listener->stops, 1);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    // Taken from the pool again: it plays from the start on its own.
    ps->gameObject()->SetActive(true);
    Step(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(10, 0.1f);
    EXPECT_EQ(listener->stops, 2);
}

TEST_F(ParticleTest, HidingOrStoppingByHand) {
    ParticleSystem* ps = MakeBurst(5, 10.0f);
    Step(1, 0.1f);
    ps->gameObject()->SetActive(false);  // hidden mid-flight: no notice, nothing left
    Step(3, 0.1f);
    EXPECT_EQ(listener->stops, 0);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->gameObject()->SetActive(true);
    ps->looping = true;
    ps->rateOverTime = 20;
    Step(30, 0.1f);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop(true);
    Step(1, 0.1f);
    EXPECT_EQ(listener->stops, 1);
}

TEST_F(ParticleTest, ScaledTimeDrivesTheSimulation) {
    ParticleSystem* ps = MakeBurst(3, 1.0f);
    ps->gravityModifier = 1.0f;
    ps->startSpeed = 0.0f;
    Time::SetTimeScale(0);
    Step(10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);  // frozen before the first step
    Time::SetTimeScale(1);
    Step(1, 0.1f);
    ASSERT_EQ(ps->particleCount(), 3);
    const float y0 = ps->particles()[0].position.y;
    Step(2, 0.1f);
    EXPECT_LT(ps->particles()[0].position.y, y0 - 0.1f);  // gravity pulls it down
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, SteadyRateAndLoopingBursts) {
    GameObject* go = GameObject::Create("Fountain");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 50;
    ps->startLifetime = 100.0f;
    ps->duration = 1.0f;
    ps->bursts = {ParticleBurst{}};
    ps->bursts[0].time = 0.25f;
    ps->bursts[0].count = 7;
    ps->Restart();
    Step(20, 0.1f);  // two cycles: 100 from the rate, two bursts
    EXPECT_NEAR(ps->particleCount(), 100 + 14, 1);
    ps->maxParticles = 10;
    ps->Clear();
    Step(20, 0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ParticlesDrawAsOneInstancedBatchWithTheirTrails) {
    MakeCamera({0, 0, -20});
    ParticleSystem* a = MakeBurst(20, 5.0f);
    ParticleSystem* b = MakeBurst(20, 5.0f);
    b->trailsEnabled = true;
    b->trailLength = 0.2f;
    Step(1, 0.1f);
    Step(1, 0.1f);  // old enough for half the tail
    // One batch for both systems (same default material); b adds tail quads.
    EXPECT_EQ(stats().batches, 1);
    EXPECT_EQ(stats().instances, 40 + 20 * 2);
    // Bounds hold every particle.
    for (const Particle& p : a->particles()) {
        EXPECT_TRUE(a->bounds().Contains(a->WorldPosition(p)));
    }
}

}  // namespace bh::test
