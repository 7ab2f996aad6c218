#pragma once
#include "engine/render/Renderer.h"
#include "engine/scene/Color.h"

namespace bh {

class Sprite;

// Draws a sprite as a camera-independent quad in the object's XY plane, sized by the sprite's
// pixels per unit and placed by its pivot. The colour tints the material's colour.
class SpriteRenderer : public Renderer {
    BH_TYPE(SpriteRenderer, Renderer)
public:
    Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) override;

private:
    Matrix4x4 QuadMatrix() const;
};

}  // namespace bh
