#include "AutoplayCampaign.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "AutoplayMonitor.h"
#include "AutoplayResult.h"
#include "AutoplayRun.h"
#include "TapPoint.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Driver.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kGameScene = "GameScene";
// Game seconds a result screen may take to offer its way on, and a switch to land.
constexpr double kButtonWait = 20.0;
constexpr double kSceneWait = 20.0;
constexpr int kReadFrames = 30;

// The finger of a campaign: the bot's while a stage is played, a tap of our own on a
// result screen's button.
struct Pointer {
    std::unique_ptr<AutoplayBot> bot;
    std::optional<bh::Vector2> tapAt;
    int tapFrame = 0;  // 0 press, 1 release

    void Step(bh::Vector2& position, bool& held) {
        if (tapAt) {
            position = *tapAt;
            held = tapFrame == 0;
            if (++tapFrame > 1) tapAt.reset();
            return;
        }
        if (bot) {
            bot->Step(position, held);
        } else {
            held = false;
        }
    }
};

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

int RunCampaign(const Options& options, bh::World& world, bh::Driver& driver) {
    Pointer pointer;
    bh::InputSystem::Get().SetScript(
        [&pointer](bh::Vector2& p, bool& held) { pointer.Step(p, held); });
    auto stop = [&](int code) {
        if (bh::World::Current()) bh::InputSystem::Get().SetScript(nullptr);
        return code;
    };
    int cleared = 0, failed = 0, timeouts = 0, revives = 0;
    // The stage controller of the scene just left: read null once that scene is gone (a new
    // one may well sit at the same address).
    bh::Ref<GameManager> previous;
    for (int attempt = 1; attempt <= options.campaign; ++attempt) {
        // Wait for the new game scene's stage controller.
        const double askedAt = bh::Time::timeAsDouble();
        while (GameManager::Instance() == nullptr || previous) {
            if (!driver.RunOneFrame(world)) return stop(1);
            if (bh::Time::timeAsDouble() - askedAt > kSceneWait) {
                std::fprintf(stderr, "blockhole: campaign: no new game scene after stage %d\n",
                             attempt - 1);
                return stop(1);
            }
        }
        previous = GameManager::Instance();
        const bool revived = GameManager::Instance()->IsRevive;
        pointer.bot =
            std::make_unique<AutoplayBot>(options.seed + static_cast<uint32_t>(attempt) - 1);
        AutoplayMonitor monitor(bh::Time::timeAsDouble() + options.maxSeconds);
        std::optional<AutoplayOutcome> outcome;
        while (!outcome) {
            if (!driver.RunOneFrame(world)) return stop(1);
            outcome = monitor.Update(ReadStage(options));
        }
        if (world.contentErrorCount() > 0) {
            std::fprintf(stderr, "blockhole: campaign: broken content: %s\n",
                         world.firstContentError().c_str());
            return stop(1);
        }
        const AutoplayResult result = CollectResult(options, *outcome, monitor);
        pointer.bot.reset();

        // The result screen: wait for the button a player would take, and take it.
        const char* button = nullptr;
        const char* seen = nullptr;
        int seenFrames = 0;
        const double shownAt = bh::Time::timeAsDouble();
        for (;;) {
            UIManager* ui = UIManager::Instance();
            if (!ui) return stop(1);
            std::optional<bh::Vector2> at;
            if (*outcome == AutoplayOutcome::Clear) {
                if ((at = TapPointOf(ui->resultNextButtonObject))) button = "next";
            } else if (Visible(ui->gameResultReVivePanel) && options.ads == "available") {
                if ((at = TapPointOf(ui->ReviveContinueBTNObj))) button = "revive";
            } else if ((at = TapPointOf(ui->resultRetryButtonObject))) {
                button = "retry";
            } else if ((at = TapPointOf(ui->gameResultTapToObject))) {
                button = "tap_to_continue";
            }
            // A control that has just appeared is laid out at the end of its frame, and a
            // player takes a moment to read the screen: about half a second.
            seenFrames = at && button == seen ? seenFrames + 1 : 0;
            seen = at ? button : nullptr;
            if (at && seenFrames >= kReadFrames) {
                pointer.tapAt = at;
                pointer.tapFrame = 0;
                break;
            }
            if (bh::Time::timeAsDouble() - shownAt > kButtonWait) {
                std::fprintf(stderr, "blockhole: campaign: stage %d: no way on from its result\n",
                             result.stage);
                return stop(1);
            }
            if (!driver.RunOneFrame(world)) return stop(1);
        }
        // Press and release; the leave handler runs on the release.
        for (int i = 0; i < 2; ++i)
            if (!driver.RunOneFrame(world)) return stop(1);
        if (*outcome == AutoplayOutcome::Clear) ++cleared;
        if (*outcome == AutoplayOutcome::Fail) ++failed;
        if (*outcome == AutoplayOutcome::Timeout) ++timeouts;
        if (std::string(button) == "revive") ++revives;

        std::string line = FormatResultJson(result);
        line.pop_back();  // the closing brace: the campaign's own fields follow
        char more[256];
        std::snprintf(more, sizeof more,
                      ",\"attempt\":%d,\"revived\":%s,\"button\":\"%s\",\"stored_stage\":%d,"
                      "\"stored_stars\":%d,\"stored_gems\":%d}",
                      attempt, revived ? "true" : "false", button,
                      bh::PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault),
                      bh::PlayerPrefs::GetInt(SaveKeys::Star(result.stage), 0),
                      bh::PlayerPrefs::GetInt(SaveKeys::GemCount, SaveKeys::GemCountDefault));
        std::printf("%s%s\n", line.c_str(), more);
        std::fflush(stdout);
    }
    std::printf(
        "{\"campaign\":%d,\"cleared\":%d,\"failed\":%d,\"timeouts\":%d,\"revives\":%d,"
        "\"stored_stage\":%d,\"stored_gems\":%d}\n",
        options.campaign, cleared, failed, timeouts, revives,
        bh::PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault),
        bh::PlayerPrefs::GetInt(SaveKeys::GemCount, SaveKeys::GemCountDefault));
    std::fflush(stdout);
    return stop(0);
}

}  // namespace app
