#include "game/track/GoalChecker.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/sound/GameSounds.h"
#include "game/track/FinishBall.h"
#include "game/track/ResultPanelController.h"
#include "game/track/TrackStage.h"

BH_REFLECT(GoalChecker) {
    b.Field("resultcontroller", &GoalChecker::resultcontroller);
}

bool GoalChecker::ShowsPlusOne(int goalCount) {
    return goalCount < 5 || goalCount % 10 == 0;
}

void GoalChecker::OnTriggerEnter(bh::Collider& other) {
    bh::GameObject* go = other.gameObject();
    if (!go->CompareTag("Player")) return;
    TrackStage* stage = TrackStage::Current();
    if (ResultPanelController* hole = resultcontroller.get()) hole->HoleInEffectPlay();
    if (!stage) return;
    stage->PlayVibration();  // a tick when vibration is on
    stage->GoalInBallFunc();

    const bh::Vector3 at = go->transform()->position();
    FinishBall* ball = go->GetComponent<FinishBall>();
    GameSounds::BallInHole(ball && ball->isGem);
    if (ball && ball->isGem) {
        stage->ShowPlusOne(at, true);
        stage->AddStageGem();
    } else if (ShowsPlusOne(stage->GoalInBlockCount())) {
        stage->ShowPlusOne(at, false);
    }
    // Counted once even if it bounces out and falls back in.
    go->tag = "Untagged";
    bh::Object::Destroy(go, 1.0f);
}
