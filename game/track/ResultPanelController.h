#pragma once
// The finish hole: slides the hole piece from side to side when asked, keeps the two floor
// pieces closed up to its edges, plays the hole-in effect and owns the goal count label.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Text;
}

class ResultPanelController : public bh::Behaviour {
    BH_TYPE(ResultPanelController, bh::Behaviour)
public:
    bh::Ref<bh::GameObject> centerHoletrans;
    bh::Ref<bh::GameObject> leftHoletrans;
    bh::Ref<bh::GameObject> rightHoletrans;
    // When off the hole neither moves nor re-fits the side pieces.
    bool IsAutoReSize = true;
    bool isPingPong = false;
    // Current direction: false towards +X, true towards -X.
    bool isleftright = false;
    float moveSpeed = 2.0f;
    bh::Ref<bh::Text> goalLabel;
    // Width of a piece at x scale 1, and half-width of the whole floor.
    float holewidth = 6.0f;
    float sidehalfwidth = 9.0f;
    bh::Ref<bh::GameObject> fx_HoleInObject;
    float fx_HoleInLifeTime = 2.0f;

    void Start() override;
    void Update() override;
    void HoleInEffectPlay();

private:
    bh::Coroutine HoleInEffect();
};
