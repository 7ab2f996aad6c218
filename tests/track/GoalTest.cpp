// The goal gate fires once; the hole counter counts each ball once, with the plus-one rule.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/Ball.h"
#include "game/track/FinishBall.h"
#include "game/track/Goal.h"
#include "game/track/GoalChecker.h"
#include "game/track/ResultPanelController.h"

namespace track_test {
namespace {

struct PlusOneCase {
    int from, to;
    bool shows;
};

TEST(GoalCheckerRule, PlusOneForTheFirstFourAndEveryTenth) {
    const PlusOneCase cases[] = {{1, 4, true},   {5, 9, false},   {10, 10, true}, {11, 19, false},
                                 {20, 20, true}, {21, 29, false}, {30, 30, true}, {31, 31, false}};
    for (const PlusOneCase& c : cases) {
        for (int n = c.from; n <= c.to; ++n) EXPECT_EQ(GoalChecker::ShowsPlusOne(n), c.shows) << n;
    }
}

class GoalTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        gm = Manager();
        gate = bh::GameObject::Create("Goal");
        gate->transform()->SetPosition({0, 0.5f, 10});
        auto* box = gate->AddComponent<bh::BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 2, 1};
        goal = gate->AddComponent<Goal>();
    }
    // A kinematic body of the given tag swept through the gate.
    bh::GameObject* Mover(const char* tag, float x, float z) {
        bh::GameObject* go = Cube(tag, {x, 0.5f, z});
        go->tag = tag;
        Body(go, true);
        return go;
    }
    GameManager* gm = nullptr;
    bh::GameObject* gate = nullptr;
    Goal* goal = nullptr;
};

TEST_F(GoalTest, GateIsClosedUntilInit) {
    EXPECT_FALSE(goal->colliders->enabled());
    Mover("Player", 0, 10);
    Steps(2);
    EXPECT_EQ(gm->_state, GameState::Ready);
    goal->Init();
    EXPECT_TRUE(goal->colliders->enabled());
}

TEST_F(GoalTest, FirstCubeFiresTheGoalEventOnceThenTheGateCloses) {
    goal->Init();
    gm->_state = GameState::Playing;
    bh::GameObject* root = bh::GameObject::Create("Group");
    gm->playerObject = root;
    for (int i = 0; i < 3; ++i) {
        bh::GameObject* c =
            Cube("Cube", {float(i) - 1, 0.5f, 8.5f - i}, {1, 1, 1}, root->transform());
        c->tag = "Player";
        gm->AddBlockObject(c, Body(c, true));
    }
    for (int i = 0; i < 20 && goal->colliders->enabled(); ++i) {
        root->transform()->SetPosition(root->transform()->position() + bh::Vector3{0, 0, 0.25f});
        Steps(1);
    }
    ASSERT_FALSE(goal->colliders->enabled());
    // The goal event has hidden the group's cubes (they turned into balls); with no pools in
    // this scene it counted the three balls it could not take.
    for (bh::GameObject* c : gm->m_AddBlockList) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(gm->missingFinishBalls(), 3);
    // A finish ball (tagged "Player" too) rolling through afterwards starts nothing.
    bh::GameObject* ball = Mover("Player", 0, 8);
    for (int i = 0; i < 12; ++i) {
        ball->transform()->SetPosition(ball->transform()->position() + bh::Vector3{0, 0, 0.5f});
        Steps(1);
    }
    EXPECT_EQ(gm->missingFinishBalls(), 3);
}

TEST_F(GoalTest, BallTaggedObjectIsRecolouredOnceAndUntagged) {
    goal->Init();
    bh::GameObject* ball = Mover("Ball", 0, 8);
    auto* b = ball->AddComponent<Ball>();
    bh::GameObject* plain = Mover("Ball", 3, 8);  // no Ball behaviour
    Step(1);
    b->m_renderer->material()->color = bh::Color{0, 0, 1, 1};
    for (int i = 0; i < 10; ++i) {
        ball->transform()->SetPosition(ball->transform()->position() + bh::Vector3{0, 0, 0.5f});
        plain->transform()->SetPosition(plain->transform()->position() + bh::Vector3{0, 0, 0.5f});
        Steps(1);
    }
    EXPECT_EQ(b->m_renderer->material()->color, (bh::Color{1, 1, 1, 1}));
    EXPECT_EQ(ball->tag, "Untagged");
    EXPECT_EQ(plain->tag, "Ball");
    EXPECT_TRUE(goal->colliders->enabled()) << "only a cube of the group closes the gate";
}

class HoleCounterTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        gm = Manager();
        plusOne = bh::GameObject::CreateTemplate("PlusOne");
        plusOne->tag = "PlusOneFx";
        gemPlusOne = bh::GameObject::CreateTemplate("GemPlusOne");
        gemPlusOne->tag = "GemPlusOneFx";
        gm->Fx_PlusOneObject = plusOne;
        gm->Fx_GemPlusOneObject = gemPlusOne;
        gm->goalCount = 100;
        hole = bh::GameObject::Create("Hole");
        fx = bh::GameObject::Create("HoleFx", hole->transform());
        fx->SetActive(false);
        holeCtl = hole->AddComponent<ResultPanelController>();
        holeCtl->fx_HoleInObject = fx;
        holeCtl->IsAutoReSize = false;
        bh::GameObject* counterObj = bh::GameObject::Create("Counter", hole->transform());
        counterObj->transform()->SetPosition({0, -2, 0});
        auto* box = counterObj->AddComponent<bh::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 1, 4};
        counter = counterObj->AddComponent<GoalChecker>();
        Step(1);
    }
    // A finish ball dropped straight into the counter.
    bh::GameObject* Drop(bool gem, const char* tag = "Player") {
        bh::GameObject* go = Cube("FinishBall", {0, -2, 0}, {0.5f, 0.5f, 0.5f});
        go->tag = tag;
        Body(go, true);
        go->AddComponent<FinishBall>()->isGem = gem;
        return go;
    }
    static size_t Count(const char* tag) {
        return bh::GameObject::FindGameObjectsWithTag(tag).size();
    }

    GameManager* gm = nullptr;
    bh::GameObject* plusOne = nullptr;
    bh::GameObject* gemPlusOne = nullptr;
    bh::GameObject* hole = nullptr;
    bh::GameObject* fx = nullptr;
    ResultPanelController* holeCtl = nullptr;
    GoalChecker* counter = nullptr;
};

TEST_F(HoleCounterTest, HoleWiresItsCounter) {
    EXPECT_EQ(counter->resultcontroller.get(), holeCtl);
}

TEST_F(HoleCounterTest, EachArrivalCountsOncePlaysTheEffectAndIsDiscarded) {
    bh::GameObject* ball = Drop(false);
    bh::Ref<bh::GameObject> ref = ball;
    Steps(1);
    EXPECT_EQ(gm->GoalInBlockCount(), 1);
    EXPECT_EQ(ball->tag, "Untagged");
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(Count("PlusOneFx"), 1u);
    // Bounces out and back in: no second count.
    ball->transform()->SetPosition({0, 5, 0});
    Steps(1);
    ball->transform()->SetPosition({0, -2, 0});
    Steps(1);
    EXPECT_EQ(gm->GoalInBlockCount(), 1);
    Step(60, 1.0f / 60);
    EXPECT_EQ(ref.get(), nullptr) << "gone a second after it dropped in";
}

TEST_F(HoleCounterTest, PlusOneEffectsFollowTheCount) {
    for (int n = 1; n <= 20; ++n) {
        Drop(false);
        Steps(1);
        ASSERT_EQ(gm->GoalInBlockCount(), n);
    }
    // Arrivals 1-4, 10 and 20.
    EXPECT_EQ(Count("PlusOneFx"), 6u);
    EXPECT_EQ(Count("GemPlusOneFx"), 0u);
}

TEST_F(HoleCounterTest, GemBallAlwaysShowsTheGemEffectAndAddsAGem) {
    gm->SetGoalInBlockCount(6);  // inside the quiet stretch for plain balls
    Drop(true);
    Steps(1);
    EXPECT_EQ(gm->GemCount(), 1);
    EXPECT_EQ(Count("GemPlusOneFx"), 1u);
    EXPECT_EQ(Count("PlusOneFx"), 0u);
    Drop(false);
    Steps(1);
    EXPECT_EQ(gm->GemCount(), 1);
    EXPECT_EQ(Count("PlusOneFx"), 0u);
}

TEST_F(HoleCounterTest, OtherTagsAreIgnored) {
    Drop(false, "Untagged");
    Drop(false, "Block");
    Steps(1);
    EXPECT_EQ(gm->GoalInBlockCount(), 0);
    EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
}  // namespace track_test
