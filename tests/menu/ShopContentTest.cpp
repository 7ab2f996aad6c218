// The committed game scene's shop: every item button passes its own number, the tabs switch
// the lists, the random button and the close button reach the panel, and the catalogue has an
// icon and a price for every button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/ShopData.h"
#include "game/menu/BallBtn.h"
#include "game/menu/ShopBuyPopup.h"
#include "game/menu/ShopPanelController.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

using ShopType = ShopBuyPopup::ShopType;

class CommittedShop : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        bh::SceneManager::LoadScene("GameScene");
        Step(2);
        ASSERT_NE(UIManager::Instance(), nullptr);
        UIManager::Instance()->OnSkinClick();
        Step(30);
        panel = ShopPanelController::Instance();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->gameObject(), UIManager::Instance()->ShopPanelObject.get());
        popup = panel->shopPopup;
        ASSERT_NE(popup, nullptr);
    }

    static void Click(bh::GameObject* go) {
        ASSERT_NE(go, nullptr);
        bh::Button* b = go->GetComponent<bh::Button>();
        ASSERT_NE(b, nullptr) << go->name;
        b->onClick.Invoke();
    }
    bh::GameObject* Child(const std::string& path) const {
        bh::Transform* t = panel->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    ShopPanelController* panel = nullptr;
    ShopBuyPopup* popup = nullptr;
};

TEST_F(CommittedShop, TheCatalogueHasAPriceAndAnIconForEveryButtonAndATemplatePerSkin) {
    const ShopData* data = panel->shopdata;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, GameManager::Instance()->shopdata);
    EXPECT_EQ(data->ballCount(), 24);
    EXPECT_EQ(data->bgCount(), 8);
    EXPECT_EQ(panel->ballButtonList.size(), 24u);
    EXPECT_EQ(panel->BGButtonList.size(), 8u);
    EXPECT_EQ(data->ballIconSprites.size(), 24u);
    EXPECT_EQ(data->BGIconSprites.size(), 8u);
    EXPECT_EQ(data->skinBallList.size(), 23u);
    EXPECT_EQ(data->skinBGList.size(), 7u);
    EXPECT_EQ(data->BallCostList[0], 0);
    EXPECT_EQ(data->BGCostList[0], 0);
    for (size_t i = 1; i < data->BallCostList.size(); ++i)
        EXPECT_GT(data->BallCostList[i], data->BallCostList[i - 1]) << i;
    for (size_t i = 1; i < data->BGCostList.size(); ++i)
        EXPECT_GT(data->BGCostList[i], data->BGCostList[i - 1]) << i;
    for (const auto* list : {&data->ballIconSprites, &data->BGIconSprites})
        for (const bh::Sprite* s : *list) EXPECT_NE(s, nullptr);
    for (const auto* list : {&data->skinBallList, &data->skinBGList})
        for (const auto& t : *list) EXPECT_TRUE(t);
    EXPECT_NE(data->ballPossessionSprite, nullptr);
    EXPECT_NE(data->ballSelectSprite, nullptr);
    EXPECT_NE(data->BGProssessionSprite, nullptr);
    EXPECT_NE(data->BGSelectSprite, nullptr);
}

TEST_F(CommittedShop, EveryItemButtonOffersItsOwnItem) {
    for (const ShopType type : {ShopType::Ball, ShopType::BG}) {
        const auto& list = type == ShopType::Ball ? panel->ballButtonList : panel->BGButtonList;
        for (size_t i = 1; i < list.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            SCOPED_TRACE(std::to_string(n));
            ASSERT_NE(list[i], nullptr);
            EXPECT_EQ(list[i]->shoptype, type);
            Click(list[i]->gameObject());
            ASSERT_TRUE(popup->gameObject()->activeSelf());
            EXPECT_EQ(popup->index, n);
            EXPECT_EQ(popup->shoptype, type);
            const auto& prices = type == ShopType::Ball ? panel->shopdata->BallCostList
                                                        : panel->shopdata->BGCostList;
            EXPECT_EQ(list[i]->CostLabel->text, std::to_string(prices[i]));
            // The icon on the button is the one the offer shows.
            EXPECT_EQ(list[i]->iconImage->sprite, popup->iconImage->sprite);
            popup->gameObject()->SetActive(false);
        }
    }
}

TEST_F(CommittedShop, TheTabsTheOwnedItemTheRandomAndTheCloseButtonsReachThePanel) {
    bh::GameObject* ballList = panel->BallScrolTapObject;
    bh::GameObject* bgList = panel->BGScrollTapObject;
    EXPECT_TRUE(ballList->activeSelf());
    EXPECT_FALSE(bgList->activeSelf());
    Child("Tabs/BGTab")->GetComponent<bh::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(bgList->activeSelf());
    EXPECT_FALSE(ballList->activeSelf());
    EXPECT_EQ(panel->BGTabLabel->color, panel->tapselectColor);
    EXPECT_EQ(panel->skinTabLabel->color, bh::Color::white());

    // Ball 1 is owned from the first opening: its button selects it, without an offer.
    Click(panel->ballButtonList[0]->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, 0), 1);

    Click(Child("RandomButton"));
    Step(2);
    EXPECT_NE(bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, 0), 1);
    popup->gameObject()->SetActive(false);

    Click(Child("Close"));
    Step();
    EXPECT_EQ(bh::SceneManager::GetActiveScene().name(), "Startup");
}

TEST_F(CommittedShop, ThePopupsButtonsReachThePopup) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 5000);
    Click(panel->BGButtonList[3]->gameObject());
    Step(40);
    Click(Child("BuyPopup/Window/Buy"));
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BGSelect, 0), 4);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount, 0),
              5000 - panel->shopdata->BGCostList[3]);
    Step(200);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Click(panel->BGButtonList[4]->gameObject());
    Click(Child("BuyPopup/Window/Cancel"));
    Step(30);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The random ball's message closes with its OK.
    panel->IsRandomBall = false;
    Click(Child("RandomButton"));
    EXPECT_TRUE(panel->RandomErrorPopup->activeSelf());
    Click(Child("RandomMessage/Window/OK"));
    EXPECT_FALSE(panel->RandomErrorPopup->activeSelf());
}

TEST_F(CommittedShop, ABuyTheGemsDoNotCoverShakesThePriceAndSaysSo) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 20);
    Click(Child("BallScroll/Content/Ball_6"));  // 50 gems
    Step(40);                                   // the window has risen
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    bh::GameObject* price = popup->priceObject;
    bh::Text* note = popup->shortOfGemsLabel;
    ASSERT_NE(price, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    const float restX = price->transform()->localPosition().x;

    popup->BuyBTNClick();
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount), 20) << "nothing paid";
    EXPECT_FALSE(Ledger::Owns(SkinKind::Ball, 6)) << "nothing granted";
    EXPECT_TRUE(note->gameObject()->activeSelf());
    EXPECT_EQ(note->text, "NOT ENOUGH GEMS");  // the scene's English record
    float widest = 0;
    for (int i = 0; i < 30; ++i) {  // half a second: the shake and its end
        Step();
        widest = std::max(widest, std::abs(price->transform()->localPosition().x - restX));
    }
    EXPECT_GT(widest, 8.0f) << "the price shook";
    EXPECT_FLOAT_EQ(price->transform()->localPosition().x, restX) << "and came to rest";
    // A second press while the note shows starts it over; then it goes.
    popup->BuyBTNClick();
    Step(60);
    EXPECT_TRUE(note->gameObject()->activeSelf());
    Step(60);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(price->transform()->localPosition().x, restX);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the offer stays open";
}

}  // namespace
