#pragma once
// How a surface is drawn: lit or unlit, opaque or blended, a colour, an optional texture and
// named colour properties ("_FaceColor" for text). Materials are content assets
// (assets/Materials/*.json, {"$type": "Material", ...}) shared by every renderer that names
// them; Renderer::material() gives a renderer its own copy on first write access.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Color.h"

namespace bh {

class Texture2D;
class Renderer;

enum class ShaderKind : int { Lit, Unlit };
enum class BlendMode : int { Opaque, Transparent, Additive };

struct MaterialColor {
    BH_STRUCT(MaterialColor)
public:
    std::string name;
    Color value{1, 1, 1, 1};
};

class Material : public Asset {
    BH_TYPE(Material, Asset)
public:
    Material() = default;

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode renderMode = BlendMode::Opaque;
    Color color{1, 1, 1, 1};
    // Content path of a PNG under assets/ ("Textures/Sea.png"); empty: no texture.
    std::string texture;
    // Drawn from both sides (sprites, pennants, particles).
    bool doubleSided = false;
    // On the built-in cube: edges this wide (world units) turn like a rounded bevel and catch
    // a soft highlight, so faces read apart at phone size. 0: sharp edges.
    float bevel = 0;
    // On the built-in cube: a band of this colour along every edge (alpha: how strongly),
    // `outlineWidth` world units wide, to set a group of cubes apart from loose ones.
    Color outlineColor;
    float outlineWidth = 0.1f;
    // Named colours other than the main one ("_Color" reads and writes `color`).
    std::vector<MaterialColor> colors;

    // The main texture: set from code, or loaded from `texture` on first use.
    Texture2D* mainTexture() const;
    void SetMainTexture(Texture2D* t) {
        texture_ = t;
        textureResolved_ = true;
    }

    void SetColor(std::string_view property, const Color& c);
    // The named colour; `fallback` when the material has no such property.
    Color GetColor(std::string_view property, const Color& fallback = Color::clear()) const;
    bool HasColor(std::string_view property) const;

    bool isTransparent() const { return renderMode != BlendMode::Opaque; }

    // A copy with every field, marked as the renderer's own instance of this material.
    std::unique_ptr<Material> CloneAsInstance(Renderer* owner) const;
    // The same into an existing material, reusing its strings' and lists' room (so a spare
    // made ahead of time takes a copy without allocating).
    void CopyAsInstanceInto(Material& into, Renderer* owner) const;
    bool isInstance() const { return instanceOwnerId_ != 0; }
    // The instance id of the renderer this copy was made for (ids are never reused).
    uint64_t instanceOwnerId() const { return instanceOwnerId_; }

private:
    mutable Texture2D* texture_ = nullptr;
    mutable bool textureResolved_ = false;
    uint64_t instanceOwnerId_ = 0;
};

}  // namespace bh
