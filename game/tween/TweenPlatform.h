#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector3.h"

// What the tween engine writes outside the transform: physics bodies and the scene's ambient
// light colour, each reached through one function here and nowhere else.
namespace TweenPlatform {

using Body = bh::Rigidbody;

// The physics body of `target`, or null when it has none.
bh::Ref<Body> FindBody(bh::GameObject& target);

// Asks `body` to move to `worldPosition`; the next physics step carries it out.
void MoveBody(Body& body, const bh::Vector3& worldPosition);

// The scene's ambient light colour, as the renderer draws it.
bh::Color AmbientLight();
void SetAmbientLight(const bh::Color& color);

}  // namespace TweenPlatform
