#pragma once
// Whether any of a set of oriented boxes touches a collider on the wall layers: the same
// answer as one box overlap per box, for far fewer queries. One box around them all is asked
// first; only the boxes whose own bound reaches a wall found there are asked alone.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Collider;
}

class WallProbe {
public:
    void Reserve(size_t boxes) { boxes_.reserve(boxes); }
    void Clear() { boxes_.clear(); }
    void Add(const bh::Vector3& centre, const bh::Vector3& half, const bh::Quaternion& rotation);
    size_t size() const { return boxes_.size(); }

    // True when at least one box added since Clear touches a collider on `layers`.
    bool AnyTouches(uint32_t layers);

    // Box overlap queries the last AnyTouches asked.
    int queries() const { return queries_; }

private:
    struct Box {
        bh::Vector3 centre;
        bh::Vector3 half;
        bh::Quaternion rotation;
        bh::Vector3 lo, hi;  // world bound, widened by the safety margin
    };
    struct Bound {
        bh::Vector3 lo, hi;
    };

    // The walls found near the group, each as a world bound; false when one of them cannot be
    // bounded here (every box is then asked alone).
    bool BoundWalls(int found);
    bool Reaches(const Box& box) const;

    std::vector<Box> boxes_;
    std::array<bh::Collider*, 16> found_{};
    std::array<Bound, 16> walls_{};
    int wallCount_ = 0;
    int queries_ = 0;
};
