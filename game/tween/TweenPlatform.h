#pragma once

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector3.h"

// What the tween engine writes outside the transform: physics bodies and the scene's ambient
// light colour. Neither engine part exists yet, so each is reached through one function here
// and nowhere else; the switch to the real thing touches this file only.
namespace TweenPlatform {

// STAND-IN until engine/physics has its rigid body: the body of a record is the target's
// own transform. Switch to `using Body = bh::Rigidbody;`.
using Body = bh::Transform;

// The physics body of `target`, or null when it has none.
// STAND-IN: switch to `target.GetComponent<bh::Rigidbody>()`.
bh::Ref<Body> FindBody(bh::GameObject& target);

// Asks `body` to move to `worldPosition` (a kinematic move, carried out by the next physics
// step). STAND-IN: writes the world position at once; switch to the body's kinematic
// position move.
void MoveBody(Body& body, const bh::Vector3& worldPosition);

// The active scene's ambient light colour.
// STAND-IN until engine/render has its scene lighting settings: kept here; switch both to
// the renderer's ambient colour.
bh::Color AmbientLight();
void SetAmbientLight(const bh::Color& color);

}  // namespace TweenPlatform
