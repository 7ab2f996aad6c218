#pragma once
// The skin shop panel: two tabbed lists of item buttons (balls, backgrounds), buying with
// gems through the confirmation popup, selecting what is owned, and a random ball for a
// rewarded video. Ownership and selection live in the save store; the catalogue is the
// ShopData record. The same panel serves the game scene and the main scene: texts and the gem
// counters come from whichever of the two is running (see SceneTextController).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/menu/ShopBuyPopup.h"

namespace bh {
class Text;
}  // namespace bh
class BallBtn;
class LocalizateData;
class LocalizationController;
class ShopData;

class ShopPanelController : public bh::Behaviour {
    BH_TYPE(ShopPanelController, bh::Behaviour)
public:
    enum class ShopButtonState : int32_t { Buy = 0, Possession = 1, Select = 2 };
    using ShopType = ShopBuyPopup::ShopType;

    static ShopPanelController* Instance();

    bh::Ref<bh::GameObject> BallScrolTapObject;
    bh::Ref<bh::GameObject> BGScrollTapObject;
    bh::Ref<bh::Text> skinTabLabel;
    bh::Ref<bh::Text> BGTabLabel;
    bh::Color tapselectColor = bh::Color::white();
    bh::Ref<bh::Text> RandomSkinLabel;
    // Button i shows item i + 1.
    std::vector<bh::Ref<BallBtn>> ballButtonList;
    std::vector<bh::Ref<BallBtn>> BGButtonList;
    ShopData* shopdata = nullptr;
    bh::Ref<bh::Text> gemCountLabel;
    // The popup's cancel caption comes from here; left unset, the scene's own text
    // controller is taken when the panel starts.
    bh::Ref<LocalizationController> localizateData;
    bh::Ref<ShopBuyPopup> shopPopup;
    bh::Ref<bh::GameObject> RandomErrorPopup;
    bh::Ref<bh::Text> RandomErrorPopupTextBox;

    // Own state.
    int BallselectIndex = 1;
    int BGselectIndex = 1;
    int originBallSelectIndex = 1;
    int originBGSelectIndex = 1;
    bool IsRandomBall = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to controls of the panel.
    void OnBallTapClick(bool on);
    void OnBGTapClick(bool on);
    void OnBallBtnClick(const std::string& index);
    void OnBGBtnClick(const std::string& index);
    void OnRandomBallClick();
    void RandomPopupOKBTn();
    void OnClosePanel();

    // The popup's way back: grants the item, selects it and refreshes the gem counters.
    void PopupBuyComplete(ShopType shoptype, int _index);
    // The rewarded video's answer for a random ball.
    void RewardViedoRandomBallComplete(bool ison);

    // The text controller of the running scene: the HUD's when a stage controller exists,
    // else the main menu's (ShopMenuHost), else none; and its record (null until loaded).
    static LocalizationController* SceneTextController();
    static const LocalizateData* SceneTexts();

    // Shows every button of a list in its state: Select for the list's selection, else the
    // stored state of its item.
    void RefreshList(ShopType type);

private:
    std::vector<bh::Ref<BallBtn>>& Buttons(ShopType type);
    int& SelectIndex(ShopType type);
    void ItemClick(ShopType type, const std::string& index);
    void SelectItem(ShopType type, int n);
    void ShowGems();
    void ShowRandomMessage(const std::string* text);
    // Fills a label from the record and gives it the record's glyph forms.
    static void SetText(bh::Text* label, const std::string& text);

    static ShopPanelController* instance_;
    // A random-ball video is on its way: a second press must not ask for another (two
    // answers would grant two balls for one view).
    bool videoPending_ = false;
};
