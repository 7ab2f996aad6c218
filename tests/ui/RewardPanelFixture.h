#pragma once
// The HUD fixture with the reward panel fully wired: the gem pile, the multiplier button and
// label, the chest with its "ChestOpen" clip, the skin popup, one 3D display per ball 2..4,
// the shop button, the claim button and a text record. The stage collected 7 gems onto a
// stored 100; the multiplier is 5 unless a test says otherwise.
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "game/locale/LocalizateData.h"

namespace hud_test {

class RewardPanelTest : public HudTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Which offer button is shown: "gem", "chest", "skin", "shop" or "none".
    std::string OfferShown() const;
    // Hides the offer and claim buttons, as the next scene would start without them.
    void ClearOffers();
    // Opens the panel with offer index `index` forced (the rotation still runs).
    void OpenWith(int index);
    void OwnBalls(std::initializer_list<int> balls);
    bool Owned(int ball) const;
    int Counter() const;
    void SetCounter(int value);
    bh::GameObject* Display(int ball) const { return displays[static_cast<size_t>(ball - 2)]; }

    bh::GameObject* light = nullptr;
    bh::GameObject* gemPile = nullptr;
    bh::GameObject* collectButton = nullptr;
    bh::Text* collectLabel = nullptr;
    bh::Text* collectMagLabel = nullptr;
    bh::Text* magLabel = nullptr;
    bh::GameObject* chest = nullptr;
    bh::GameObject* chestLid = nullptr;
    bh::GameObject* chestButton = nullptr;
    bh::Text* chestLabel = nullptr;
    bh::GameObject* chestFx = nullptr;
    bh::GameObject* skinButton = nullptr;
    bh::Text* skinLabel = nullptr;
    bh::GameObject* popup = nullptr;
    bh::Image* popupIcon = nullptr;
    bh::Text* unlockText = nullptr;
    bh::GameObject* backdrop = nullptr;
    std::vector<bh::GameObject*> displays;
    bh::GameObject* shopButton = nullptr;
    bh::Text* shopLabel = nullptr;
    bh::Text* shopLine = nullptr;
    bh::GameObject* claimButton = nullptr;

    std::unique_ptr<LocalizateData> texts;
    std::vector<std::unique_ptr<bh::Sprite>> icons;
    std::unique_ptr<bh::AnimationClip> chestClip;
    std::unique_ptr<bh::AnimationClip> pulse;
};

}  // namespace hud_test
