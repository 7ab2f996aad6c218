#pragma once
// Text standing in the world (stage numbers on the map, the count on the finish hole). Letters
// lie in the object's XY plane, reading along +X and facing -Z, so a camera looking along +Z
// reads them. Glyphs come from GlyphSource::Default(); until a source is installed the text
// still has its size (for bounds) but draws nothing.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Color.h"

namespace bh {

class GlyphSource;
class Texture2D;

enum class TextAlignment : int { Left, Center, Right };
enum class TextAnchor : int { Top, Middle, Bottom };

class TextMesh : public Renderer {
    BH_TYPE(TextMesh, Renderer)
public:
    std::string text;  // UTF-8; "\n" breaks lines
    // Height of one em in world units.
    float size = 1.0f;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::Middle;
    float lineSpacing = 1.0f;
    // Outline and drop shadow as on interface labels (engine/ui/Text): sizes in pixels of a
    // screen 1080 pixels across its short side, the same share of the screen however far off
    // the text stands; outlineShade above 0 makes the outline a deep shade of `color`.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    float outlineShade = 0;
    Color shadowColor{0, 0, 0, 0};
    float shadowOffset = 4;

    // The outline's colour as drawn.
    Color outlineDrawn() const;

    Bounds bounds() const override;
    void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) override;

    // Size of the laid-out text in world units (before the object's scale).
    float layoutWidth() const;
    float layoutHeight() const;
    // Quads drawn (one per visible glyph) for the current text.
    int glyphCount() const;

    // Without a glyph source, each letter is this many ems wide and lines are 1.2 ems apart.
    static constexpr float kFallbackAdvance = 0.6f;
    static constexpr float kFallbackLineHeight = 1.2f;

private:
    struct Quad {
        float x, y, w, h;  // local units, lower-left corner
        float uv[4];
    };
    void Layout() const;

    // Laid out again only when something it depends on changes.
    mutable std::vector<Quad> quads_;
    mutable float width_ = 0, height_ = 0, top_ = 0;
    mutable std::string laidText_;
    mutable float laidSize_ = -1, laidSpacing_ = -1;
    mutable TextAlignment laidAlignment_ = TextAlignment::Left;
    mutable TextAnchor laidAnchor_ = TextAnchor::Top;
    mutable const GlyphSource* laidSource_ = nullptr;
    mutable const Texture2D* laidAtlas_ = nullptr;
    mutable uint32_t laidAtlasVersion_ = 0;
};

}  // namespace bh
