#pragma once
// The game scene's interface controller built in code around a stage controller that has no
// stage (its record is missing, so set-up stops early), with the widgets the result screen,
// the revive offer, the drawer and the gem award use, an in-memory save and a scripted
// publisher SDK, and the stage-clear reward panel, bare (no widgets), over a catalogue of
// four balls none of which is owned. The build list holds a small "GameScene" so leaving really
// switches.
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "game/content/ShopData.h"

class GameManager;
class RandomGemEffect;
class ResultUIClear;
class UIManager;
namespace bh {
class FakePublisherSdk;
class Image;
class Text;
class Toggle;
}  // namespace bh

namespace hud_test {

class HudTest : public bh::test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s for about `seconds`.
    void Run(float seconds);
    int StoredGems() const;
    // A clear as the stage controller makes it: the clear stored with the stage's gems, then
    // the result screen.
    void ShowClear();
    // Flying gems made so far (clones of the template) and how many of them are shown.
    int GemClones() const;
    int GemsInFlight() const;
    std::string ActiveScene() const;
    // A scene switch has been asked for and not refused.
    bool Leaving() const;

    GameManager* gm = nullptr;
    UIManager* hud = nullptr;
    bh::FakePublisherSdk* publisher = nullptr;

    bh::Canvas* canvas = nullptr;
    bh::Text* gemLabel = nullptr;
    bh::GameObject* gemIcon = nullptr;
    bh::GameObject* gemGetRoot = nullptr;
    bh::Text* gemGetLabel = nullptr;
    RandomGemEffect* gemTemplate = nullptr;
    bh::GameObject* blackScreen = nullptr;
    bh::GameObject* nextButton = nullptr;
    bh::GameObject* retryButton = nullptr;
    bh::GameObject* tapTo = nullptr;
    bh::GameObject* rewardContinue = nullptr;
    bh::GameObject* failBanner = nullptr;
    bh::GameObject* reviveOffer = nullptr;
    bh::Image* reviveGauge = nullptr;
    bh::GameObject* reviveButton = nullptr;
    bh::GameObject* noThanks = nullptr;
    bh::GameObject* vibrateObject = nullptr;
    bh::Toggle* vibrate = nullptr;
    bh::GameObject* privacy = nullptr;
    bh::Text* compliment = nullptr;
    bh::GameObject* shop = nullptr;
    ResultUIClear* rewardPanel = nullptr;
    std::unique_ptr<ShopData> shopData;
};

}  // namespace hud_test
