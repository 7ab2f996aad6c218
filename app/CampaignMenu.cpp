#include "CampaignMenu.h"

#include <string>

#include "TapPoint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/StageNumberBTN.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

bool IsHomeBinding(const std::string& method) {
    return method == "onHomeButtonClick" || method == "onHomeBTNClick";
}

}  // namespace

bh::GameObject* ShownHomeButton() {
    if (!UIManager::Instance()) return nullptr;
    // Found by what it does, not where the scene puts it.
    for (bh::GameObject* root : bh::SceneManager::GetActiveScene().rootObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (bh::Button* b : root->GetComponentsInChildren<bh::Button>(false)) {
            for (const bh::UiBinding& binding : b->onClick.bindings) {
                if (IsHomeBinding(binding.method) && TapPointOf(b->gameObject()))
                    return b->gameObject();
            }
        }
    }
    return nullptr;
}

std::optional<MapButton> CurrentStageButton() {
    const MainMenuManager* menu = MainMenuManager::Instance();
    if (!menu) return std::nullopt;
    for (bh::GameObject* root : bh::SceneManager::GetActiveScene().rootObjects()) {
        if (!root->activeInHierarchy()) continue;
        for (StageNumberBTN* b : root->GetComponentsInChildren<StageNumberBTN>(false)) {
            if (b->nstageNum != menu->StageNum || !b->isAbleStage) continue;
            if (const std::optional<bh::Vector2> at = TapPointOfObject(b->gameObject()))
                return MapButton{*at, b->nstageNum};
        }
    }
    return std::nullopt;
}

}  // namespace app
