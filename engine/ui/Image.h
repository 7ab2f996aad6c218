#pragma once
// A sprite (or a plain colour without one) stretched over the element's rectangle. A Filled
// image shows only part of itself: fillAmount of the way along a side (Horizontal,
// Vertical) or round its centre (Radial360, drawn as a fan starting at fillOrigin).
#include "engine/ui/Graphic.h"

namespace bh {

class Sprite;
class Texture2D;

class Image : public Graphic {
    BH_TYPE(Image, Graphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // Origins per method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial360 Bottom 0, Right 1, Top 2, Left 3.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (centred on the pivot).
    bool preserveAspect = false;

    // Draws a texture directly (a generated image) when no sprite is set; uv as
    // (u, v, width, height) with v = 0 at the top row.
    Texture2D* overrideTexture = nullptr;
    float overrideUv[4] = {0, 0, 1, 1};

    // The size of the sprite in pixels (0, 0 without one).
    Vector2 NativeSize() const;
    void SetNativeSize();

    void Emit(const UiEmitContext& ctx) override;

private:
    // The drawn rectangle and its texture coordinates before any fill.
    UiRect DrawRect(const UiEmitContext& ctx) const;
    void Source(Texture2D*& texture, float uv[4]) const;
};

}  // namespace bh
