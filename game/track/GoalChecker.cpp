#include "game/track/GoalChecker.h"
#include "game/sound/GameSounds.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/FinishBall.h"
#include "game/play/GameManager.h"
#include "game/track/ResultPanelController.h"

BH_REFLECT(GoalChecker) {
    b.Field("resultcontroller", &GoalChecker::resultcontroller);
}

bool GoalChecker::ShowsPlusOne(int goalCount) {
    return goalCount < 5 || goalCount % 10 == 0;
}

void GoalChecker::OnTriggerEnter(bh::Collider& other) {
    bh::GameObject* go = other.gameObject();
    if (!go->CompareTag("Player")) return;
    GameManager* gm = GameManager::Instance();
    if (ResultPanelController* hole = resultcontroller.get()) hole->HoleInEffectPlay();
    if (!gm) return;
    if (gm->IsVibration()) gm->AndroidVibration();
    gm->GoalInBallFunc();

    const bh::Vector3 at = go->transform()->position();
    FinishBall* ball = go->GetComponent<FinishBall>();
    GameSounds::BallInHole(ball && ball->isGem);
    if (ball && ball->isGem) {
        if (gm->Fx_GemPlusOneObject && !FeedbackEffects::PlusOne(at, true))
            bh::Instantiate(gm->Fx_GemPlusOneObject.get(), at, bh::Quaternion::identity());
        gm->AddStageGem();
    } else if (ShowsPlusOne(gm->GoalInBlockCount())) {
        // From the pool when the scene has one: no clone in the frame of the count.
        if (gm->Fx_PlusOneObject && !FeedbackEffects::PlusOne(at, false))
            bh::Instantiate(gm->Fx_PlusOneObject.get(), at, bh::Quaternion::identity());
    }
    // Counted once even if it bounces out and falls back in.
    go->tag = "Untagged";
    bh::Object::Destroy(go, 1.0f);
}
