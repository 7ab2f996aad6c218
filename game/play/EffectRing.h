#pragma once
// A fixed ring of hidden clones of one effect, made at set-up. Taking one hides and hands out
// the oldest, so a burst beyond the ring restarts the oldest effect rather than cloning.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace bh {
class Transform;
}

class EffectRing {
public:
    void Fill(const bh::GameObject* original, bh::Transform* parent, int count);
    // Hidden, still to be placed and shown by the caller; null when the ring is empty.
    bh::GameObject* Take();
    size_t size() const { return items_.size(); }
    const std::vector<bh::Ref<bh::GameObject>>& items() const { return items_; }

private:
    std::vector<bh::Ref<bh::GameObject>> items_;
    size_t next_ = 0;
};
