#include "game/ui/CameraScreenResolution.h"

#include "engine/render/Camera.h"
#include "engine/scene/Reflect.h"

BH_REFLECT(CameraScreenResolution) {
    b.Field("fovvalue", &CameraScreenResolution::fovvalue);
}

void CameraScreenResolution::Awake() {
    m_camera = GetComponent<bh::Camera>();
}

void CameraScreenResolution::Start() {
    if (m_camera) m_camera->fieldOfView = fovvalue;
}
