#pragma once
// The root of an interface. A screen-space canvas covers the window: its rectangle is the
// window in canvas units, scaled from the reference resolution (1080 x 1920, portrait) by
// the usual "scale with screen size" rule, and it is drawn after every 3D camera. A
// world-space canvas is a flat panel in the scene (a label over the finish hole), sized by
// its RectTransform and seen through the main camera.
//
// Scaling: screenMatchMode Expand (the default) picks the scale at which the whole reference
// rectangle fits the window. On every phone at least as tall as 9:16 that is the same as
// matching the width (the canvas is 1080 wide and taller than 1920), and on a wider window
// (a tablet, a desktop window) it matches the height, so nothing designed for the reference
// rectangle is ever cut off. MatchWidthOrHeight blends the two by matchWidthOrHeight (0 width,
// 1 height) in log space; Shrink picks the larger scale.
//
// A canvas may name its interface camera (`renderCamera`): while that object is inactive, or
// its component of type "Camera" is disabled, the canvas is neither drawn nor hit by the
// pointer (the developer switch that turns the interface camera off hides the interface).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/ui/UiRect.h"

namespace bh {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class Canvas final : public Component {
    BH_TYPE(Canvas, Component)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    Ref<GameObject> renderCamera;

    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Window pixels per canvas unit (screen space; 1 for world space).
    float scaleFactor() const;
    // The canvas rectangle in canvas units, relative to its centre: x = -width / 2.
    UiRect rect() const;
    // Drawn and hit by the pointer this frame.
    bool IsShown() const;

    // Window pixels (origin bottom-left) to canvas units from the canvas centre, and back.
    Vector2 ScreenToCanvasPoint(Vector2 pixels) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // The world point on the canvas plane under a window pixel (where a widget must go to sit
    // under the pointer: set its Transform position to it).
    Vector3 ScreenToWorldPoint(Vector2 pixels) const;

    // The scale rule on its own, for a window of `width` x `height` pixels.
    static float ScaleFor(float width, float height, Vector2 reference, ScreenMatchMode mode,
                          float match);
    // The canvas that owns `go` (the nearest root canvas above it, itself included).
    static Canvas* Of(const GameObject* go);
    // Is `go` the root of a canvas (a Canvas with no canvas above it)?
    static bool IsRoot(const Canvas* canvas);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bh
