#pragma once
// Clips everything below it to its rectangle (as seen on the screen), for scrolling lists.
// Elements clipped away are not hit by the pointer either.
#include "engine/scene/Component.h"

namespace bh {

class RectMask2D final : public Component {
    BH_TYPE(RectMask2D, Component)
};

}  // namespace bh
