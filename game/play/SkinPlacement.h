#pragma once
// Where a ball skin's model sits on a cube: its turn (Euler angles in degrees) and its height
// off the cube's centre. The models come with their own pivots and facings, so a few need a
// turn to roll the right way up, and four face differently on a loose cube than on a cube of
// the starting group.
#include "engine/scene/Vector3.h"

struct SkinPlacement {
    bh::Vector3 looseEuler;  // on a loose cube of a segment
    bh::Vector3 groupEuler;  // on a starting cube of the group
    float yOffset = 0.0f;
};

// The placement of ball skin `skin`; skins without a row of their own sit unturned on the
// cube's centre.
SkinPlacement SkinPlacementFor(int skin);
