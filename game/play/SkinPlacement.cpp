#include "game/play/SkinPlacement.h"

#include <array>

namespace {

struct Row {
    int skin;
    SkinPlacement placement;
};

// Tuned by eye against each model's pivot; a new skin without a row sits unturned.
constexpr std::array<Row, 18> kRows{{
    {3, {{0, 0, 0}, {0, 0, 0}, -0.28f}},
    {4, {{0, 0, 180}, {0, 0, 180}, -0.206f}},
    {5, {{0, 0, 0}, {0, 0, 0}, -0.32f}},
    {7, {{0, 0, 0}, {0, 0, 0}, -0.501f}},
    {9, {{0, 0, 0}, {0, 0, 0}, 0.493f}},
    {10, {{0, 0, 0}, {0, 0, 0}, 0.92f}},
    {11, {{-90, 180, 0}, {-90, 0, 0}, -0.193f}},
    {12, {{-270, 90, -90}, {90, 0, 0}, -0.082f}},
    {13, {{90, 0, 0}, {90, 0, 0}, -0.515f}},
    {14, {{0, 0, 0}, {0, 0, 0}, -0.515f}},
    {15, {{-90, 0, 0}, {-90, 0, 0}, -0.515f}},
    {16, {{0, 0, 0}, {0, 180, 0}, 0.0f}},
    {19, {{0, 0, 0}, {0, 0, 0}, -0.515f}},
    {20, {{0, 180, 0}, {0, 180, 0}, -0.492f}},
    {21, {{-90, 0, 0}, {-90, 0, 0}, -0.492f}},
    {22, {{78.514f, 90, -90}, {78.514f, 90, -90}, -0.423f}},
    {23, {{0, 0, 0}, {0, 0, 0}, 0.375f}},
    {24, {{-52.988f, -270, -90}, {-52.988f, -90, -90}, 0.0f}},
}};

}  // namespace

SkinPlacement SkinPlacementFor(int skin) {
    for (const Row& row : kRows)
        if (row.skin == skin) return row.placement;
    return {};
}
