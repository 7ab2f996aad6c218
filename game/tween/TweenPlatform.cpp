#include "game/tween/TweenPlatform.h"

#include "engine/render/RenderSettings.h"

namespace TweenPlatform {

bh::Ref<Body> FindBody(bh::GameObject& target) { return target.GetComponent<bh::Rigidbody>(); }

void MoveBody(Body& body, const bh::Vector3& worldPosition) { body.MovePosition(worldPosition); }

bh::Color AmbientLight() { return bh::RenderSettings::ambientLight(); }

void SetAmbientLight(const bh::Color& color) { bh::RenderSettings::SetAmbientLight(color); }

}  // namespace TweenPlatform
