#include "AutoplayCampaign.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "AutoplayMonitor.h"
#include "AutoplayResult.h"
#include "AutoplayRewards.h"
#include "AutoplayRun.h"
#include "CampaignFinger.h"
#include "CampaignMenu.h"
#include "TapPoint.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Driver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kGameScene = "GameScene";
// Game seconds a result screen may take to offer its way on, and a switch to land.
constexpr double kButtonWait = 20.0;
constexpr double kSceneWait = 20.0;
// Past any catalogue: the save's item keys are counted up to here.
constexpr int kMaxItems = 64;

bool Visible(const bh::Ref<bh::GameObject>& go) {
    return go && go->activeInHierarchy();
}

}  // namespace

bool PrepareCampaign(const Options& options) {
    (void)options;
    if (bh::SceneManager::GetBuildIndexByName(kGameScene) < 0) {
        bh::Log::Error("no scene named '", kGameScene, "' in the build list");
        return false;
    }
    // The game scene plays the stored stage, as it does for a player.
    bh::SceneManager::LoadScene(kGameScene);
    return true;
}

namespace {

// The save's skins after a campaign, read through the ledger as the game reads them: how
// many balls and backgrounds are owned and what is worn.
std::string SkinsJson() {
    int owned = 0, bgs = 0;
    for (int n = 1; n <= kMaxItems; ++n) {
        owned += Ledger::Owns(SkinKind::Ball, n);
        bgs += Ledger::Owns(SkinKind::BG, n);
    }
    char out[160];
    std::snprintf(out, sizeof out,
                  "\"owned_balls\":%d,\"owned_bgs\":%d,\"ball_select\":%d,\"bg_select\":%d", owned,
                  bgs, Ledger::Selection(SkinKind::Ball, 0), Ledger::Selection(SkinKind::BG, 0));
    return out;
}

// What the save holds for a stage's stars; 0 when they were never stored.
int StoredStars(int stage) {
    return bh::PlayerPrefs::HasKey(SaveKeys::Star(stage)) ? SavedState::Stars(stage) : 0;
}

// Through the menu: the stage whose map button was pressed (0: none, the shop restarted).
std::string MapJson(const Options& options, int mapStage) {
    if (!options.viaMenu) return "";
    return ",\"map_stage\":" + std::to_string(mapStage);
}
}  // namespace

int RunCampaign(const Options& options, bh::World& world, bh::Driver& driver) {
    CampaignFinger finger(world, driver, options.shotsDir);
    Pointer& pointer = finger.pointer();
    int cleared = 0, failed = 0, timeouts = 0, revives = 0;
    // The stage controller of the scene just left: read null once that scene is gone (a new
    // one may well sit at the same address).
    bh::Ref<GameManager> previous;
    for (int attempt = 1; attempt <= options.campaign; ++attempt) {
        // Wait for the new game scene's stage controller.
        const double askedAt = bh::Time::timeAsDouble();
        while (GameManager::Instance() == nullptr || previous) {
            if (!finger.Frame()) return 1;
            if (bh::Time::timeAsDouble() - askedAt > kSceneWait) {
                std::fprintf(stderr, "blockhole: campaign: no new game scene after stage %d\n",
                             attempt - 1);
                return 1;
            }
        }
        previous = GameManager::Instance();
        const bool revived = GameManager::Instance()->IsRevive;
        pointer.bot =
            std::make_unique<AutoplayBot>(options.seed + static_cast<uint32_t>(attempt) - 1);
        AutoplayMonitor monitor(bh::Time::timeAsDouble() + options.maxSeconds);
        std::optional<AutoplayOutcome> outcome;
        while (!outcome) {
            if (!finger.Frame()) return 1;
            outcome = monitor.Update(ReadStage(options));
        }
        if (world.contentErrorCount() > 0) {
            std::fprintf(stderr, "blockhole: campaign: broken content: %s\n",
                         world.firstContentError().c_str());
            return 1;
        }
        const AutoplayResult result = CollectResult(options, *outcome, monitor);
        pointer.bot.reset();

        // The result screen: the button a player would take, once it is there to be read. A
        // clear's next button is waited for first in every case: the reward offer opens with
        // it, and only then does the bot leave.
        bool leaving = *outcome != AutoplayOutcome::Clear;
        auto resultButton = [&](const char*& button) -> bh::GameObject* {
            UIManager* ui = UIManager::Instance();
            if (!ui) return nullptr;
            if (*outcome == AutoplayOutcome::Clear) {
                if (options.viaMenu && leaving) {
                    button = "home";
                    return ShownHomeButton();
                }
                button = "next";
                return ui->resultNextButtonObject;
            }
            if (Visible(ui->gameResultReVivePanel) && options.ads == "available") {
                button = "revive";
                return ui->ReviveContinueBTNObj;
            }
            if (options.viaMenu) {
                button = "home";
                return ShownHomeButton();
            }
            if (TapPointOf(ui->resultRetryButtonObject)) {
                button = "retry";
                return ui->resultRetryButtonObject;
            }
            button = "tap_to_continue";
            return ui->gameResultTapToObject;
        };
        const char* button = nullptr;
        auto find = [&] { return resultButton(button); };
        std::optional<bh::Vector2> at = finger.WaitFor(find, kButtonWait);
        // A clear first takes what its reward panel offers.
        RewardTaken reward;
        if (at && *outcome == AutoplayOutcome::Clear) {
            if (!TakeRewardOffer(finger, reward)) return 1;
            if (reward.restarted) {
                button = "shop";
            } else {
                leaving = true;
                at = finger.WaitFor(find, kButtonWait);
            }
        }
        if (!reward.restarted) {
            if (!at) {
                if (finger.ended()) return 1;
                std::fprintf(stderr, "blockhole: campaign: stage %d: no way on from its result\n",
                             result.stage);
                return 1;
            }
            if (!finger.Tap(*at, "result_" + std::string(button))) return 1;
        }
        // Through the menu: the map's button of the stage the menu calls current.
        int mapStage = 0;
        if (options.viaMenu && std::string(button) == "home") {
            std::optional<MapButton> map;
            const std::optional<bh::Vector2> mapAt = finger.WaitForPoint(
                [&map]() -> std::optional<bh::Vector2> {
                    map = CurrentStageButton();
                    return map ? std::optional<bh::Vector2>(map->at) : std::nullopt;
                },
                kSceneWait + kButtonWait);
            if (!mapAt || !map) {
                if (finger.ended()) return 1;
                std::fprintf(stderr,
                             "blockhole: campaign: stage %d: no stage button to press on the "
                             "main menu's map\n",
                             result.stage);
                return 1;
            }
            mapStage = map->stage;
            if (!finger.Tap(*mapAt, "map_" + std::to_string(mapStage))) return 1;
        }
        if (*outcome == AutoplayOutcome::Clear) ++cleared;
        if (*outcome == AutoplayOutcome::Fail) ++failed;
        if (*outcome == AutoplayOutcome::Timeout) ++timeouts;
        if (std::string(button) == "revive") ++revives;

        std::string line = FormatResultJson(result);
        line.pop_back();  // the closing brace: the campaign's own fields follow
        char more[448];
        std::snprintf(more, sizeof more,
                      ",\"attempt\":%d,\"revived\":%s,\"button\":\"%s\",\"offer\":\"%s\","
                      "\"video_failed\":%s,\"reward_gems\":%d,\"reward_ball\":%d,\"bought\":%d,"
                      "\"stored_stage\":%d,\"stored_stars\":%d,\"stored_gems\":%d,%s%s}",
                      attempt, revived ? "true" : "false", button, reward.offer.c_str(),
                      reward.videoFailed ? "true" : "false", reward.gems, reward.ball,
                      reward.bought, SavedState::Stage(), StoredStars(result.stage),
                      Ledger::Balance(), SkinsJson().c_str(), MapJson(options, mapStage).c_str());
        std::printf("%s%s\n", line.c_str(), more);
        std::fflush(stdout);
    }
    std::printf(
        "{\"campaign\":%d,\"cleared\":%d,\"failed\":%d,\"timeouts\":%d,\"revives\":%d,"
        "\"stored_stage\":%d,\"stored_gems\":%d,%s}\n",
        options.campaign, cleared, failed, timeouts, revives, SavedState::Stage(),
        Ledger::Balance(), SkinsJson().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
