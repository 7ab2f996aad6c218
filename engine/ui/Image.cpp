#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Reflect.h"
#include "engine/text/FontAtlas.h"

namespace bh {

BH_REFLECT(Image) {
    b.Field("sprite", &Image::sprite);
    b.Field("type", &Image::type);
    // "type" names the component in scene files, so content sets the image type by this.
    b.Field("imageType", &Image::type);
    b.Field("fillMethod", &Image::fillMethod);
    b.Field("fillOrigin", &Image::fillOrigin);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("fillClockwise", &Image::fillClockwise);
    b.Field("preserveAspect", &Image::preserveAspect);
}

namespace {

constexpr float kPi = 3.14159265358979f;

struct Mapping {
    UiRect rect;
    float uv[4];
    Vector2 Local(float nx, float ny) const {
        return {rect.x + nx * rect.width, rect.y + ny * rect.height};
    }
    Vector2 Uv(float nx, float ny) const { return {uv[0] + nx * uv[2], uv[1] + (1 - ny) * uv[3]}; }
};

// Where a ray from the square's centre at `angle` leaves the unit square.
Vector2 SquareEdge(float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

Vector2 Image::NativeSize() const {
    if (sprite) {
        float r[4];
        sprite->textureRect(r);
        return {r[2], r[3]};
    }
    if (overrideTexture) {
        return {static_cast<float>(overrideTexture->width()) * overrideUv[2],
                static_cast<float>(overrideTexture->height()) * overrideUv[3]};
    }
    return {0, 0};
}

void Image::Source(Texture2D*& texture, float uv[4]) const {
    texture = nullptr;
    uv[0] = uv[1] = 0;
    uv[2] = uv[3] = 1;
    if (sprite) {
        texture = sprite->texture();
        if (texture) sprite->uvRect(uv);
    } else if (overrideTexture) {
        texture = overrideTexture;
        std::copy(overrideUv, overrideUv + 4, uv);
    }
}

UiRect Image::DrawRect(const UiEmitContext& ctx) const {
    UiRect r = ctx.rect;
    if (!preserveAspect) return r;
    const Vector2 native = NativeSize();
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = native.x / native.y;
    const float px = -r.x / r.width, py = -r.y / r.height;  // the pivot
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * px;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * py;
        r.height = h;
    }
    return r;
}

void Image::Emit(const UiEmitContext& ctx) {
    Mapping m;
    m.rect = DrawRect(ctx);
    Texture2D* texture = nullptr;
    Source(texture, m.uv);
    if (!texture) {
        // A plain colour: the atlas's white texels, so it batches with the labels around it.
        float u = 0, v = 0;
        texture = FontAtlas::Shared().WhiteTexel(u, v);
        m.uv[0] = u;
        m.uv[1] = v;
        m.uv[2] = m.uv[3] = 0;
    }
    const uint32_t rgba = UiDrawBuilder::Pack(FinalColor(color, ctx.alpha));
    if ((rgba >> 24) == 0 || m.rect.width == 0 || m.rect.height == 0) return;

    // The part of the unit square to draw, for the plain and the linear fills.
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const bool filled = type == Type::Filled;
    if (filled && fill <= 0) return;
    if (filled && fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            x0 = 1 - fill;
        } else {
            x1 = fill;
        }
    } else if (filled && fillMethod == FillMethod::Vertical) {
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            y0 = 1 - fill;
        } else {
            y1 = fill;
        }
    } else if (filled && fill < 1) {
        // Radial: a fan from the centre through the square's edge, with a point at each
        // corner the sweep passes, so the rectangle and its texture are cut exactly.
        static constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
        const float start = kStart[std::clamp(fillOrigin, 0, 3)];
        const float sweep = fill * 2 * kPi;
        const float dir = fillClockwise ? -1.0f : 1.0f;
        Vector2 pos[8], uv[8];
        int n = 0;
        bool visible = true;
        const auto add = [&](Vector2 nrm) {
            const Vector2 local = m.Local(nrm.x, nrm.y);
            visible = visible && ctx.Visible(local.x, local.y);
            pos[n] = ctx.ToPixels(local.x, local.y);
            uv[n] = m.Uv(nrm.x, nrm.y);
            ++n;
        };
        add({0.5f, 0.5f});
        add(SquareEdge(start));
        // Corners lie at 45 + 90k degrees; walk them in the sweep's direction.
        const float quarter = kPi / 2;
        const float rel = (start - kPi / 4) / quarter;  // corner index space
        int k = fillClockwise ? static_cast<int>(std::ceil(rel - 1e-4f)) - 1
                              : static_cast<int>(std::floor(rel + 1e-4f)) + 1;
        for (int guard = 0; guard < 4; ++guard, k += fillClockwise ? -1 : 1) {
            const float corner = kPi / 4 + static_cast<float>(k) * quarter;
            if ((corner - start) * dir >= sweep) break;
            add(SquareEdge(corner));
        }
        add(SquareEdge(start + dir * sweep));
        if (visible) ctx.builder->Fan(texture, pos, uv, n, rgba);
        return;
    }

    const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vector2 pos[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 local = m.Local(corners[i].x, corners[i].y);
        if (!ctx.Visible(local.x, local.y)) return;
        pos[i] = ctx.ToPixels(local.x, local.y);
        uv[i] = m.Uv(corners[i].x, corners[i].y);
    }
    ctx.builder->Quad(texture, pos, uv, rgba);
}

}  // namespace bh
