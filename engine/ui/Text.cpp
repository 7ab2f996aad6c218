#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/render/TextCopies.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/Canvas.h"

namespace bh {

namespace {
// Sizes in canvas units; a glyph raster grows with them.
constexpr FieldLimits kTextSize{0, 2000};

}  // namespace

BH_REFLECT(Text) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize, kTextSize);
    b.Field("fontStyle", &Text::fontStyle);
    b.Field("alignment", &Text::alignment);
    b.Field("wrapping", &Text::wrapping);
    b.Field("lineSpacing", &Text::lineSpacing);
    b.Field("bestFit", &Text::bestFit);
    b.Field("minFontSize", &Text::minFontSize, kTextSize);
    b.Field("language", &Text::language);
    b.Field("faceColor", &Text::faceColor);
    b.Field("outlineColor", &Text::outlineColor);
    b.Field("outlineWidth", &Text::outlineWidth, {0, 100});
    b.Field("outlineShade", &Text::outlineShade, {0, 1});
    b.Field("shadowColor", &Text::shadowColor);
    b.Field("shadowOffset", &Text::shadowOffset, {0, 100});
    b.Field("preloadCharacters", &Text::preloadCharacters);
    b.Field("rasterPixels", &Text::rasterPixels, {0, 512});
}

// Labels do not stop the pointer unless asked to.
Text::Text() {
    raycastTarget = false;
    decoded_.reserve(32);  // a short label re-decoded in play stays in this room
}

bool Text::SetMaterialColor(std::string_view property, const Color& value) {
    if (property == "_FaceColor") {
        faceColor = value;
    } else if (property == "_OutlineColor") {
        outlineColor = value;
    } else if (property == "_Color") {
        color = value;
    } else {
        Log::Warning("Text has no colour property '", property, "'");
        return false;
    }
    return true;
}

bool Text::GetMaterialColor(std::string_view property, Color& value) const {
    if (property == "_FaceColor") {
        value = faceColor;
    } else if (property == "_OutlineColor") {
        value = outlineColor;
    } else if (property == "_Color") {
        value = color;
    } else {
        return false;
    }
    return true;
}

bool Text::SetMaterialFloat(std::string_view property, float value) {
    if (property == "_OutlineWidth") {
        outlineWidth = value;
        return true;
    }
    Log::Warning("Text has no number property '", property, "'");
    return false;
}

Color Text::outlineDrawn() const {
    if (outlineShade <= 0) return outlineColor;
    Color c = (color * faceColor).WithLightness(outlineShade);
    c.a = outlineColor.a;
    return c;
}

void Text::SetCaret(bool visible, const Color& c, float width) {
    caretVisible_ = visible;
    caretColor_ = c;
    caretWidth_ = width;
}

float Text::OwnScale(const Canvas* canvas) const {
    const Vector3 own = transform()->lossyScale();
    const Vector3 base = canvas ? canvas->transform()->lossyScale() : Vector3::one();
    const float sx = base.x != 0 ? std::fabs(own.x / base.x) : 1;
    const float sy = base.y != 0 ? std::fabs(own.y / base.y) : 1;
    return std::min(sx, sy);
}

void Text::Refresh(float width, float height, float pixelsPerUnit, const Canvas* canvas) {
    TextSettings s;
    s.fontSize = fontSize;
    // A label shrunk below its own size (a pop-in, a scale-out) keeps the glyphs of its own
    // size instead of rastering every rung it passes: smaller glyphs are drawn from bigger
    // ones. Only the raster rung matters for the result, so a scale animation does not
    // relayout every frame either.
    float pixelsPerEm = rasterPixels;
    if (pixelsPerEm <= 0) {
        const float shrink = OwnScale(canvas);
        if (shrink > 0.01f && shrink < 1) pixelsPerUnit /= shrink;
        pixelsPerEm = fontSize * pixelsPerUnit;
    }
    const int bucket = FontAtlas::BucketFor(pixelsPerEm);
    s.pixelsPerUnit = fontSize > 0 ? FontAtlas::BucketPixels(bucket) / fontSize : 1;
    s.style = fontStyle;
    s.alignment = alignment;
    s.wrap = wrapping;
    s.lineSpacing = lineSpacing;
    s.width = width;
    s.height = height;
    s.bestFit = bestFit;
    s.minFontSize = minFontSize;
    if (laidOut_ && text == cachedText_ && language == cachedLanguage_) {
        s.language = cachedLanguage_;
        if (s == cachedSettings_) return;
    }
    cachedText_ = text;
    cachedLanguage_ = language;
    s.language = cachedLanguage_;
    cachedSettings_ = s;
    utf8::DecodeInto(text, decoded_);
    layout_.Build(decoded_, s);
    if (!preloadCharacters.empty() && preloadedBucket_ != bucket) {
        utf8::DecodeInto(preloadCharacters, decoded_);
        FontAtlas::Shared().Prepare(decoded_, FontAtlas::BucketPixels(bucket), fontStyle,
                                    cachedLanguage_);
        preloadedBucket_ = bucket;
    }
    laidOut_ = true;
}

float Text::preferredWidth() {
    TextSettings s;
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.language = language;
    utf8::DecodeInto(text, decoded_);
    return TextLayout::PreferredWidth(decoded_, s);
}

float Text::preferredHeight() {
    const float w = laidOut_ ? cachedSettings_.width : 0;
    TextLayout probe;
    TextSettings s;
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.wrap = wrapping;
    s.lineSpacing = lineSpacing;
    s.width = w;
    s.language = language;
    utf8::DecodeInto(text, decoded_);
    probe.Build(decoded_, s);
    return probe.height();
}

void Text::Emit(const UiEmitContext& ctx) {
    Refresh(ctx.rect.width, ctx.rect.height, ctx.pixelsPerUnit, ctx.canvas);
    FontAtlas& atlas = FontAtlas::Shared();
    const float ox = ctx.rect.x, oy = ctx.rect.y;

    const auto drawGlyphs = [&](float dx, float dy, uint32_t rgba) {
        for (const LaidGlyph& lg : layout_.glyphs()) {
            const AtlasGlyph& g = *lg.glyph;
            Texture2D* page = atlas.page(g.page);
            const float pw = static_cast<float>(page->width());
            const float ph = static_cast<float>(page->height());
            const float u0 = static_cast<float>(g.x) / pw, u1 = static_cast<float>(g.x + g.w) / pw;
            const float v0 = static_cast<float>(g.y) / ph, v1 = static_cast<float>(g.y + g.h) / ph;
            const float x0 = ox + lg.x0 + dx, x1 = ox + lg.x1 + dx;
            const float y0 = oy + lg.y0 + dy, y1 = oy + lg.y1 + dy;
            if (!ctx.Visible(x0, y0) || !ctx.Visible(x1, y1)) continue;
            const Vector2 pos[4] = {ctx.ToPixels(x0, y0), ctx.ToPixels(x0, y1),
                                    ctx.ToPixels(x1, y1), ctx.ToPixels(x1, y0)};
            const Vector2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
            ctx.builder->Quad(page, pos, uv, rgba);
        }
    };

    // Outline and shadow are sized in screen pixels: ctx.pixelsPerUnit turns them into this
    // element's own units (it includes the label's scale and, in the world, its distance).
    const float unitsPerPixel = 1.0f / ctx.pixelsPerUnit;
    TextCopyLook look;
    look.outlinePixels = outlineColor.a > 0 ? std::max(0.0f, outlineWidth * ctx.screenScale) : 0;
    look.shadow = shadowColor.a > 0;
    look.shadowPixels = shadowOffset * ctx.screenScale;
    Color shadow = shadowColor;
    shadow.a = ShadowCopyAlpha(shadowColor.a);
    const uint32_t shadowRgba = UiDrawBuilder::Pack(FinalColor(shadow, ctx.alpha));
    const uint32_t outlineRgba = UiDrawBuilder::Pack(FinalColor(outlineDrawn(), ctx.alpha));
    const uint32_t faceRgba = UiDrawBuilder::Pack(FinalColor(color * faceColor, ctx.alpha));
    ForEachTextCopy(look, [&](float dx, float dy, TextCopyKind kind) {
        const uint32_t rgba = kind == TextCopyKind::Shadow    ? shadowRgba
                              : kind == TextCopyKind::Outline ? outlineRgba
                                                              : faceRgba;
        drawGlyphs(dx * unitsPerPixel, dy * unitsPerPixel, rgba);
    });

    if (caretVisible_) {
        const float x = ox + layout_.caretX();
        const float yb = oy + layout_.caretBottom();
        const float yt = yb + layout_.caretHeight();
        const Vector2 pos[4] = {ctx.ToPixels(x, yb), ctx.ToPixels(x, yt),
                                ctx.ToPixels(x + caretWidth_, yt),
                                ctx.ToPixels(x + caretWidth_, yb)};
        const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        ctx.builder->Quad(nullptr, pos, uv,
                          UiDrawBuilder::Pack(FinalColor(caretColor_, ctx.alpha)));
    }
}

}  // namespace bh
