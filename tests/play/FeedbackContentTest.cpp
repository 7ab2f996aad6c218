// The committed game scene's feedback effects: every one is wired, and none of them can touch
// play (no collider, no body), since the rings show them in the middle of the track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/JoinPop.h"
#include "game/play/RisePopup.h"
#include "support/CommittedContent.h"

namespace {

class CommittedFeedback : public bh::test::CommittedContentTest {};

TEST_F(CommittedFeedback, EveryEffectIsWiredAndNoneTakesPartInPhysics) {
    bh::SceneManager::LoadScene("GameScene");
    Step(2);
    FeedbackEffects* fx = FeedbackEffects::Instance();
    ASSERT_NE(fx, nullptr);
    const std::vector<std::pair<const char*, bh::GameObject*>> effects = {
        {"joinPop", fx->joinPop.get()},       {"bombHit", fx->bombHit.get()},
        {"boostSmash", fx->boostSmash.get()}, {"plusOne", fx->plusOne.get()},
        {"gemPlusOne", fx->gemPlusOne.get()}, {"boostLines", fx->boostLines.get()},
    };
    for (const auto& [name, go] : effects) {
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->GetComponentsInChildren<bh::Collider>(true).empty()) << name;
        EXPECT_TRUE(go->GetComponentsInChildren<bh::Rigidbody>(true).empty()) << name;
    }
    EXPECT_NE(fx->joinPop->GetComponent<JoinPop>(), nullptr);
    EXPECT_NE(fx->plusOne->GetComponent<RisePopup>(), nullptr);
    EXPECT_NE(fx->gemPlusOne->GetComponent<RisePopup>(), nullptr);
    // The fail wash must never swallow a press meant for the buttons over it.
    ASSERT_NE(fx->failTint.get(), nullptr);
    EXPECT_FALSE(fx->failTint->raycastTarget);
    EXPECT_FALSE(fx->failTint->gameObject()->activeSelf());
}

}  // namespace
