/*
 * Stores a corner plus a size and computes the far edges on demand, so changing x or y moves the
 * whole rectangle.
 */
#pragma once
#include <algorithm>

#include "engine/scene/Vector2.h"

namespace bh {

// An axis-aligned rectangle: x, y of its lower-left corner, then its size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on a border shared by two rectangles is in
        // both.
        return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax();
    }
    bool operator==(const UiRect&) const = default;

    static UiRect MinMax(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Disjoint inputs give size 0, not a negative one: spans 0..10 and 20..30 give x1 - x0 =
        // -10, so width 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace bh
