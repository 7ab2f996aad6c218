#include "game/menu/StageNumberBTN.h"

#include <algorithm>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Reflect.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventTrigger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/menu/MainMenuManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/sound/GameSounds.h"

namespace {
const char* const kMarkerName = "Map_Button_ani";

bool IsUnder(const bh::Transform* t, const bh::GameObject* ancestor) {
    for (; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

BH_REFLECT(StageNumberBTN) {
    b.Field("nstageNum", &StageNumberBTN::nstageNum);
    b.Field("stageNumText", &StageNumberBTN::stageNumText);
    b.Field("starsprite", &StageNumberBTN::starsprite);
    b.Field("buttonRenderer", &StageNumberBTN::buttonRenderer);
    b.Field("selectObject", &StageNumberBTN::selectObject);
    b.Field("isAbleStage", &StageNumberBTN::isAbleStage);
}

void StageNumberBTN::Awake() {
    FindParts();
}

void StageNumberBTN::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    bh::GameObject* go = gameObject();
    if (!stageNumText) stageNumText = go->GetComponentInChildren<bh::TextMesh>(true);
    if (!selectObject) {
        if (bh::Transform* t = transform()->Find(kMarkerName)) selectObject = t->gameObject();
    }
    if (!buttonRenderer) {
        buttonRenderer = go->GetComponent<bh::MeshRenderer>();
        if (!buttonRenderer) buttonRenderer = go->GetComponentInChildren<bh::MeshRenderer>(true);
    }
    if (starsprite.empty()) {
        // The marker may carry sprites of its own; only the button's stars count.
        for (bh::SpriteRenderer* s : go->GetComponentsInChildren<bh::SpriteRenderer>(true)) {
            if (selectObject && IsUnder(s->transform(), selectObject)) continue;
            starsprite.push_back(s);
        }
    }
}

void StageNumberBTN::Start() {
    trigger_ = gameObject()->GetComponent<bh::EventTrigger>();
    if (!trigger_) trigger_ = gameObject()->AddComponent<bh::EventTrigger>();
    // The map scrolls with the pointer as game code reads it, so a press that starts on a
    // button must stay visible to it.
    trigger_->consumePointer = false;
    trigger_->onPointerUp.AddListener([this](bh::PointerEventData&) { OnPointerUp(); });
    trigger_->onDrag.AddListener([this](bh::PointerEventData&) { isDrag = true; });
    trigger_->onEndDrag.AddListener([this](bh::PointerEventData&) { isDrag = false; });
}

void StageNumberBTN::SetStageNumber(int _stageNum) {
    FindParts();
    nstageNum = _stageNum;
    if (stageNumText) stageNumText->text = std::to_string(_stageNum);
    const int stored = SavedState::Stars(_stageNum);
    // A count outside what the button can show is drawn as far as it goes.
    const int count = std::clamp(stored, 0, static_cast<int>(starsprite.size()));

    MainMenuManager* menu = MainMenuManager::Instance();
    const int current = menu ? menu->StageNum : 1;
    auto setMaterials = [this, menu](const std::vector<bh::Material*> MainMenuManager::*list) {
        // An empty list in the scene leaves the look the button has rather than blanking it.
        if (buttonRenderer && menu && !(menu->*list).empty())
            buttonRenderer->SetSharedMaterials(menu->*list);
    };
    auto enableStars = [this](bool on) {
        for (bh::SpriteRenderer* s : starsprite)
            if (s) s->SetEnabled(on);
    };
    if (_stageNum == current) {
        enableStars(true);
        isAbleStage = true;
        setMaterials(&MainMenuManager::buttonMat_Green);
        if (selectObject) selectObject->SetActive(true);
    } else if (_stageNum < current) {
        setMaterials(&MainMenuManager::buttonMat_Clear);
        if (selectObject) selectObject->SetActive(false);
        enableStars(true);
        isAbleStage = true;
        for (int i = 0; i < count; ++i)
            if (starsprite[static_cast<size_t>(i)] && menu)
                starsprite[static_cast<size_t>(i)]->sprite = menu->FullstarSprite;
    } else {
        isAbleStage = false;
        setMaterials(&MainMenuManager::buttonMat_Gray);
        if (selectObject) selectObject->SetActive(false);
        enableStars(false);
    }
}

void StageNumberBTN::OnPointerUp() {
    if (isDrag || !isAbleStage) return;
    GameSounds::Click(false);
    bh::PlayerPrefs::SetInt(SaveKeys::PlayStageNum, nstageNum);
    if (MainMenuManager* menu = MainMenuManager::Instance()) menu->GameStart();
    KestrinUtill::Instance()->GoScene("GameScene");
}
