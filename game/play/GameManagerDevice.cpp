// The stage controller: the developer display mode. The class is spread over a few
// files by concern.
#include "game/play/GameManager.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/ColorCode.h"
#include "game/content/SaveKeys.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManagerLabels.h"
#include "game/play/StageContentCheck.h"
#include "game/play/StageLog.h"
#include "game/play/StageScreen.h"
#include "game/track/Block.h"
#include "game/track/FinishBall.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"

using game_play_detail::SetColorOf;

// ---- Developer display mode: the panel that drives it comes with the developer tools;
// the display switches themselves are here.

void GameManager::ApplyStoredDeveloperDisplay() {
    PlayerHide(bh::PlayerPrefs::GetInt(SaveKeys::PlayerShow, 0) == 0);
    IsThumb = bh::PlayerPrefs::GetInt(SaveKeys::ThumbShow, 0) != 0;
    ThumbHide(IsThumb);
    UIHide(bh::PlayerPrefs::GetInt(SaveKeys::UIShow, 0) == 0);
    // Stored colours are read as the panel reads them: every form it offers (#RGB too), and
    // white with a log line for a text that is not a colour code.
    auto storedColor = [](const char* key) {
        return ColorCode::Read(bh::PlayerPrefs::GetString(key));
    };
    if (bh::PlayerPrefs::GetInt(SaveKeys::BGColor, 0) != 0)
        BGColorChange(true, storedColor(SaveKeys::HexBGColor));
    if (bh::PlayerPrefs::GetInt(SaveKeys::FloorColor, 0) != 0)
        FloorColorChange(false, storedColor(SaveKeys::HexFLColor));
    if (bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange, 0) != 0) {
        if (bh::Camera* cam = bh::Camera::main())
            cam->fieldOfView = bh::PlayerPrefs::GetFloat(SaveKeys::CMFov, cam->fieldOfView);
    }
    if (bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange, 0) != 0 && MainMoveObject) {
        bh::Transform* rig = MainMoveObject->transform();
        const bh::Vector3 p = rig->position();
        const bh::Vector3 e = rig->eulerAngles();
        rig->SetPosition({bh::PlayerPrefs::GetFloat(SaveKeys::PosX, p.x),
                          bh::PlayerPrefs::GetFloat(SaveKeys::PosY, p.y),
                          bh::PlayerPrefs::GetFloat(SaveKeys::PosZ, p.z)});
        rig->SetEulerAngles({bh::PlayerPrefs::GetFloat(SaveKeys::RotX, e.x),
                             bh::PlayerPrefs::GetFloat(SaveKeys::RotY, e.y),
                             bh::PlayerPrefs::GetFloat(SaveKeys::RotZ, e.z)});
    }
    FPSShow(bh::PlayerPrefs::GetInt(SaveKeys::FPSShow, 0) != 0);
}

void GameManager::PlayerHide(bool hide) {
    if (playerMarker) playerMarker->SetActive(!hide);
    for (bh::GameObject* go : m_AddBlockList) {
        if (!go || !go->CompareTag("Player")) continue;
        if (auto* r = go->GetComponent<bh::Renderer>()) r->SetEnabled(hide);
    }
}

void GameManager::ThumbHide(bool hide) {
    IsThumb = hide;
    if (ThumbImage) ThumbImage->gameObject()->SetActive(IsThumb);
}

void GameManager::UIHide(bool hide) {
    if (UICamera) UICamera->SetEnabled(hide);
}

void GameManager::FPSShow(bool show) {
    if (UiManger) UiManger->ShowBlockCountLabel(show);
    if (FPSObject) FPSObject->SetActive(show);
}

void GameManager::BGColorChange(bool hide, bh::Color _color) {
    if (!hide) return;
    if (BGSeaMat) BGSeaMat->color = _color;
    if (bh::Camera* cam = bh::Camera::main()) {
        cam->backgroundColor = _color;
        // The colour picked is the whole background: no theme gradient over it, and fog
        // fades toward it.
        cam->skyTopColor = cam->skyHorizonColor = cam->skyBottomColor = bh::Color();
    }
}

void GameManager::FloorColorChange(bool, bh::Color _color) {
    if (bh::GameObject* floor = bh::GameObject::FindWithTag("Floor")) {
        bh::Transform* parent = floor->transform()->parent();
        bh::GameObject* root = parent ? parent->gameObject() : floor;
        for (bh::Renderer* r : root->GetComponentsInChildren<bh::Renderer>(true))
            SetColorOf(r, _color);
    }
    if (ResultPanelController* hole = UiManger ? UiManger->FinishHole() : nullptr)
        for (bh::Renderer* r : hole->gameObject()->GetComponentsInChildren<bh::Renderer>(true))
            if (r->sharedMaterial) SetColorOf(r, _color);
}

void GameManager::CameraFovChange(float _fov) {
    if (bh::Camera* cam = RigCamera()) cam->fieldOfView = _fov;
}
