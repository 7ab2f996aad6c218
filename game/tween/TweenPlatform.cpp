#include "game/tween/TweenPlatform.h"

namespace TweenPlatform {
namespace {

// The stand-in ambient colour starts at the usual engines' default sky ambient.
bh::Color g_ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

}  // namespace

bh::Ref<Body> FindBody(bh::GameObject& target) { return target.GetComponent<bh::Rigidbody>(); }

void MoveBody(Body& body, const bh::Vector3& worldPosition) { body.MovePosition(worldPosition); }

bh::Color AmbientLight() {
    return g_ambientLight;
}

void SetAmbientLight(const bh::Color& color) {
    g_ambientLight = color;
}

}  // namespace TweenPlatform
