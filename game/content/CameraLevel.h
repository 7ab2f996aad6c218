#pragma once
// Camera height and distance of a stage segment. GameManager names it GameManager::CameraLevel;
// it lives here so the stage records do not depend on the stage controller.
#include <cstdint>

enum class CameraLevel : int32_t {
    Normal = 0,  // rig at height 20, z -1
    Middle = 1,  // rig at height 30, z -11
    Long = 2,    // rig at height 40, z -22
};
