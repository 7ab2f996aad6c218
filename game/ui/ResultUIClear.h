#pragma once
// The reward panel of a cleared stage: one offer per clear, picked by a rotation that runs over
// the whole session (gem multiplier, gem multiplier, go to shop, chest, random skin, again).
// Every offer but the shop is paid for by a rewarded video; the claim button hands out what
// the video won. The widget fields are wired by the scene.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "game/ui/RewardType.h"

namespace bh {
class Animation;
class Image;
class Text;
}  // namespace bh
class LocalizationController;
class ShopData;

class ResultUIClear : public bh::Behaviour {
    BH_TYPE(ResultUIClear, bh::Behaviour)
public:
    bh::Ref<LocalizationController> localizationcontroller;
    bh::Ref<bh::GameObject> BGLight;
    bh::Ref<bh::GameObject> GemIconObject;
    bh::Ref<bh::GameObject> GemColletBTNObject;
    bh::Ref<bh::Text> CollectBTNLabel;
    bh::Ref<bh::Text> CollectBTNMagLabel;
    bh::Ref<bh::Text> GemMagGetLabel;
    bh::Ref<bh::GameObject> chestImage;
    bh::Ref<bh::Animation> chestAnimation;
    bh::Ref<bh::GameObject> OpenChestBTNObject;
    bh::Ref<bh::Text> OpenBTNLabel;
    bh::Ref<bh::GameObject> ChestOpenFXObject;
    bh::Ref<bh::Image> SkinIconImage;
    bh::Ref<bh::GameObject> RandomSkinBTNObject;
    bh::Ref<bh::Text> RandomSkinBTNLabel;
    bh::Ref<bh::Text> SkiNUnlockText;
    bh::Ref<bh::GameObject> skin3DBGObject;
    // SkinsObject[n - 2] shows ball n.
    std::vector<bh::Ref<bh::GameObject>> SkinsObject;
    bh::Ref<bh::GameObject> SkinGetPopup;
    bh::Ref<bh::GameObject> GoShopBtnObject;
    bh::Ref<bh::Text> GoshopBtnLabel;
    bh::Ref<bh::Text> GoshopSkinText;
    bh::Ref<bh::GameObject> ClamBTNObject;
    // Designer switch: a fixed offer index instead of the rotation (the rotation still runs).
    bool isDebug = false;
    int _openIndex = 1;

    // Own state.
    RewardType Rewardtype = RewardType::Gem;
    int chestGemCount = 0;
    int RandskinIndex = 0;

    void OnEnable() override;

    // The offer of this clear, changing nothing: 0 none, 1 or 2 gem multiplier, 3 go to shop,
    // 4 chest or go to shop, 5 random skin.
    int GetRVPopupIndex() const;
    // Shows the panel with this clear's offer and moves the rotation on.
    void OpenResultPanel();

    // Bound to the offer buttons and the claim button.
    void GameGemRandomButton();
    void GameChestOpenButton();
    void GameRandomSkinButton();
    void onClaimButtonClick();

    // The videos' answers.
    void RandomGemRewardedVideoCompleteCallback(bool isok);
    void OpenChestRewardedVideoCompleteCallback(bool isok);
    void RandomSkinRewardedVideoCompleteCallback(bool isok);

private:
    void ShowCollect();
    void ShowOpenChest();
    void ShowRandomSkin();
    void ShowGoShop();
    // A ball from 2 to N is not owned yet.
    bool IsGetSkin() const;
    // Draws a ball not owned yet, grants it at once and pops its 3D display in.
    void GetSkinSquence();
    bh::Coroutine GemMagStep(bool ismag);
    bh::Coroutine OpenChestEventPlay();

    // Scale 0, shown, then up to 1 with EaseOutBack; `playClip` plays the object's default
    // clip once it has landed.
    static void PopIn(bh::GameObject* target, float duration, bool playClip);
    // Shows a rewarded video and hands its answer to `callback` while this panel lives.
    void ShowVideo(void (ResultUIClear::*callback)(bool));
    void WriteTexts();

    // The session's rotation counter and the stage's gems and multiplier.
    static int OfferCounter();
    static int StageGems();
    static int Magnification();
    static const ShopData* Shop();
    static bool VideoAvailable();

    bool textsWritten_ = false;
    // A video is on screen: its offer button takes no second press until it answers.
    bool videoShowing_ = false;
};
