#pragma once
// The model matrix of a unit quad scaled to w x h and centred at (cx, cy, 0) in the frame of
// `m`, without a full matrix product (glyphs and particles make thousands of these).
#include "engine/scene/Matrix4x4.h"

namespace bh {

inline void ComposeQuad(const Matrix4x4& m, float cx, float cy, float w, float h, float out[16]) {
    for (int r = 0; r < 4; ++r) {
        out[0 * 4 + r] = m.m[0 * 4 + r] * w;
        out[1 * 4 + r] = m.m[1 * 4 + r] * h;
        out[2 * 4 + r] = m.m[2 * 4 + r];
        out[3 * 4 + r] = m.m[0 * 4 + r] * cx + m.m[1 * 4 + r] * cy + m.m[3 * 4 + r];
    }
}

}  // namespace bh
