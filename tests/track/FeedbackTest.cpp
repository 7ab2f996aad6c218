// What the player sees on top of play: a joining cube pops and flashes from a pool, a bomb
// hit bursts in the knocked-off cube's colour, a boosted smash and the hole's "+1" come from
// rings made at set-up, and none of it takes part in physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrackFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/play/EffectPoolController.h"
#include "game/play/EffectRing.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/GameManager.h"
#include "game/play/JoinPop.h"
#include "game/play/RisePopup.h"
#include "game/play/TimedEffect.h"
#include "game/track/Block.h"
#include "game/track/BombBlock.h"
#include "game/track/Player.h"

namespace track_test {
namespace {

class FeedbackTest : public GroupOnFloorTest {
protected:
    // The effects controller with a pop, a bomb hit and a smash template; filled on its
    // first frame.
    FeedbackEffects* Effects() {
        bh::GameObject* pop = bh::GameObject::CreateTemplate("Pop");
        pop->AddComponent<bh::MeshRenderer>();
        pop->AddComponent<JoinPop>();
        pop->tag = "PopFx";
        bh::GameObject* hit = bh::GameObject::CreateTemplate("Hit");
        hit->AddComponent<TimedEffect>()->lifetime = 0.5f;
        hit->tag = "HitFx";
        bh::GameObject* smash = bh::GameObject::CreateTemplate("Smash");
        smash->AddComponent<TimedEffect>();
        smash->tag = "SmashFx";
        auto* fx = bh::GameObject::Create("Feedback")->AddComponent<FeedbackEffects>();
        fx->joinPop = pop;
        fx->bombHit = hit;
        fx->boostSmash = smash;
        return fx;
    }
    static std::vector<bh::GameObject*> Shown(const char* tag) {
        std::vector<bh::GameObject*> out;
        for (bh::GameObject* go : bh::GameObject::FindGameObjectsWithTag(tag))
            if (go->activeInHierarchy()) out.push_back(go);
        return out;
    }
    // Clones the controller holds, shown or hidden.
    static int Held(const FeedbackEffects* fx, const char* tag) {
        int n = 0;
        for (const bh::Transform* t : fx->transform()->children()) n += t->gameObject()->tag == tag;
        return n;
    }
};

TEST_F(FeedbackTest, EffectRingHandsOutItsClonesInTurnAndNeverClones) {
    bh::GameObject* original = bh::GameObject::CreateTemplate("Fx");
    bh::GameObject* parent = bh::GameObject::Create("Parent");
    EffectRing ring;
    ring.Fill(original, parent->transform(), 3);
    ASSERT_EQ(ring.size(), 3u);
    for (const auto& item : ring.items()) EXPECT_FALSE(item->activeSelf());
    bh::GameObject* first = ring.Take();
    first->SetActive(true);
    EXPECT_NE(ring.Take(), first);
    ring.Take();
    // A fourth burst while all three are out restarts the oldest: hidden, to be shown again.
    EXPECT_EQ(ring.Take(), first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(parent->transform()->childCount(), 3);
}

TEST_F(FeedbackTest, JoiningCubePopsWithoutTouchingPhysicsAndHidesAgain) {
    FeedbackEffects* fx = Effects();
    bh::Material playerMat;
    playerMat.color = bh::Color{0, 0.8f, 0.2f, 1};
    gm->playerMat = &playerMat;
    bh::GameObject* start = GroupCube(0);
    start->AddComponent<Player>();
    Step(1);  // the rings fill before the controller's first frame
    EXPECT_EQ(Held(fx, "PopFx"), FeedbackEffects::kJoinPops);
    EXPECT_TRUE(Shown("PopFx").empty());

    bh::GameObject* loose = Cube("Loose", {-0.7f, 0.5f, 0});
    loose->tag = "Block";
    Body(loose, false, true)->constraints = bh::RigidbodyConstraints::FreezeAll;
    loose->AddComponent<Block>();
    Steps(1);
    ASSERT_EQ(loose->tag, "Player");
    const std::vector<bh::GameObject*> pops = Shown("PopFx");
    ASSERT_EQ(pops.size(), 1u);
    bh::GameObject* pop = pops[0];
    EXPECT_EQ(pop->GetComponentInChildren<bh::Collider>(true), nullptr);
    EXPECT_EQ(pop->GetComponentInChildren<bh::Rigidbody>(true), nullptr);
    EXPECT_LT(bh::Vector3::Distance(pop->transform()->position(), loose->transform()->position()),
              1e-3f);
    // Bigger than the cube while it punches, and flashing brighter than the cube's colour.
    EXPECT_GT(pop->transform()->localScale().x, 1.0f);
    const bh::Color flash = pop->GetComponent<bh::MeshRenderer>()->sharedMaterial->color;
    EXPECT_GT(flash.r, playerMat.color.r);
    EXPECT_EQ(gm->BlockCount(), 2);
    // Gone after its punch; the cube stays in the group.
    Step(30, 1.0f / 60);
    EXPECT_TRUE(Shown("PopFx").empty());
    EXPECT_EQ(Held(fx, "PopFx"), FeedbackEffects::kJoinPops);
}

TEST_F(FeedbackTest, KnockedOffCubeBurstsInItsOwnColourWithABombBlast) {
    Effects();
    bh::GameObject* clash = bh::GameObject::CreateTemplate("Clash");
    clash->AddComponent<bh::ParticleSystemRenderer>();
    gm->FXblockClash = clash;
    auto* pool = bh::GameObject::Create("Pool")->AddComponent<EffectPoolController>();
    Materials theme;
    theme.playerColor = bh::Color{0.2f, 0.4f, 0.6f, 1};
    gm->SetCurrentMaterialData(theme);
    bh::Material gemLook;
    gemLook.color = bh::Color{0.8f, 0.2f, 1, 1};
    GroupCube(0, 0, &gemLook);  // a gem cube keeps its own look in the group
    GroupCube(3);
    Step(1);
    Bomb({0, 0.5f, 0.95f});
    Steps(2);
    ASSERT_EQ(gm->BlockCount(), 1);
    bh::ParticleSystemRenderer* shown = nullptr;
    for (bh::Transform* t : pool->transform()->children())
        if (t->gameObject()->activeSelf())
            shown = t->gameObject()->GetComponent<bh::ParticleSystemRenderer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->material()->color, gemLook.color);
    const std::vector<bh::GameObject*> blasts = Shown("HitFx");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->transform()->position().z, 0.45f, 0.06f);
    Step(40, 1.0f / 60);  // its lifetime is half a second
    EXPECT_TRUE(Shown("HitFx").empty());
}

TEST_F(FeedbackTest, BoostedSmashComesFromTheRingNotAClone) {
    FeedbackEffects* fx = Effects();
    bh::GameObject* smash = bh::GameObject::CreateTemplate("SmashTemplate");
    smash->tag = "SmashFx";  // a clone of this one would be shown outside the controller
    gm->Fx_BlockGimickClash = smash;
    GroupCube(0);
    Step(1);
    gm->SetIsBoost(true);
    Bomb({0, 0.5f, 0.95f});
    Steps(2);
    EXPECT_EQ(gm->BlockCount(), 1);
    // The one shown is a clone the controller made at set-up; the template's own tag marks
    // a clone made in the frame of the smash.
    ASSERT_EQ(Shown("SmashFx").size(), 1u);
    EXPECT_EQ(Shown("SmashFx")[0]->transform()->parent(), fx->transform());
    EXPECT_EQ(Held(fx, "SmashFx"), FeedbackEffects::kBoostSmashes);
}

TEST_F(FeedbackTest, PlusOnesShowOverTheHoleFannedOutFromTheRing) {
    bh::GameObject* popup = bh::GameObject::CreateTemplate("PlusOne");
    popup->AddComponent<RisePopup>();
    popup->tag = "PlusFx";
    auto* fx = bh::GameObject::Create("Feedback")->AddComponent<FeedbackEffects>();
    fx->plusOne = popup;
    Step(1);
    EXPECT_FALSE(FeedbackEffects::PlusOne({0, 0, 0}, true)) << "no gem ring was given";
    const bh::Vector3 ball{1, -1.6f, 10};  // counted down in the pit
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step(20);  // a third of a second apart: none of them joins the one before
        ASSERT_TRUE(FeedbackEffects::PlusOne(ball, false));
        const std::vector<bh::GameObject*> shown = Shown("PlusFx");
        ASSERT_EQ(shown.size(), static_cast<size_t>(i + 1));
        const bh::Vector3 at = shown.back()->transform()->position();
        EXPECT_NEAR(at.y, fx->plusOneHeight, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, ball.z + fx->plusOneForward);
        EXPECT_LE(std::abs(at.x - ball.x), 1.5f * fx->plusOneSpread + 1e-4f);
        for (float x : xs) EXPECT_GT(std::abs(x - at.x), 0.5f) << "stacked on an earlier one";
        xs.push_back(at.x);
    }
    // Each hides itself once it has risen and faded.
    Step(90, 1.0f / 60);
    EXPECT_TRUE(Shown("PlusFx").empty());
}

TEST_F(FeedbackTest, PlusOnesLandingTogetherMergeIntoOneBumpingCount) {
    bh::GameObject* popup = bh::GameObject::CreateTemplate("PlusOne");
    popup->AddComponent<RisePopup>();
    popup->tag = "PlusFx";
    bh::GameObject* label = bh::GameObject::CreateTemplate("Label");
    label->transform()->SetParent(popup->transform(), false);
    label->AddComponent<bh::Text>()->text = "+1";
    auto* fx = bh::GameObject::Create("Feedback")->AddComponent<FeedbackEffects>();
    fx->plusOne = popup;
    Step(1);
    const bh::Vector3 ball{0, -1.6f, 10};
    auto countShown = [] {
        const std::vector<bh::GameObject*> shown = Shown("PlusFx");
        return shown.size() == 1 ? shown[0]->GetComponentInChildren<bh::Text>()->text : "";
    };

    // Four in one frame, then two more a few frames apart: one pop-up counting to six.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(FeedbackEffects::PlusOne(ball, false));
    EXPECT_EQ(countShown(), "+4");
    Step(15);
    const RisePopup* shown = Shown("PlusFx")[0]->GetComponent<RisePopup>();
    FeedbackEffects::PlusOne(ball, false);
    Step(15);
    const float before = shown->transform()->localScale().x;
    FeedbackEffects::PlusOne(ball, false);
    EXPECT_EQ(countShown(), "+6");
    EXPECT_GT(shown->transform()->localScale().x, before * 1.2f) << "each merge bumps it";
    Step(20);
    EXPECT_NEAR(shown->transform()->localScale().x, 1.0f, 0.01f) << "and settles";

    // A ball past the merge time gets a pop-up of its own, from "+1" again.
    ASSERT_TRUE(FeedbackEffects::PlusOne(ball, false));
    const std::vector<bh::GameObject*> now = Shown("PlusFx");
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1]->GetComponentInChildren<bh::Text>()->text, "+1");
    EXPECT_EQ(now[0]->GetComponentInChildren<bh::Text>()->text, "+6");
}

TEST(RisePopupPose, SpringsUpRisesAndFadesOut) {
    RisePopup popup;
    popup.rise = 2;
    popup.lifetime = 1;
    popup.popTime = 0.1f;
    popup.fadeFrom = 0.5f;
    EXPECT_FLOAT_EQ(popup.PoseAt(0).height, 0);
    EXPECT_NEAR(popup.PoseAt(0).scale, 0.6f, 1e-5f);
    EXPECT_NEAR(popup.PoseAt(0.1f).scale, 1.25f, 1e-5f);
    EXPECT_NEAR(popup.PoseAt(0.5f).scale, 1.0f, 1e-5f);
    float last = -1;
    for (float t = 0; t <= 1.0f; t += 0.05f) {
        const float h = popup.PoseAt(t).height;
        EXPECT_GE(h, last) << "at " << t;
        last = h;
    }
    EXPECT_NEAR(popup.PoseAt(1).height, 2, 1e-5f);
    // Faster off the hole than near the top.
    EXPECT_GT(popup.PoseAt(0.1f).height - popup.PoseAt(0).height,
              popup.PoseAt(1).height - popup.PoseAt(0.9f).height);
    EXPECT_FLOAT_EQ(popup.PoseAt(0.4f).alpha, 1);
    EXPECT_NEAR(popup.PoseAt(0.75f).alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(popup.PoseAt(1).alpha, 0, 1e-5f);
}

}  // namespace
}  // namespace track_test
