#pragma once
// The counting volume under the finish hole: each finish ball that drops in counts once.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ResultPanelController;

class GoalChecker : public bh::Behaviour {
    BH_TYPE(GoalChecker, bh::Behaviour)
public:
    // The hole this counter belongs to; set by the hole before its first frame.
    bh::Ref<ResultPanelController> resultcontroller;

    void OnTriggerEnter(bh::Collider& other) override;

    // Whether the n-th arrival (1-based) shows a plain plus-one effect.
    static bool ShowsPlusOne(int goalCount);
};
