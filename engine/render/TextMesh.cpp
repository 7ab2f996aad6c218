#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraView.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/DrawList.h"
#include "engine/render/EnumCodec.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadMatrix.h"
#include "engine/render/TextCopies.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

BH_NAMED_ENUM_CODEC(bh::TextAlignment, "Left", "Center", "Right")
BH_NAMED_ENUM_CODEC(bh::TextAnchor, "Top", "Middle", "Bottom")

namespace bh {

BH_REFLECT(TextMesh) {
    b.Field("text", &TextMesh::text);
    b.Field("size", &TextMesh::size);
    b.Field("color", &TextMesh::color);
    b.Field("alignment", &TextMesh::alignment);
    b.Field("anchor", &TextMesh::anchor);
    b.Field("lineSpacing", &TextMesh::lineSpacing);
    b.Field("outlineColor", &TextMesh::outlineColor);
    b.Field("outlineWidth", &TextMesh::outlineWidth, {0, 100});
    b.Field("outlineShade", &TextMesh::outlineShade, {0, 1});
    b.Field("shadowColor", &TextMesh::shadowColor);
    b.Field("shadowOffset", &TextMesh::shadowOffset, {0, 100});
}

Color TextMesh::outlineDrawn() const {
    if (outlineShade <= 0) return outlineColor;
    Color c = color.WithLightness(outlineShade);
    c.a = outlineColor.a;
    return c;
}

void TextMesh::Layout() const {
    GlyphSource* src = GlyphSource::Default();
    const Texture2D* atlas = src ? src->atlas() : nullptr;
    if (text == laidText_ && size == laidSize_ && lineSpacing == laidSpacing_ &&
        alignment == laidAlignment_ && anchor == laidAnchor_ && src == laidSource_ &&
        atlas == laidAtlas_ && (!atlas || atlas->version() == laidAtlasVersion_)) {
        return;
    }
    quads_.clear();

    const float scale = src && src->pixelSize() > 0 ? size / src->pixelSize() : size;
    const float baseLine = src ? src->lineHeight() * scale : kFallbackLineHeight * size;
    const float ascent = src ? src->ascent() * scale : 0.8f * size;
    const float descent = std::max(0.0f, baseLine - ascent);
    const float lineStep = baseLine * lineSpacing;

    // First pass: line widths and glyph boxes relative to each line's pen start.
    struct Pending {
        Quad q;
        int line;
    };
    std::vector<Pending> pending;
    std::vector<float> lineWidths(1, 0.0f);
    float pen = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = utf8::Next(text, i);
        if (cp == U'\n') {
            lineWidths.back() = pen;
            lineWidths.push_back(0.0f);
            pen = 0;
            prev = 0;
            continue;
        }
        if (!src) {
            pen += kFallbackAdvance * size;
            continue;
        }
        Glyph g;
        if (!src->GetGlyph(cp, g) && !src->GetGlyph(U'\uFFFD', g)) {
            pen += kFallbackAdvance * size;
            prev = 0;
            continue;
        }
        if (prev) pen += src->Kerning(prev, cp) * scale;
        if (g.width > 0 && g.height > 0) {
            Pending p;
            p.line = static_cast<int>(lineWidths.size()) - 1;
            p.q.x = pen + g.bearingX * scale;
            p.q.w = g.width * scale;
            p.q.h = g.height * scale;
            p.q.y = g.bearingY * scale - p.q.h;  // lower edge relative to the baseline
            p.q.uv[0] = g.u0;
            p.q.uv[1] = g.v0;
            p.q.uv[2] = g.u1 - g.u0;
            p.q.uv[3] = g.v1 - g.v0;
            pending.push_back(p);
        }
        pen += g.advance * scale;
        prev = cp;
    }
    lineWidths.back() = pen;

    const int lines = static_cast<int>(lineWidths.size());
    width_ = *std::max_element(lineWidths.begin(), lineWidths.end());
    height_ = ascent + static_cast<float>(lines - 1) * lineStep + descent;
    switch (anchor) {
        case TextAnchor::Top:
            top_ = 0;
            break;
        case TextAnchor::Middle:
            top_ = height_ * 0.5f;
            break;
        case TextAnchor::Bottom:
            top_ = height_;
            break;
    }
    auto lineStart = [&](int line) {
        const float w = lineWidths[static_cast<size_t>(line)];
        switch (alignment) {
            case TextAlignment::Left:
                return 0.0f;
            case TextAlignment::Center:
                return -w * 0.5f;
            case TextAlignment::Right:
                return -w;
        }
        return 0.0f;
    };
    for (Pending& p : pending) {
        const float baseline = top_ - ascent - static_cast<float>(p.line) * lineStep;
        p.q.x += lineStart(p.line);
        p.q.y += baseline;
        quads_.push_back(p.q);
    }

    laidText_ = text;
    laidSize_ = size;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidAnchor_ = anchor;
    laidSource_ = src;
    // The atlas may have grown while glyphs were added: remember the one the quads refer to.
    laidAtlas_ = src ? src->atlas() : nullptr;
    laidAtlasVersion_ = laidAtlas_ ? laidAtlas_->version() : 0;
}

float TextMesh::layoutWidth() const {
    Layout();
    return width_;
}

float TextMesh::layoutHeight() const {
    Layout();
    return height_;
}

int TextMesh::glyphCount() const {
    Layout();
    return static_cast<int>(quads_.size());
}

Bounds TextMesh::bounds() const {
    Layout();
    float left = 0;
    switch (alignment) {
        case TextAlignment::Left:
            left = 0;
            break;
        case TextAlignment::Center:
            left = -width_ * 0.5f;
            break;
        case TextAlignment::Right:
            left = -width_;
            break;
    }
    const Bounds local = Bounds::FromMinMax({left, top_ - height_, 0}, {left + width_, top_, 0});
    return local.Transformed(transform()->localToWorldMatrix());
}

void TextMesh::Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) {
    Layout();
    if (quads_.empty() || !laidAtlas_) return;
    const Material& mat = DrawMaterial(DefaultMaterials::Text());
    const Color tint = mat.color * mat.GetColor("_FaceColor", Color::white());
    const Matrix4x4& world = transform()->localToWorldMatrix();
    const Mesh* quad = Mesh::Builtin(BuiltinMesh::Quad);
    const float depth = view.Depth(worldBounds.center);

    TextCopyLook look;
    const float pixels = Screen::referenceScale();
    look.outlinePixels = outlineColor.a > 0 ? std::max(0.0f, outlineWidth * pixels) : 0;
    look.shadow = shadowColor.a > 0;
    look.shadowPixels = shadowOffset * pixels;
    // Window pixels to the text's own units, at its distance: one unit up the screen from the
    // text's middle, projected.
    float unitsPerPixel = 0;
    if ((look.outlinePixels > 0 || look.shadow) && view.pixelHeight > 0) {
        const Vector3 centre = worldBounds.center;
        const Vector3 up = view.rotation * Vector3::up();
        const auto screenY = [&](const Vector3& p) {
            return view.viewProjection.MultiplyPoint(p).y * 0.5f * view.pixelHeight;
        };
        const float pixelsPerWorld = std::fabs(screenY(centre + up) - screenY(centre));
        const Vector3 scale = transform()->lossyScale();
        const float worldPerUnit = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
        if (pixelsPerWorld > 1e-6f && worldPerUnit > 1e-9f)
            unitsPerPixel = 1.0f / (pixelsPerWorld * worldPerUnit);
    }
    if (unitsPerPixel <= 0) look = {};

    Color shadow = shadowColor;
    shadow.a = ShadowCopyAlpha(shadowColor.a);
    const Color colours[] = {shadow * tint, outlineDrawn() * tint, color * tint};
    // The copies share the text's depth: blended draws of one depth keep the order they were
    // added in, so the shadow and the outline go under the face.
    ForEachTextCopy(look, [&](float dx, float dy, TextCopyKind kind) {
        const Color& c = colours[static_cast<int>(kind)];
        const float ox = dx * unitsPerPixel, oy = dy * unitsPerPixel;
        for (const Quad& q : quads_) {
            InstanceData& d = out.Add(quad, &mat, laidAtlas_, depth, sortingOrder);
            ComposeQuad(world, q.x + q.w * 0.5f + ox, q.y + q.h * 0.5f + oy, q.w, q.h, d.model);
            d.color[0] = c.r;
            d.color[1] = c.g;
            d.color[2] = c.b;
            d.color[3] = c.a;
            for (int i = 0; i < 4; ++i) d.uvRect[i] = q.uv[i];
        }
    });
}

}  // namespace bh
