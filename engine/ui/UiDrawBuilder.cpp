#include "engine/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

namespace bh {

uint32_t UiDrawBuilder::Pack(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiDrawBuilder::Begin(UiDrawList& list) {
    list_ = &list;
    list.Clear();
    clipX_ = clipY_ = 0;
    clipW_ = clipH_ = -1;
    quads_ = 0;
}

void UiDrawBuilder::SetClip(const UiRect* clip) {
    if (!clip) {
        clipX_ = clipY_ = 0;
        clipW_ = clipH_ = -1;
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->xMin()));
    const int y0 = static_cast<int>(std::floor(clip->yMin()));
    const int x1 = static_cast<int>(std::ceil(clip->xMax()));
    const int y1 = static_cast<int>(std::ceil(clip->yMax()));
    clipX_ = x0;
    clipY_ = y0;
    clipW_ = std::max(0, x1 - x0);
    clipH_ = std::max(0, y1 - y0);
}

void UiDrawBuilder::Use(Texture2D* texture) {
    auto& cmds = list_->commands;
    if (!cmds.empty()) {
        const UiDrawCommand& last = cmds.back();
        if (last.texture == texture && last.clipX == clipX_ && last.clipY == clipY_ &&
            last.clipW == clipW_ && last.clipH == clipH_) {
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.firstIndex = static_cast<uint32_t>(list_->indices.size());
    cmd.indexCount = 0;
    cmd.clipX = clipX_;
    cmd.clipY = clipY_;
    cmd.clipW = clipW_;
    cmd.clipH = clipH_;
    cmds.push_back(cmd);
}

void UiDrawBuilder::Quad(Texture2D* texture, const Vector2 pos[4], const Vector2 uv[4],
                         uint32_t rgba) {
    if ((rgba >> 24) == 0) return;  // fully transparent: nothing to draw
    Use(texture);
    const uint32_t base = static_cast<uint32_t>(list_->vertices.size());
    for (int i = 0; i < 4; ++i)
        list_->vertices.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_->indices.push_back(base + i);
    list_->commands.back().indexCount += 6;
    ++quads_;
}

void UiDrawBuilder::Fan(Texture2D* texture, const Vector2* pos, const Vector2* uv, int n,
                        uint32_t rgba) {
    if ((rgba >> 24) == 0 || n < 3) return;
    Use(texture);
    const uint32_t base = static_cast<uint32_t>(list_->vertices.size());
    for (int i = 0; i < n; ++i)
        list_->vertices.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, rgba});
    for (int i = 1; i + 1 < n; ++i) {
        list_->indices.push_back(base);
        list_->indices.push_back(base + i);
        list_->indices.push_back(base + i + 1);
    }
    list_->commands.back().indexCount += static_cast<uint32_t>((n - 2) * 3);
}

}  // namespace bh
