#include <gtest/gtest.h>

#include <set>

#include "PlayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/track/FinishBall.h"

namespace play_test {
namespace {

class EffectPoolTest : public PlayTest {};

TEST_F(EffectPoolTest, ClashBurstsBeyondThePoolAreClonedAndAllComeBack) {
    WriteSimpleStage(1, 1, 5);
    Build();
    ASSERT_EQ(pool->BlockClashQueue.size(), 50u);
    std::set<bh::ParticleSystemRenderer*> pooled;
    for (auto& p : pool->BlockClashQueue) pooled.insert(p.get());
    std::set<bh::ParticleSystemRenderer*> taken;
    int fromPool = 0;
    for (int i = 0; i < 60; ++i) {
        bh::ParticleSystemRenderer* p = pool->GetBlckClashParticle();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->gameObject()->activeSelf());  // the caller shows it
        EXPECT_EQ(p->transform()->parent(), pool->transform());
        fromPool += pooled.count(p) ? 1 : 0;
        taken.insert(p);
        p->gameObject()->SetActive(true);
    }
    EXPECT_EQ(fromPool, 50);
    EXPECT_EQ(taken.size(), 60u);
    EXPECT_TRUE(pool->BlockClashQueue.empty());
    Step(60, 0.02f);  // every burst stops and returns itself
    EXPECT_EQ(pool->BlockClashQueue.size(), 60u);
    for (auto& p : pool->BlockClashQueue) EXPECT_FALSE(p->gameObject()->activeSelf());
}

class FinishBallTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        WriteSimpleStage(1, 1, 5);
        Build();
        // A floor that ends at z = 5.
        bh::GameObject* floor = bh::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->transform()->SetLocalScale({10, 1, 10});
        floor->AddComponent<bh::BoxCollider>();
    }
    FinishBall* Launch(bool gem, bool skinned, int skinIndex = 1) {
        bh::GameObject* ball = gem ? pool->GetGemBall() : pool->GetFinishBall();
        auto* fb = ball->GetComponent<FinishBall>();
        if (skinned) {
            for (int i = 0; i < 2; ++i) {
                bh::GameObject* look = bh::GameObject::Create("Skin", ball->transform());
                look->SetActive(false);
                fb->skins.push_back(look);
            }
        }
        fb->rigid->constraints = bh::RigidbodyConstraints::FreezeRotation;
        ball->transform()->SetPosition({0, 0.5f, 0});
        ball->SetActive(true);
        fb->isGem = gem;
        fb->Fire({0, 0, 5}, skinIndex);
        return fb;
    }
};

TEST_F(FinishBallTest, DrivenOnTheGroundThenFreeOffIt) {
    FinishBall* fb = Launch(false, false);
    EXPECT_TRUE(fb->rigid->useGravity);
    Step(20, 0.02f);  // 0.4 s at 5 units/s: still over the floor
    EXPECT_TRUE(fb->isFire);
    EXPECT_NEAR(fb->rigid->velocity().z, 5, 1e-3);
    Step(100, 0.02f);
    EXPECT_FALSE(fb->isFire);
    // A plain ball keeps the locks it was made with.
    EXPECT_EQ(fb->rigid->constraints, bh::RigidbodyConstraints::FreezeRotation);
}

TEST_F(FinishBallTest, GemAndSkinnedBallsTumbleOnceOffTheGround) {
    FinishBall* gem = Launch(true, false);
    FinishBall* skinned = Launch(false, true, 3);
    Step(120, 0.02f);
    EXPECT_FALSE(gem->isFire);
    EXPECT_EQ(gem->rigid->constraints, bh::RigidbodyConstraints::None);
    EXPECT_EQ(skinned->rigid->constraints, bh::RigidbodyConstraints::None);
}

TEST_F(FinishBallTest, FireShowsTheSelectedSkinLookOnly) {
    FinishBall* plain = Launch(false, true, 1);
    EXPECT_FALSE(plain->skins[0]->activeSelf());
    EXPECT_FALSE(plain->skins[1]->activeSelf());
    FinishBall* third = Launch(false, true, 3);
    EXPECT_FALSE(third->skins[0]->activeSelf());
    EXPECT_TRUE(third->skins[1]->activeSelf());
}

TEST_F(FinishBallTest, TakesTheThemeFinishColourWhenFirstShown) {
    FinishBall* fb = Launch(false, false);
    Step(1);
    auto* r = fb->GetComponent<bh::Renderer>();
    EXPECT_EQ(r->material()->color, bh::Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace play_test
