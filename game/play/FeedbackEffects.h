#pragma once
// What the player sees on top of what the game decides: a pop when a cube joins, a blast
// where a bomb hits, speed lines while a boost runs, "+1" pop-ups over the finish hole and a
// grey wash over a failed stage. Every effect is a clone made at set-up and shown again from
// a ring; none of them carries a collider, so play runs exactly as without them.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector3.h"
#include "game/play/EffectRing.h"

class RisePopup;

namespace bh {
class Image;
}

class FeedbackEffects : public bh::Behaviour {
    BH_TYPE(FeedbackEffects, bh::Behaviour)
public:
    static FeedbackEffects* Instance();

    // Templates, cloned into rings before the first frame.
    bh::Ref<bh::GameObject> joinPop;     // carries a JoinPop
    bh::Ref<bh::GameObject> bombHit;     // bright core and smoke ring, hides itself
    bh::Ref<bh::GameObject> boostSmash;  // a boosted group smashing a bomb
    bh::Ref<bh::GameObject> plusOne;     // carries a RisePopup
    bh::Ref<bh::GameObject> gemPlusOne;  // carries a RisePopup
    // Scene objects.
    bh::Ref<bh::GameObject> boostLines;  // speed lines, shown while a boost runs
    bh::Ref<bh::Image> failTint;         // full-screen grey, faded in on a fail
    float failTintAlpha = 0.5f;
    float failTintTime = 0.4f;  // seconds to fade in
    // How far ahead of the group's root the speed lines stand.
    bh::Vector3 boostLinesOffset{0, 1, 12};
    // Pop-ups appear this high over the hole, whatever depth the ball was counted at, and
    // this far towards the camera, in front of the hole's own count.
    float plusOneHeight = 0.3f;
    float plusOneForward = -1.5f;
    // Balls drop in side by side: successive pop-ups fan out across the hole this far so
    // they do not stack into one blot.
    float plusOneSpread = 1.8f;
    // A "+1" within this long of the last one of its kind joins it ("+2", a bump) rather
    // than showing a copy of its own over it.
    float plusOneMergeTime = 0.3f;

    static constexpr int kJoinPops = 24;
    static constexpr int kBombHits = 6;
    static constexpr int kBoostSmashes = 4;
    static constexpr int kPlusOnes = 16;
    static constexpr int kGemPlusOnes = 8;

    // Each does nothing when there is no controller in the scene.
    static void CubeJoined(bh::GameObject& cube);
    static void BombHit(const bh::Vector3& at);
    // False when there is no ring for it (the caller may show the effect its own way).
    static bool BoostSmash(const bh::Vector3& at);
    static bool PlusOne(const bh::Vector3& ballAt, bool gem);
    static void StageFailed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateBoostLines();
    void UpdateFailTint();
    EffectRing joinPops_, bombHits_, boostSmashes_, plusOnes_, gemPlusOnes_;
    int plusOnesShown_ = 0;
    bh::Ref<RisePopup> lastPlusOne_, lastGemPlusOne_;
    bool failing_ = false;
    float failAge_ = 0;
    static FeedbackEffects* instance_;
};
