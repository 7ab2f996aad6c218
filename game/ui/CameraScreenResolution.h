#pragma once
// Gives its camera one vertical field of view on every screen shape.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Camera;
}

class CameraScreenResolution : public bh::Behaviour {
    BH_TYPE(CameraScreenResolution, bh::Behaviour)
public:
    float fovvalue = 60.0f;  // degrees
    bh::Ref<bh::Camera> m_camera;

    void Awake() override;
    void Start() override;
};
