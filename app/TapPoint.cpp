#include "TapPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/tween/TweenManager.h"

namespace app {

std::optional<bh::Vector2> TapPointOf(bh::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    if (auto* s = go->GetComponent<bh::Selectable>(); s && !s->IsInteractable())
        return std::nullopt;
    if (TweenManager* tweens = TweenManager::GetSharedInstance(); tweens->IsTargetObject(go))
        return std::nullopt;
    const auto* rt = go->GetComponent<bh::RectTransform>();
    if (!rt) return std::nullopt;
    const bh::UiRect r = rt->rect();
    const bh::Vector3 c = rt->layoutToPixels().MultiplyPoint({r.center().x, r.center().y, 0});
    const bh::Vector2 at{c.x, c.y};
    // A player cannot tap what something else covers.
    const bh::GameObject* hit = bh::UiSystem::Get().RaycastInterface(at);
    if (!hit || !hit->transform()->IsChildOf(go->transform())) return std::nullopt;
    return at;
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
