#pragma once
// The stage as the track's objects know it: what they report to it and the little they read
// of it. The stage controller implements it and is the stage of its scene from Awake until it
// goes (Enter, Leave); the track reaches it through Current() and knows nothing above it.
//
// Every report takes effect at once, inside the contact or trigger callback that makes it,
// as it always has: later callbacks of the same physics step read what it changed. A bomb
// may knock off a cube that joined a moment before and tests the boost a pickup has just
// started; the goal event hides the cubes before their later contacts of the step are
// handed out; the hole's pop-up reads the count its own ball raised. A list read after the
// step would show them the old stage, and play would change.
#include "engine/scene/Color.h"
#include "engine/scene/Vector3.h"
#include "game/SceneSeat.h"

namespace bh {
class GameObject;
class Material;
class ParticleSystemRenderer;
class Rigidbody;
class Transform;
}  // namespace bh
struct Materials;

// How the group's cubes look, for the track's objects that dress or colour them.
struct GroupLook {
    bool skinSystem = false;                       // skins are applied (IsSkinSystem)
    int ballSkin = 1;                              // the ball skin worn (BallSkinIndex)
    bh::Material* skinMaterial = nullptr;          // for skinned cubes that join
    bh::Material* plainMaterial = nullptr;         // for plain cubes that join (playerMat)
    bh::Color particleColor;                       // the skin's clash burst
    bh::Material* goalParticleMaterial = nullptr;  // the skin's finish hole effect
    bool skinned() const { return skinSystem && ballSkin != 1; }
};

class TrackStage {
public:
    virtual ~TrackStage() = default;

    // The stage of the running scene, or null.
    static TrackStage* Current() { return SceneSeat<TrackStage>::Current(); }

    // ---- What the track reads.
    virtual bh::Transform* GroupRoot() const = 0;  // every cube of the group is its child
    virtual GroupLook Look() const = 0;
    virtual const Materials& CurrentMaterialData() const = 0;
    virtual int BlockCount() const = 0;
    virtual int GoalInBlockCount() const = 0;
    virtual bool IsBoost() const = 0;

    // ---- The group.
    // A cube joined: it goes into the register, then it pops.
    virtual void AddBlockObject(bh::GameObject* go, bh::Rigidbody* rig) = 0;
    virtual void CubeJoined(bh::GameObject& cube) = 0;
    // One tick when vibration is on.
    virtual void PlayVibration() = 0;
    // A hazard knocked a cube off; the first cube a hazard takes is counted for the report.
    virtual void BlockRemove(bh::GameObject* go, bh::Rigidbody* rig) = 0;
    virtual void CountBombHit() = 0;
    virtual void ShowBombHit(const bh::Vector3& at) = 0;
    // A clash burst from the pool, hidden and still to be placed.
    virtual bh::ParticleSystemRenderer* GetBlckClashParticle() = 0;
    // A boosted group smashed a bomb at `at`.
    virtual void ShowBoostSmash(const bh::Vector3& at) = 0;

    // ---- Pickups, the goal and the hole.
    virtual void StartBoost(float boostspeed, float btime) = 0;
    // A speed pad doubles the stage's forward speed for the rest of the stage.
    virtual void SpeedUpPad() = 0;
    virtual void BlockGoalEvent() = 0;
    virtual void GoalInBallFunc() = 0;
    virtual void AddStageGem() = 0;
    virtual void ShowPlusOne(const bh::Vector3& at, bool gem) = 0;

protected:
    static void Enter(TrackStage* stage) { SceneSeat<TrackStage>::Take(stage); }
    // Only the stage that is current goes; a late call from an older one changes nothing.
    static void Leave(TrackStage* stage) { SceneSeat<TrackStage>::Leave(stage); }
};
