#pragma once
// The game camera: one of the camera rig's descendants, found again each time it is needed
// (a developer may swap the rig's children).
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

inline bh::Camera* RigCamera(const bh::GameObject* rig) {
    return rig ? rig->GetComponentInChildren<bh::Camera>(true) : nullptr;
}
