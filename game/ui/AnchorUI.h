#pragma once
// Keeps an element at a set distance from an edge of its canvas, whatever the screen shape.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class RectTransform;
}

class AnchorUI : public bh::Behaviour {
    BH_TYPE(AnchorUI, bh::Behaviour)
public:
    bh::Ref<bh::RectTransform> m_canvas;
    int direction = 1;          // factor on the edge coordinate, normally 1 or -1
    float distance = 0;         // interface units added to it
    bool isSideUpDown = false;  // true: vertical placement; false: horizontal

    void Start() override;
    void Update() override;

private:
    void Place();
};
