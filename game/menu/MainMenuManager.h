#pragma once
// The controller of the main scene ("MainScene"): the gem balance, the star summary, the
// settings (vibration switch and consent button), the way into the shop and the developer
// panel, and the black screen shown while a stage picked on the map loads. The stage map and
// the shop reach it through Instance() for the current stage, the map's button looks and the
// gem counter.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/menu/ShopMenuHost.h"

namespace bh {
class Button;
class Material;
class Sprite;
class Text;
class Toggle;
}  // namespace bh
class DevPanelHandle;
class LocalizationController;

class MainMenuManager : public bh::Behaviour, public ShopMenuHost {
    BH_TYPE(MainMenuManager, bh::Behaviour)
public:
    // Stars earned over the stages before `stageNum` and stars possible there (3 a stage).
    struct StarSummary {
        long long stars = 0;
        long long total = 0;
        // stars / total as a whole percentage, truncated; 0 when nothing is earned.
        int Percent() const;
        std::string CountText() const;    // "(6/9)"
        std::string PercentText() const;  // "66%"
    };
    // Reads the stored "Star_" + n for n = 1 .. stageNum - 1 (a missing one counts 1).
    static StarSummary ReadStarSummary(int stageNum);

    static MainMenuManager* Instance();

    // On: StageNum keeps the scene's value and the menu and map ignore the saved progress.
    bool isDebug = true;
    int StageNum = 1;
    bh::Ref<DevPanelHandle> m_DevPanelObject;
    bh::Ref<bh::GameObject> vibrateObject;
    bh::Ref<bh::Toggle> vibrate;
    bh::Ref<bh::Button> privateBTN;
    bh::Ref<LocalizationController> localizationController;
    // Looks of a cleared, a locked and the current stage button, for the map.
    std::vector<bh::Material*> buttonMat_Clear;
    std::vector<bh::Material*> buttonMat_Gray;
    std::vector<bh::Material*> buttonMat_Green;
    bh::Sprite* FullstarSprite = nullptr;
    bh::Ref<bh::Text> starCountLabel;
    bh::Ref<bh::Text> percentLabel;
    bh::Ref<bh::GameObject> BlackScreenObject;
    bh::Ref<bh::Text> gemLabel;
    bh::Ref<bh::GameObject> ShopPanelObject;
    bh::Ref<bh::GameObject> SkinBTNObject;
    bh::Ref<bh::GameObject> GemLabelObject;

    bool IsVibration() const { return isVibration_; }
    void SetIsVibration(bool on) { isVibration_ = on; }
    bool IsSettingOn() const { return isSettingOn; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // ShopMenuHost: the shop in this scene takes these texts and refreshes this counter.
    LocalizationController* ShopTextController() override;
    void GemRefresh() override;

    // Bound to the scene's controls.
    void onSettingClick();
    void onVibrateToggle(bool ischange);
    void PrivateOnClick();
    void OnSkinClick();
    void OpenDevPanel();
    void OpenABTestPanel();
    // Called by the map when a stage starts: covers the screen until the scene changes.
    void GameStart();
    // The publisher's answer to the consent question.
    void PrivateRequest(bool on);

private:
    void ShowStarSummary();

    static MainMenuManager* _instance;
    bool isVibration_ = false;
    bool isSettingOn = false;
};
