#include "TapPoint.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/tween/TweenManager.h"

namespace app {

namespace {

TapCheck Check(bh::GameObject* go, bool inWindow) {
    TapCheck check;
    if (!go) {
        check.why = "not found: missing or hidden";
        return check;
    }
    if (!go->activeInHierarchy()) {
        check.why = "hidden";
        return check;
    }
    if (auto* s = go->GetComponent<bh::Selectable>(); s && !s->IsInteractable()) {
        check.why = "not interactable";
        return check;
    }
    if (TweenManager::GetSharedInstance()->IsTargetObject(go)) {
        check.why = "sliding or popping in";
        return check;
    }
    const auto* rt = go->GetComponent<bh::RectTransform>();
    if (!rt) {
        check.why = "not an interface control";
        return check;
    }
    const bh::UiRect r = rt->rect();
    const bh::Vector3 c = rt->layoutToPixels().MultiplyPoint({r.center().x, r.center().y, 0});
    const bh::Vector2 at{c.x, c.y};
    // Moved out of view (a window put away below the screen) is gone for a finger.
    if (inWindow && (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(bh::Screen::width()) ||
                     at.y >= static_cast<float>(bh::Screen::height()))) {
        check.why = "off the screen";
        return check;
    }
    // A player cannot tap what something else covers.
    const bh::GameObject* hit = bh::UiSystem::Get().RaycastInterface(at);
    if (!hit || !hit->transform()->IsChildOf(go->transform())) {
        check.why = hit ? "covered by " + hit->name : "not taking presses";
        return check;
    }
    check.at = at;
    return check;
}

}  // namespace

TapCheck CheckTapPoint(bh::GameObject* go) {
    return Check(go, true);
}

std::optional<bh::Vector2> TapPointOf(bh::GameObject* go) {
    return Check(go, false).at;
}

std::optional<bh::Vector2> TapPointOfObject(bh::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    const bh::Camera* camera = bh::Camera::main();
    if (!camera) return std::nullopt;
    const bh::Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
    if (s.z <= 0) return std::nullopt;  // behind the camera
    if (s.x < 0 || s.y < 0 || s.x >= static_cast<float>(camera->pixelWidth()) ||
        s.y >= static_cast<float>(camera->pixelHeight()))
        return std::nullopt;
    const bh::Vector2 at{s.x, s.y};
    const bh::GameObject* hit = bh::UiSystem::Get().PressTargetAt(at);
    if (!hit || !hit->transform()->IsChildOf(go->transform())) return std::nullopt;
    return at;
}

}  // namespace app
