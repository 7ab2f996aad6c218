#include "game/menu/CurrentStageLine.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflect.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"

BH_REFLECT(CurrentStageLine) {
    b.Field("mainmenumapcontrollers", &CurrentStageLine::mainmenumapcontrollers);
    b.Field("minObjectBtn", &CurrentStageLine::minObjectBtn);
}

void CurrentStageLine::OnTriggerEnter(bh::Collider& other) {
    auto* button = other.gameObject()->GetComponent<StageNumberBTN>();
    if (!button) return;  // the sea, decoration: only stage buttons mark the line
    minObjectBtn = other.gameObject();
    if (mainmenumapcontrollers) mainmenumapcontrollers->SetMinLineNumber(button->nstageNum);
}
