#include "engine/render/Material.h"

#include "engine/render/EnumCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/scene/Reflect.h"

BH_NAMED_ENUM_CODEC(bh::ShaderKind, "Lit", "Unlit")
BH_NAMED_ENUM_CODEC(bh::BlendMode, "Opaque", "Transparent", "Additive")

namespace bh {

BH_REFLECT(MaterialColor) {
    b.Field("name", &MaterialColor::name);
    b.Field("value", &MaterialColor::value);
}

BH_REFLECT(Material) {
    b.Field("name", &Material::name);
    b.Field("shader", &Material::shader);
    b.Field("renderMode", &Material::renderMode);
    b.Field("color", &Material::color);
    b.Field("texture", &Material::texture);
    b.Field("doubleSided", &Material::doubleSided);
    b.Field("bevel", &Material::bevel, {0, 0.5});
    b.Field("outlineColor", &Material::outlineColor);
    b.Field("outlineWidth", &Material::outlineWidth, {0, 0.5});
    b.Field("colors", &Material::colors);
}

namespace {
constexpr std::string_view kMainColor = "_Color";
}

Texture2D* Material::mainTexture() const {
    if (!textureResolved_) {
        textureResolved_ = true;
        if (!texture.empty()) texture_ = TextureLoader::Load(texture);
    }
    return texture_;
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (property == kMainColor) {
        color = c;
        return;
    }
    for (MaterialColor& mc : colors) {
        if (mc.name == property) {
            mc.value = c;
            return;
        }
    }
    MaterialColor mc;
    mc.name = std::string(property);
    mc.value = c;
    colors.push_back(std::move(mc));
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
    if (property == kMainColor) return color;
    for (const MaterialColor& mc : colors) {
        if (mc.name == property) return mc.value;
    }
    return fallback;
}

bool Material::HasColor(std::string_view property) const {
    if (property == kMainColor) return true;
    for (const MaterialColor& mc : colors) {
        if (mc.name == property) return true;
    }
    return false;
}

std::unique_ptr<Material> Material::CloneAsInstance(Renderer* owner) const {
    auto m = std::make_unique<Material>();
    CopyAsInstanceInto(*m, owner);
    return m;
}

void Material::CopyAsInstanceInto(Material& m, Renderer* owner) const {
    m.name.assign(name.empty() ? std::string_view("Material") : std::string_view(name));
    m.name.append(" (Instance)");
    m.assetPath.assign(assetPath);
    m.shader = shader;
    m.renderMode = renderMode;
    m.color = color;
    m.texture.assign(texture);
    m.doubleSided = doubleSided;
    m.bevel = bevel;
    m.outlineColor = outlineColor;
    m.outlineWidth = outlineWidth;
    m.colors.assign(colors.begin(), colors.end());
    m.texture_ = texture_;
    m.textureResolved_ = textureResolved_;
    m.instanceOwnerId_ = owner ? owner->GetInstanceID() : 0;
}

}  // namespace bh
