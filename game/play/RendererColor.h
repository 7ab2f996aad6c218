#pragma once
// A renderer's own material colour, written by the stage's parts that recolour the group and
// the scenery (boosts, the developer display).
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Color.h"

inline void SetColorOf(bh::Renderer* r, const bh::Color& c) {
    if (r) r->material()->color = c;
}
