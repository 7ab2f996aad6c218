#pragma once
// One numbered stage button of the map. It shows its number, its stars and whether it is
// cleared, the next to play or still locked, and starts its stage on a tap that was not the
// end of a drag.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace bh {
class EventTrigger;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
}  // namespace bh

class StageNumberBTN : public bh::Behaviour {
    BH_TYPE(StageNumberBTN, bh::Behaviour)
public:
    int nstageNum = 0;
    bh::Ref<bh::TextMesh> stageNumText;
    bool isDrag = false;
    std::vector<bh::Ref<bh::SpriteRenderer>> starsprite;
    bh::Ref<bh::MeshRenderer> buttonRenderer;
    bh::Ref<bh::GameObject> selectObject;
    bool isAbleStage = false;

    int stageNumber() const { return nstageNum; }
    void setStageNumber(int n) { nstageNum = n; }

    // Number and look: cleared, the stage to play next, or locked.
    void SetStageNumber(int _stageNum);

    // A release over the button: starts its stage when it is open and no drag ended here.
    void OnPointerUp();

    void Awake() override;
    void Start() override;

private:
    // The parts are looked up once, on the first of Awake or a renumbering (a button that
    // starts hidden is numbered before it ever wakes).
    void FindParts();
    bool partsFound_ = false;
    bh::Ref<bh::EventTrigger> trigger_;
};
