// Every place on the track that ticks the phone, with "Vibration" on and off: a cube joining,
// a cube knocked off, a boosted group smashing a bomb and a ball dropping into the hole. Off
// means no tick from any of them, the direct calls of the knock-off and the hole included.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/BombBlock.h"
#include "game/track/FinishBall.h"
#include "game/track/GoalChecker.h"
#include "game/track/Player.h"

namespace track_test {
namespace {

enum class Source { Join, KnockOff, BoostedSmash, FinishHole };

struct SourceCase {
    const char* name;
    Source source;
    bool vibration;
};

class HapticSourcesTest : public TrackTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    bh::GameObject* GroupCube(float x) {
        bh::GameObject* go = Cube("Cube", {x, 0.5f, 0}, {1, 1, 1}, root->transform());
        go->tag = "Player";
        go->AddComponent<Player>();
        gm->AddBlockObject(go, Body(go, true));
        return go;
    }
    // Held still by its constraints, as the track places them.
    bh::GameObject* Still(const char* name, const bh::Vector3& at) {
        bh::GameObject* go = Cube(name, at);
        Body(go, false, true)->constraints = bh::RigidbodyConstraints::FreezeAll;
        return go;
    }
    // Sets up the source so that the next two frames set it off once.
    void Arrange(Source source) {
        switch (source) {
            case Source::Join: {
                bh::GameObject* loose = Still("Loose", {-0.7f, 0.5f, 0});
                loose->tag = "Block";
                loose->AddComponent<Block>();
                break;
            }
            case Source::KnockOff:
                GroupCube(3);  // a second cube, so the stage goes on
                Still("Bomb", {0, 0.5f, 0.95f})->AddComponent<BombBlock>();
                break;
            case Source::BoostedSmash:
                gm->SetIsBoost(true);
                Still("Bomb", {0, 0.5f, 0.95f})->AddComponent<BombBlock>();
                break;
            case Source::FinishHole: {
                bh::GameObject* counter = bh::GameObject::Create("Counter");
                counter->transform()->SetPosition({10, -2, 0});
                auto* box = counter->AddComponent<bh::BoxCollider>();
                box->isTrigger = true;
                box->size = {4, 1, 4};
                counter->AddComponent<GoalChecker>();
                gm->goalCount = 100;
                Step(1);
                bh::GameObject* ball = Cube("FinishBall", {10, -2, 0}, {0.5f, 0.5f, 0.5f});
                ball->tag = "Player";
                Body(ball, true);
                ball->AddComponent<FinishBall>();
                break;
            }
        }
    }
    GameManager* gm = nullptr;
    bh::GameObject* root = nullptr;
};

TEST_P(HapticSourcesTest, TicksOnceWhenVibrationIsOnAndNeverWhenOff) {
    const SourceCase& c = GetParam();
    gm = Manager(c.vibration);
    ASSERT_EQ(gm->IsVibration(), c.vibration);
    root = bh::GameObject::Create("Group");
    gm->playerObject = root;
    Floor();
    GroupCube(0);
    const int before = vibrationCount();
    const int blocks = gm->BlockCount();
    const int balls = gm->GoalInBlockCount();
    Arrange(c.source);
    Steps(2);
    // The source did happen, whether the phone ticked or not.
    switch (c.source) {
        case Source::Join:
            EXPECT_EQ(gm->BlockCount(), blocks + 1);
            break;
        case Source::KnockOff:
            EXPECT_EQ(gm->BlockCount(), blocks);  // one added by Arrange, one knocked off
            break;
        case Source::BoostedSmash:
            EXPECT_EQ(gm->BlockCount(), blocks);
            EXPECT_EQ(bh::GameObject::Find("Bomb"), nullptr);
            break;
        case Source::FinishHole:
            EXPECT_EQ(gm->GoalInBlockCount(), balls + 1);
            break;
    }
    EXPECT_EQ(vibrationCount() - before, c.vibration ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HapticSourcesTest,
                         ::testing::Values(SourceCase{"JoinOn", Source::Join, true},
                                           SourceCase{"JoinOff", Source::Join, false},
                                           SourceCase{"KnockOffOn", Source::KnockOff, true},
                                           SourceCase{"KnockOffOff", Source::KnockOff, false},
                                           SourceCase{"BoostedSmashOn", Source::BoostedSmash, true},
                                           SourceCase{"BoostedSmashOff", Source::BoostedSmash,
                                                      false},
                                           SourceCase{"FinishHoleOn", Source::FinishHole, true},
                                           SourceCase{"FinishHoleOff", Source::FinishHole, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
