#pragma once
// The stage line: a trigger fixed in the view that notes the stage button passing it and
// tells the map, which colours the sea and limits scrolling past the current stage from it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class MainMenuMapController;

class CurrentStageLine : public bh::Behaviour {
    BH_TYPE(CurrentStageLine, bh::Behaviour)
public:
    bh::Ref<MainMenuMapController> mainmenumapcontrollers;
    bh::Ref<bh::GameObject> minObjectBtn;

    void OnTriggerEnter(bh::Collider& other) override;
};
