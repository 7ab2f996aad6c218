#pragma once
// A round obstacle; the colour variant is red and destroys loose cubes that roll into it.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"

namespace bh {
struct Collision;
}

class BallGimmick : public bh::Behaviour {
    BH_TYPE(BallGimmick, bh::Behaviour)
public:
    enum class BallType : int32_t { Normal = 0, Color = 1 };

    BallType balltype = BallType::Normal;
    // What the colour variant paints itself when it starts.
    static constexpr bh::Color kColorVariantColor{1, 0, 0, 1};

    void Start() override;
    void OnCollisionEnter(const bh::Collision& collision) override;
};
