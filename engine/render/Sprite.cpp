#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace bh {

BH_REFLECT(Sprite) {
    b.OptionalReference();
    b.Field("name", &Sprite::name);
    b.Field("texture", &Sprite::texturePath);
    b.Field("rect", &Sprite::rect);
    b.Field("pivot", &Sprite::pivot);
    b.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

Texture2D* Sprite::texture() const {
    if (!resolved_) {
        resolved_ = true;
        if (!texturePath.empty()) texture_ = TextureLoader::Load(texturePath);
    }
    return texture_;
}

void Sprite::textureRect(float out[4]) const {
    const Texture2D* t = texture();
    const float tw = t ? static_cast<float>(t->width()) : 0.0f;
    const float th = t ? static_cast<float>(t->height()) : 0.0f;
    if (rect.size() == 4) {
        out[0] = std::clamp(rect[0], 0.0f, tw);
        out[1] = std::clamp(rect[1], 0.0f, th);
        out[2] = std::clamp(rect[2], 0.0f, tw - out[0]);
        out[3] = std::clamp(rect[3], 0.0f, th - out[1]);
    } else {
        out[0] = out[1] = 0;
        out[2] = tw;
        out[3] = th;
    }
}

void Sprite::uvRect(float out[4]) const {
    const Texture2D* t = texture();
    if (!t || t->width() == 0 || t->height() == 0) {
        out[0] = out[1] = 0;
        out[2] = out[3] = 1;
        return;
    }
    float r[4];
    textureRect(r);
    const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    out[0] = r[0] / tw;
    out[1] = r[1] / th;
    out[2] = r[2] / tw;
    out[3] = r[3] / th;
}

Vector2 Sprite::worldSize() const {
    float r[4];
    textureRect(r);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {r[2] / ppu, r[3] / ppu};
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, float x, float y, float width,
                                       float height, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->resolved_ = true;
    s->rect = {x, y, width, height};
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

Sprite* Sprite::Load(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

Object* Sprite::LoadPng(const std::string& path, const std::string&, std::string& error) {
    Texture2D* tex = TextureLoader::Load(path + ".png", error);
    if (!tex) return nullptr;
    auto* s = new Sprite();
    s->assetPath = path;
    s->texturePath = path + ".png";
    s->texture_ = tex;
    s->resolved_ = true;
    return s;
}

namespace {

const bool g_pngSprites = [] {
    Resources::RegisterFileLoader(Sprite::StaticType(), ".png", &Sprite::LoadPng);
    return true;
}();

}  // namespace

}  // namespace bh
