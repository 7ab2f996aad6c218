#include "support/StageSession.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "support/AllocationCounter.h"

namespace benchsupport {

namespace {
constexpr const char* kGameScene = "GameScene";
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Ns(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

StageSession::StageSession() {
    world_ = std::make_unique<bh::World>();
    // With sound, as the game runs: the null device mixes every frame.
    world_->AddSystem<bh::AudioSystem>();
    bh::Random::InitState(1);
    bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
    bh::PhysicsSettings::LoadAndApply();
    const std::string scenes = bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes");
    ok_ = bh::SceneManager::LoadBuildList(scenes);
    if (ok_ && bh::SceneManager::GetBuildIndexByName(kGameScene) < 0) {
        std::vector<std::string> names;
        for (int i = 0; i < bh::SceneManager::sceneCountInBuildSettings(); ++i)
            names.push_back(bh::SceneManager::GetSceneNameByBuildIndex(i));
        names.push_back(kGameScene);
        bh::SceneManager::SetBuildList(std::move(names), scenes);
    }
    // The bot stands for the player's finger: its own time and allocations are left out
    // of the frame's.
    bh::InputSystem::Get().SetScript([this](bh::Vector2& position, bool& held) {
        const bool counting = AllocationCounter::counting();
        if (counting) {
            carried_ += AllocationCounter::count();
            AllocationCounter::Stop();
        }
        const auto t0 = Clock::now();
        bot_.Step(position, held);
        botTime_ += Clock::now() - t0;
        if (counting) AllocationCounter::Start();  // starts again from 0
    });
    // The world's own first frame (systems made, clocks started) is not the stage's cost.
    world_->Frame(kFrame);
}

StageSession::~StageSession() {
    app::AutoplayBot::Uninstall();
    world_.reset();
}

void StageSession::RequestStage(int stage, Look look) {
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, stage);
    // Worn looks must be owned, or set-up wears the plain ones (the ledger's rule).
    Ledger::GrantAndSelect(SkinKind::Ball, look.ball);
    Ledger::GrantAndSelect(SkinKind::BG, look.bg);
    bh::SceneManager::LoadScene(kGameScene);
}

void StageSession::Frame() {
    world_->Frame(kFrame);
}

StageSession::Measured StageSession::MeasuredFrame() {
    botTime_ = {};
    carried_ = 0;
    const auto t0 = Clock::now();
    AllocationCounter::Start();
    world_->Frame(kFrame);
    AllocationCounter::Stop();
    const auto d = Clock::now() - t0;
    return {d - botTime_, carried_ + AllocationCounter::count()};
}

bool StageSession::StartRun() {
    for (int i = 0; i < 600; ++i) {
        const GameManager* gm = GameManager::Instance();
        if (gm && gm->_state == GameState::Playing) return true;
        Frame();
    }
    return false;
}

FrameStats Summarise(std::vector<double> ns) {
    FrameStats s;
    if (ns.empty()) return s;
    double sum = 0;
    for (double v : ns) sum += v;
    s.meanNs = sum / static_cast<double>(ns.size());
    std::sort(ns.begin(), ns.end());
    s.medianNs = ns[ns.size() / 2];
    s.maxNs = ns.back();
    return s;
}

}  // namespace benchsupport
