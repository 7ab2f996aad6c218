#pragma once
// The stage's developer display mode (IsCM): the group's cubes hidden behind a marker, a finger
// image that follows the pointer, no interface camera, the background, floor and camera
// overridden, the frame rate shown. The developer panel calls the switches while a stage
// exists; before its first frame every game scene applies the stored settings again, when
// "CM" says the mode is on.
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Camera;
class Image;
class Material;
}  // namespace bh
class CubeRegister;
class StageScreen;

class DeveloperDisplay {
public:
    // What the switches act on besides their own objects: the group's register, the stage's
    // screen, the sea's material and the camera rig, all the stage controller's.
    DeveloperDisplay(const CubeRegister& group, const bh::Ref<StageScreen>& screen,
                     bh::Material* const& seaMaterial, const bh::Ref<bh::GameObject>& rig)
        : group_(group), screen_(screen), seaMaterial_(seaMaterial), rig_(rig) {}

    bool IsCM = false;
    // Shown in place of the cubes; the finger image and whether it shows; the camera that
    // draws the interface; the frame-rate display.
    bh::Ref<bh::GameObject> playerMarker;
    bh::Ref<bh::Image> ThumbImage;
    bool IsThumb = false;
    bh::Ref<bh::Camera> UICamera;
    bh::Ref<bh::GameObject> FPSObject;

    // Before the first frame: "CM" read, and when the mode is on, the stored settings.
    void ReadStored();
    void ApplyStoredDeveloperDisplay();
    void PlayerHide(bool hide);
    void ThumbHide(bool hide);
    void UIHide(bool hide);
    void FPSShow(bool show);
    void BGColorChange(bool hide, bh::Color _color);
    void FloorColorChange(bool hide, bh::Color _color);
    void CameraFovChange(float _fov);
    // Every frame: the finger image follows the pointer while it shows in the mode.
    void FollowPointer();
    // The developer set the camera rig: it stays where it was put.
    bool OwnCamera() const;

private:
    const CubeRegister& group_;
    const bh::Ref<StageScreen>& screen_;
    bh::Material* const& seaMaterial_;
    const bh::Ref<bh::GameObject>& rig_;
};
