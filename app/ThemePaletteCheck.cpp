// Whether a segment's loose cubes, bombs, gimmicks and floor, with the group in its stage's
// theme colour, can be told apart at a glance (thresholds in game/content/PaletteContrast.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentCheckContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/MaterialData.h"
#include "game/content/PaletteContrast.h"
#include "game/track/BallGimmick.h"
#include "game/track/Block.h"
#include "game/track/BombBlock.h"

namespace app {
namespace {

bool ColorOf(const bh::GameObject& go, bh::Color& out) {
    const bh::MeshRenderer* r = go.GetComponentInChildren<bh::MeshRenderer>(true);
    if (!r || !r->sharedMaterial) return false;
    out = r->sharedMaterial->color;
    return true;
}

void AddOnce(std::vector<palette::Swatch>& out, palette::Role role, const bh::Color& c) {
    const auto same = [&](const palette::Swatch& s) { return s.role == role && s.color == c; };
    if (std::none_of(out.begin(), out.end(), same)) out.push_back({role, c});
}

std::string Hex(const bh::Color& c) {
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::string Ratio(float r) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f:1", static_cast<double>(r));
    return buf;
}

}  // namespace

std::vector<palette::Swatch> SegmentSwatches(const bh::GameObject& segment,
                                             const bh::Color& groupColor) {
    std::vector<palette::Swatch> out;
    out.push_back({palette::Role::Group, groupColor});
    bh::Color c;
    for (const bh::MeshRenderer* r : segment.GetComponentsInChildren<bh::MeshRenderer>(true)) {
        if (r->gameObject()->CompareTag("Floor") && r->sharedMaterial)
            AddOnce(out, palette::Role::Floor, r->sharedMaterial->color);
    }
    // Gem cubes are a pickup of their own and meant to stand out from everything.
    for (const Block* b : segment.GetComponentsInChildren<Block>(true)) {
        if (b->blocktype == Block::BlockType::normal && ColorOf(*b->gameObject(), c))
            AddOnce(out, palette::Role::LooseCube, c);
    }
    for (const BombBlock* b : segment.GetComponentsInChildren<BombBlock>(true)) {
        if (ColorOf(*b->gameObject(), c)) AddOnce(out, palette::Role::Bomb, c);
    }
    for (const BallGimmick* g : segment.GetComponentsInChildren<BallGimmick>(true)) {
        if (g->balltype == BallGimmick::BallType::Color) {
            AddOnce(out, palette::Role::Gimmick, BallGimmick::kColorVariantColor);
        } else if (ColorOf(*g->gameObject(), c)) {
            AddOnce(out, palette::Role::Gimmick, c);
        }
    }
    return out;
}

void CheckThemePalette(const bh::GameObject& segment, int theme, const std::string& file,
                       CheckContext& ctx) {
    if (!ctx.catalogue || theme < 0 ||
        theme >= static_cast<int>(ctx.catalogue->materailDataList.size()))
        return;  // a theme outside the catalogue is reported with the stage
    if (!ctx.checkedPalettes.insert({theme, &segment}).second) return;
    CollectTrackColours(segment, theme, ctx);
    const bh::Color group = ctx.catalogue->materailDataList[static_cast<size_t>(theme)].playerColor;
    for (const palette::Shortfall& s : palette::Shortfalls(SegmentSwatches(segment, group))) {
        ctx.problems.Add(file, "theme " + std::to_string(theme),
                         std::string(palette::RoleName(s.a.role)) + " " + Hex(s.a.color) + " and " +
                             std::string(palette::RoleName(s.b.role)) + " " + Hex(s.b.color) +
                             " contrast " + Ratio(s.ratio) + " when lit, below " +
                             Ratio(s.minimum));
    }
}

}  // namespace app
