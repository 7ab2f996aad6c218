#pragma once
// Places the active children of its object in a grid of equal cells, row by row from the top
// left (one column makes a vertical list), and can size its own rectangle to hold them all
// (the content of a scrolling shop list). Runs in the layout pass, before the children are
// laid out; the children's anchors, sizes and positions are its to set.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"

namespace bh {

class RectTransform;

class GridLayoutGroup final : public Component {
    BH_TYPE(GridLayoutGroup, Component)
public:
    Vector2 cellSize{200, 200};
    Vector2 spacing{20, 20};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // Cells a row; 0 fits as many as the width allows.
    int columns = 0;
    // Centres the rows that the cells do not fill across the width.
    bool centerRows = true;
    // Sets this rectangle's height to what the rows need.
    bool fitHeight = false;

    // Positions the children for the given rectangle of this object (its own units).
    void Arrange(RectTransform& self);
    int columnsFor(float width) const;

private:
    std::vector<RectTransform*> cells_;  // kept between frames
};

}  // namespace bh
