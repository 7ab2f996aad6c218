#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/BombBlock.h"
#include "game/track/GameState.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/ResultPanelController.h"

namespace app {
namespace {

constexpr int kFramesBetweenTaps = 12;

float HalfWidth(const bh::GameObject& go, float fallback) {
    if (const auto* r = go.GetComponent<bh::Renderer>()) {
        const float e = r->bounds().extents.x;
        if (e > 0) return e;
    }
    return fallback;
}

// Where a moving bomb will be `t` seconds from now (straight shuttles and circles).
bh::Vector3 PredictBomb(const BombBlock& bomb, const bh::Vector3& now, float t) {
    if (!bomb.isMoveBlock || t <= 0) return now;
    if (bomb.movetype == BombBlock::MoveType::Rotation) {
        const float a = bomb.fMoveTime + t * bomb.fMoveSpeed;
        return bomb.beginPosition +
               bh::Vector3{std::cos(a) * bomb.moveradius, 0, std::sin(a) * bomb.moveradius};
    }
    return PredictShuttle(bomb.WayPoint_Start, bomb.WayPoint_End, now, bomb.isMoveDirection,
                          bomb.fMoveSpeed, t);
}

// The first gate ahead of the group that can still fire: switched on, and low enough for
// cubes on the floor to enter (a checkpoint stripe may carry a gate out of reach).
const Goal* NextGoal(const GameManager& gm, float frontZ, float groupY) {
    for (const auto& goalObject : gm.goalList) {
        bh::GameObject* go = goalObject.get();
        if (!go || !go->activeInHierarchy()) continue;
        const Goal* goal = go->GetComponent<Goal>();
        if (!goal) continue;
        if (go->transform()->position().z + 1.0f < frontZ) continue;
        if (const bh::BoxCollider* box = goal->colliders.get()) {
            if (!box->enabled()) continue;
            const float y = go->transform()->position().y + box->center.y;
            if (std::fabs(y - groupY) > 0.5f * box->size.y + 1.5f) continue;
        }
        return goal;
    }
    return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(uint32_t seed, bool trace)
    : rng_(seed * 2654435761u + 0x9e3779b9u), trace_(trace) {
    if (rng_ == 0) rng_ = 1;
    // Each seed plays like a different player: how far ahead it looks, how wide a berth it
    // gives bombs, how often it changes its mind and how well it aims at the hole. The same
    // stage over several seeds then tells a sure clear from a lucky one.
    aimOffset_ = (NextUnit() - 0.5f) * 1.0f;
    tuning_.lookAhead *= 0.7f + 0.4f * NextUnit();
    tuning_.bombMargin *= 0.8f + 0.5f * NextUnit();
    reactFrames_ = 1 + static_cast<int>(NextUnit() * 4.0f);
}

float AutoplayBot::NextUnit() {
    // xorshift32: the bot's own stream, apart from the game's.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void AutoplayBot::Install() {
    bh::InputSystem::Get().SetScript(
        [this](bh::Vector2& position, bool& held) { Step(position, held); });
}

void AutoplayBot::Uninstall() {
    if (bh::World::Current()) bh::InputSystem::Get().SetScript(nullptr);
}

void AutoplayBot::Step(bh::Vector2& position, bool& held) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        finger_.held = false;
    } else if (gm->_state == GameState::Ready) {
        Tap();
    } else if (gm->_state == GameState::Playing) {
        if (startPress_) {
            startPress_ = false;
            finger_.held = false;
        } else {
            Steer();
        }
    } else {
        finger_.held = false;  // the run is over; the result screen is not the bot's business
    }
    framesUp_ = finger_.held ? 0 : framesUp_ + 1;
    position = {finger_.x, finger_.y};
    held = finger_.held;
}

void AutoplayBot::Tap() {
    // Press and release over the middle of the ready screen; again now and then while the
    // stage still waits (a scene that is still settling may miss the first one).
    if (finger_.held) {
        finger_.held = false;
        startPress_ = false;
    } else if (framesUp_ >= kFramesBetweenTaps) {
        startPress_ = true;
        finger_ = {true, 0.5f * static_cast<float>(bh::Screen::width()),
                   0.45f * static_cast<float>(bh::Screen::height())};
    }
}

void AutoplayBot::Steer() {
    GameManager& gm = *GameManager::Instance();
    InputController* ic = gm.Inputcontroller.get();
    BotSnapshot s;
    float sumX = 0, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    int n = 0;
    float groupY = 0;
    for (bh::GameObject* cube : gm.m_AddBlockList) {
        if (!cube || cube->isDestroyed() || !cube->activeInHierarchy()) continue;
        const bh::Vector3 p = cube->transform()->position();
        const float h = HalfWidth(*cube, 0.5f);
        s.groupCubes.push_back({p.x, p.z, h, 1});
        groupY = p.y;
        sumX += p.x;
        minX = std::min(minX, p.x - h);
        maxX = std::max(maxX, p.x + h);
        minZ = std::min(minZ, p.z - h);
        maxZ = std::max(maxZ, p.z + h);
        ++n;
    }
    if (n == 0 || !ic) {
        finger_.held = false;
        return;
    }
    s.centerX = sumX / static_cast<float>(n);
    for (BotItem& g : s.groupCubes) g.x -= s.centerX;
    s.spanLeft = minX - s.centerX;
    s.spanRight = maxX - s.centerX;
    s.frontZ = maxZ;
    s.backZ = minZ;
    s.speed = std::max(gm.mapSpeed + gm.f_boostDuration, 0.1f);
    s.lateralSpeed = ic->PlayerMoveSpeed;
    s.laneMinX = ic->MinX;
    s.laneMaxX = ic->MaxX;
    s.previousTargetX = previousTarget_;

    const BotTuning& tuning = tuning_;
    const float nearZ = s.backZ - 2.0f, farZ = s.frontZ + tuning.lookAhead;
    float holeZ = 0, holeMid = 0, holeReach = 0;
    bool holeMoves = false;
    for (bh::Behaviour* b : bh::World::Get().behaviours()) {
        if (!b || !b->isActiveAndEnabled()) continue;
        bh::GameObject* go = b->gameObject();
        if (const auto* block = dynamic_cast<const Block*>(b)) {
            if (!go->CompareTag("Block")) continue;  // already in the group
            const bh::Vector3 p = go->transform()->position();
            if (p.z < nearZ || p.z > farZ) continue;
            BotItem item{p.x, p.z, block->extend.x > 0 ? block->extend.x : 0.5f, 1};
            item.value = static_cast<float>(std::max(block->FinishBallCount, 1)) *
                         (block->blocktype == Block::BlockType::gem ? 1.5f : 1.0f);
            s.cubes.push_back(item);
        } else if (const auto* bomb = dynamic_cast<const BombBlock*>(b)) {
            const bh::Vector3 p = go->transform()->position();
            if (p.z < nearZ || p.z > farZ + 4) continue;
            const float h = HalfWidth(*go, 0.5f);
            s.bombs.push_back({p.x, p.z, h, 1});
            if (bomb->isMoveBlock) {
                // Also where it will be when the group gets there.
                const float t = std::max(p.z - s.frontZ, 0.0f) / s.speed;
                const bh::Vector3 q = PredictBomb(*bomb, p, t);
                s.bombs.push_back({q.x, q.z, h, 1});
            }
        } else if (const auto* hole = dynamic_cast<const ResultPanelController*>(b)) {
            bh::GameObject* piece = hole->centerHoletrans.get();
            if (!piece) continue;
            const float x = piece->transform()->position().x;
            const double now = bh::Time::timeAsDouble();
            if (holeSeen_ && now > lastHoleTime_) {
                holeVelocity_ = static_cast<float>((x - lastHoleX_) / (now - lastHoleTime_));
            }
            holeSeen_ = true;
            lastHoleX_ = x;
            lastHoleTime_ = now;
            s.hasHole = true;
            s.holeX = x;
            holeZ = piece->transform()->position().z;
            // It turns where its edge meets the floor's edge.
            const bh::Transform* floor = piece->transform()->parent();
            holeMid = floor ? floor->position().x : 0.0f;
            holeReach = std::max(
                hole->sidehalfwidth - 0.5f * piece->transform()->localScale().x * hole->holewidth,
                0.0f);
            holeMoves = hole->isPingPong && hole->IsAutoReSize;
        }
    }
    if (const Goal* goal = NextGoal(gm, s.frontZ, groupY)) {
        s.goalZ = goal->transform()->position().z;
        if (s.hasHole) {
            // Aim where the hole will be when the balls get there: the group's way to the
            // gate, then the balls' flight, with the hole turning at the floor's edges.
            const float power = std::max(ic->BallEndPower, 1.0f);
            const float t = std::max(s.goalZ - s.frontZ, 0.0f) / s.speed +
                            std::max(holeZ - s.goalZ, 0.0f) / power + 0.1f;
            if (holeMoves && std::fabs(holeVelocity_) > 1e-3f && holeReach > 0) {
                const bh::Vector3 a{holeMid - holeReach, 0, 0}, b{holeMid + holeReach, 0, 0};
                s.holeX = PredictShuttle(a, b, {s.holeX, 0, 0}, holeVelocity_ > 0,
                                         std::fabs(holeVelocity_), t)
                              .x;
            }
            s.holeX += aimOffset_;
        }
    } else {
        s.hasHole = false;
    }

    // A player reacts a few frames late: between looks the finger keeps its last aim.
    const bool look = ++framesSinceLook_ >= reactFrames_;
    if (look) framesSinceLook_ = 0;
    const float target = look ? ChooseTargetX(s, tuning) : previousTarget_;
    previousTarget_ = target;
    if (trace_ && bh::Time::frameCount() % 10 == 0) {
        bh::Log::Info("bot t=", bh::Time::time(), " cubes=", n, " centre=", s.centerX, " span=[",
                      s.spanLeft, ",", s.spanRight, "] front=", s.frontZ, " lane=[", s.laneMinX,
                      ",", s.laneMaxX, "] target=", target, " loose=", s.cubes.size(),
                      " bombs=", s.bombs.size(), " hole=", s.hasHole ? s.holeX : 0.0f,
                      " gate=", s.goalZ, " finger=", finger_.held ? finger_.x : -1.0f, " root=",
                      gm.playerObject ? gm.playerObject->transform()->position().z : 0.0f);
    }

    PointerPlanInput in;
    in.finger = finger_;
    in.centerX = s.centerX;
    in.desiredX = target;
    in.gain = ic->touchvalue > 0 ? ic->touchvalue : 0.03f;
    in.screenWidth = static_cast<float>(bh::Screen::width());
    in.screenHeight = static_cast<float>(bh::Screen::height());
    in.anchor = {finger_.x, s.centerX};
    if (finger_.held && !ic->holeTouchPosition.empty() &&
        ic->holeTouchPosition.size() == gm.m_AddBlockRigidbodyList.size()) {
        // The steering's own anchor: its finger x and the mean of its cube anchors.
        float sum = 0;
        for (const bh::Vector3& a : ic->holeTouchPosition) sum += a.x;
        in.anchor = {ic->firstTouchPosition.x,
                     sum / static_cast<float>(ic->holeTouchPosition.size())};
    }
    finger_ = PlanPointer(in);
}

}  // namespace app
