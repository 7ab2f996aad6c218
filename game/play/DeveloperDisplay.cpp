#include "game/play/DeveloperDisplay.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/content/ColorCode.h"
#include "game/content/SaveKeys.h"
#include "game/play/RendererColor.h"
#include "game/play/RigCamera.h"
#include "game/play/StageScreen.h"
#include "game/track/CubeRegister.h"
#include "game/track/ResultPanelController.h"

void DeveloperDisplay::ReadStored() {
    IsCM = bh::PlayerPrefs::GetInt(SaveKeys::CM, 0) != 0;
    if (IsCM) ApplyStoredDeveloperDisplay();
}

void DeveloperDisplay::ApplyStoredDeveloperDisplay() {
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
    if (bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange, 0) != 0 && rig_) {
        bh::Transform* rig = rig_->transform();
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

void DeveloperDisplay::PlayerHide(bool hide) {
    if (playerMarker) playerMarker->SetActive(!hide);
    for (bh::GameObject* go : group_.cubes) {
        if (!go || !go->CompareTag("Player")) continue;
        if (auto* r = go->GetComponent<bh::Renderer>()) r->SetEnabled(hide);
    }
}

void DeveloperDisplay::ThumbHide(bool hide) {
    IsThumb = hide;
    if (ThumbImage) ThumbImage->gameObject()->SetActive(IsThumb);
}

void DeveloperDisplay::UIHide(bool hide) {
    if (UICamera) UICamera->SetEnabled(hide);
}

void DeveloperDisplay::FPSShow(bool show) {
    if (screen_) screen_->ShowBlockCountLabel(show);
    if (FPSObject) FPSObject->SetActive(show);
}

void DeveloperDisplay::BGColorChange(bool hide, bh::Color _color) {
    if (!hide) return;
    if (seaMaterial_) seaMaterial_->color = _color;
    if (bh::Camera* cam = bh::Camera::main()) {
        cam->backgroundColor = _color;
        // The colour picked is the whole background: no theme gradient over it, and fog
        // fades toward it.
        cam->skyTopColor = cam->skyHorizonColor = cam->skyBottomColor = bh::Color();
    }
}

void DeveloperDisplay::FloorColorChange(bool, bh::Color _color) {
    if (bh::GameObject* floor = bh::GameObject::FindWithTag("Floor")) {
        bh::Transform* parent = floor->transform()->parent();
        bh::GameObject* root = parent ? parent->gameObject() : floor;
        for (bh::Renderer* r : root->GetComponentsInChildren<bh::Renderer>(true))
            SetColorOf(r, _color);
    }
    if (ResultPanelController* hole = screen_ ? screen_->FinishHole() : nullptr)
        for (bh::Renderer* r : hole->gameObject()->GetComponentsInChildren<bh::Renderer>(true))
            if (r->sharedMaterial) SetColorOf(r, _color);
}

void DeveloperDisplay::CameraFovChange(float _fov) {
    if (bh::Camera* cam = RigCamera(rig_.get())) cam->fieldOfView = _fov;
}

void DeveloperDisplay::FollowPointer() {
    if (!IsCM || !IsThumb || !UICamera || !ThumbImage) return;
    // The interface camera sees the canvas plane: the point under the pointer is taken
    // there. Through the camera alone a screen point at depth 0 is the camera's own
    // position, and the finger would never move.
    const bh::Vector3 pointer = bh::Input::mousePosition();
    const bh::Canvas* canvas = bh::Canvas::Of(ThumbImage->gameObject());
    const bh::Vector3 w = canvas ? canvas->ScreenToWorldPoint({pointer.x, pointer.y})
                                 : UICamera->ScreenToWorldPoint(pointer);
    bh::Transform* t = ThumbImage->transform();
    t->SetPosition({w.x, w.y, t->position().z});
}

bool DeveloperDisplay::OwnCamera() const {
    return IsCM && bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange, 0) != 0;
}
