#include "AutoplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "AutoplayDetails.h"
#include "AutoplayMonitor.h"
#include "AutoplayResult.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Driver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/content/StageRecords.h"
#include "game/play/GameManager.h"
#include "game/track/Goal.h"

namespace app {
namespace {

constexpr const char* kGameScene = "GameScene";

std::string RecordPath(int record) {
    return StageRecords::Path(record);
}

}  // namespace

StageReading ReadStage(const Options& options) {
    StageReading r;
    r.time = bh::Time::timeAsDouble();
    r.stage = options.stage;
    const GameManager* gm = GameManager::Instance();
    if (!gm) return r;
    r.present = true;
    r.state = static_cast<int>(gm->_state);
    r.blockCount = gm->blockcount;
    r.goalFired = GoalFired(*gm);
    r.stage = gm->realStageNum;
    r.cleared = gm->isClear();
    return r;
}

AutoplayResult CollectResult(const Options& options, AutoplayOutcome outcome,
                             const AutoplayMonitor& monitor) {
    AutoplayResult out;
    out.result = outcome;
    out.stage = options.stage;
    out.record = RecordForStage(options.stage);
    out.cubesAtGoal = monitor.cubesAtGoal();
    out.simSeconds = bh::Time::timeAsDouble();
    out.frames = bh::Time::frameCount();
    if (outcome == AutoplayOutcome::Timeout || outcome == AutoplayOutcome::Stopped)
        out.reached = monitor.Reached();
    if (const GameManager* gm = GameManager::Instance()) {
        out.stage = gm->realStageNum;
        out.record = gm->StageNum;
        out.balls = gm->goalBlockcount;
        out.target = gm->goalCount;
        out.threshold =
            gm->Is3StarGameSystem && gm->stagedata ? gm->stagedata->start1Count : gm->goalCount;
        out.gems = gm->gemcount;
        if (outcome == AutoplayOutcome::Clear) {
            // The stars the stage gave, not what the save holds: a clear that could not be
            // saved still earned them, and `saved` says whether they were kept.
            out.stars = gm->clearCount();
            out.saved = !gm->clearUnsaved();
        }
    }
    return out;
}

bool GoalFired(const GameManager& gm) {
    for (const bh::GameObject* cube : gm.m_AddBlockList) {
        if (cube && !cube->isDestroyed() && !cube->activeSelf()) return true;
    }
    if (!gm.MoveOnOff()) return false;
    for (const auto& goalObject : gm.goalList) {
        const bh::GameObject* go = goalObject.get();
        const Goal* goal = go ? go->GetComponent<Goal>() : nullptr;
        if (goal && goal->colliders && !goal->colliders->enabled()) return true;
    }
    return false;
}

int RecordForStage(int stage) {
    return StageRecords::ForStage(stage);
}

bool PrepareAutoplay(const Options& options) {
    const int record = RecordForStage(options.stage);
    std::string why;
    const std::string file = bh::Resources::FileFor(RecordPath(record), why);
    if (file.empty() || !bh::fs::Exists(file)) {
        bh::Log::Error("stage ", options.stage, " has no stage record (", RecordPath(record), ")");
        return false;
    }
    if (bh::SceneManager::GetBuildIndexByName(kGameScene) < 0) {
        // The bot goes straight to the game scene; a build list that only names the start-up
        // scene (which reaches the game scene its own way) must not stop it.
        const std::string scenes = bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes");
        if (!bh::fs::Exists(bh::fs::Join(scenes, std::string(kGameScene) + ".json"))) {
            bh::Log::Error("no scene named '", kGameScene, "' in ", scenes);
            return false;
        }
        bh::Log::Warning("'", kGameScene, "' is not in the build list; adding it for this run");
        std::vector<std::string> names;
        for (int i = 0; i < bh::SceneManager::sceneCountInBuildSettings(); ++i) {
            names.push_back(bh::SceneManager::GetSceneNameByBuildIndex(i));
        }
        names.push_back(kGameScene);
        bh::SceneManager::SetBuildList(std::move(names), scenes);
    }
    // The game scene reads the stage to play from the store as it is built. A save's map pick
    // (the stage played last, below the current one) would replay that stage instead, so the
    // pick is the bot's stage too.
    bh::PlayerPrefs::Commit(bh::PlayerPrefs::Batch()
                                .SetInt(SaveKeys::Stage, options.stage)
                                .SetInt(SaveKeys::PlayStageNum, options.stage));
    bh::SceneManager::LoadScene(kGameScene);
    return true;
}

AutoplaySession::AutoplaySession(const Options& options)
    // BH_AUTOPLAY_TRACE=1 logs what the bot sees and what the stage does, for tuning.
    : options_(options),
      trace_(std::getenv("BH_AUTOPLAY_TRACE") != nullptr),
      bot_(std::make_unique<AutoplayBot>(options.seed, trace_)),
      monitor_(options.maxSeconds) {
    bot_->Install();
    installed_ = true;
}

AutoplaySession::~AutoplaySession() {
    if (installed_) AutoplayBot::Uninstall();
}

bool AutoplaySession::Step(bh::World& world, bh::Driver& driver) {
    if (outcome_) return false;
    if (!driver.RunOneFrame(world)) return false;  // quit, the --frames limit or broken content
    const StageReading r = ReadStage(options_);
    if (trace_ && r.state != 1 && bh::Time::frameCount() % 10 == 0) {
        bh::Log::Info("stage t=", r.time, " state=", r.state, " cubes=", r.blockCount,
                      " goal=", r.goalFired);
    }
    outcome_ = monitor_.Update(r);
    return !outcome_;
}

int AutoplaySession::Finish(bh::World& world) {
    if (world.contentErrorCount() > 0) {
        // Not a result of play: the stage could not be built as its content says.
        AutoplayBot::Uninstall();
        installed_ = false;
        std::fprintf(stderr, "blockhole: stage %d: broken content: %s\n", options_.stage,
                     world.firstContentError().c_str());
        return 1;
    }
    const AutoplayResult result =
        CollectResult(options_, outcome_.value_or(AutoplayOutcome::Stopped), monitor_);
    AutoplayBot::Uninstall();
    installed_ = false;
    if (result.result == AutoplayOutcome::Stopped) {
        bh::Log::Warning("autoplay: the run ended before stage ", result.stage,
                         " was decided; it had reached: ", result.reached);
    } else {
        bh::Log::Info("autoplay: stage ", result.stage, " ", OutcomeName(result.result), " with ",
                      result.balls, " of ", result.threshold, " balls");
    }
    if (!options_.detailsFile.empty()) {
        AutoplayDetails details;
        if (const GameManager* gm = GameManager::Instance()) {
            details.cubesLost = gm->cubesLost();
            details.bombHits = gm->bombHits();
        }
        // The result line still counts without it; whoever asked for the file sees it missing.
        if (!bh::fs::WriteFileAtomic(options_.detailsFile, FormatDetailsJson(details) + "\n"))
            bh::Log::Error("autoplay: could not write ", options_.detailsFile);
    }
    std::printf("%s\n", FormatResultJson(result).c_str());
    std::fflush(stdout);
    return 0;
}

int RunAutoplay(const Options& options, bh::World& world, bh::Driver& driver) {
    AutoplaySession session(options);
    while (session.Step(world, driver)) {
    }
    return session.Finish(world);
}

}  // namespace app
