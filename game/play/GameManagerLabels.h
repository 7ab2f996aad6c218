#pragma once
// Small writes the stage controller's files share: numbers into labels without a stream (so
// a play frame allocates nothing) and colours onto renderers.
#include <cstdio>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Color.h"
#include "engine/ui/Text.h"

namespace game_play_detail {

inline void WriteNumber(bh::Text* label, int value) {
    if (!label) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->text.assign(buf);
}

inline void SetColorOf(bh::Renderer* r, const bh::Color& c) {
    if (r) r->material()->color = c;
}

}  // namespace game_play_detail
