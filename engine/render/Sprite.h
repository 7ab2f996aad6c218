#pragma once
// A rectangle of a texture, drawn by sprite renderers and interface images. Content:
//   assets/Sprites/Star.json  {"$type": "Sprite", "texture": "Sprites/Star.png"}
// with optional "rect": [x, y, width, height] in pixels from the image's top-left corner
// (the whole image when absent), "pivot": [0.5, 0.5] and "pixelsPerUnit": 100.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Vector2.h"

namespace bh {

class Texture2D;

class Sprite : public Asset {
    BH_TYPE(Sprite, Asset)
public:
    std::string name;
    std::string texturePath;  // JSON "texture"
    std::vector<float> rect;  // x, y, width, height in pixels; empty: the whole texture
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The image, loaded on first use.
    Texture2D* texture() const;
    // x, y, width, height in pixels (top-left origin), clamped to the texture.
    void textureRect(float out[4]) const;
    // u offset, v offset, u scale, v scale of the rectangle (v = 0 at the top).
    void uvRect(float out[4]) const;
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 worldSize() const;

    // A sprite over `texture` made in code; the caller keeps both alive.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, float x, float y, float width,
                                          float height, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // Resources::Load<Sprite>(path), or, when no JSON names the sprite, the whole of
    // path + ".png" as a sprite (kept in the resource cache under `path`).
    static Sprite* Load(const std::string& path);

    // The resources' loader for a PNG without a JSON beside it: a sprite of the whole image.
    static Object* LoadPng(const std::string& path, const std::string& file, std::string& error);

private:
    mutable Texture2D* texture_ = nullptr;
    mutable bool resolved_ = false;
};

}  // namespace bh
