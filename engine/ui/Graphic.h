#pragma once
// Something an interface element draws (an image, a label). Its colour is multiplied by the
// tint of the control that owns it (a pressed button darkens), by a fade its control sets (a
// toggle's check mark) and by the alpha of every CanvasGroup above it.
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiRect.h"

namespace bh {

class Canvas;

// How the layout pass hands an element to its graphics.
struct UiEmitContext {
    UiDrawBuilder* builder;
    Matrix4x4 toPixels;  // element units (relative to its pivot) to window pixels
    UiRect rect;         // the element's rectangle
    float alpha = 1;     // product of the CanvasGroups above
    float pixelsPerUnit = 1;
    // Window pixels per pixel of a screen 1080 pixels across its short side: what sizes given
    // in such pixels (a label's outline) are multiplied by, so they keep their share of any
    // screen.
    float screenScale = 1;
    bool perspective = false;        // a world-space canvas seen through a camera
    const Canvas* canvas = nullptr;  // the nearest canvas at or above the element

    Vector2 ToPixels(float x, float y) const;
    // False when a point lies behind the camera (world space only).
    bool Visible(float x, float y) const;
};

class Graphic : public Component {
    BH_TYPE(Graphic, Component)
public:
    Color color = Color::white();
    // Takes part in pointer hits (and hides what is behind it from the pointer).
    bool raycastTarget = true;

    // Set by the control that owns the graphic; not content.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    void SetFade(float alpha) { fade_ = alpha; }
    float fade() const { return fade_; }

    // The colour drawn, with tint, fade and the groups' alpha.
    Color FinalColor(const Color& base, float groupAlpha) const;

    virtual void Emit(const UiEmitContext& ctx) = 0;

private:
    Color tint_ = Color::white();
    float fade_ = 1;
};

}  // namespace bh
