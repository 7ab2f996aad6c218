#include "game/play/GoalBound.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/StageData.h"
#include "game/track/Block.h"
#include "game/track/Player.h"

namespace {

// One cube as the goal event turns it into balls: a Player's count over a Block's, and a
// gem Block's balls come from the gem pool.
void AddCube(const bh::GameObject& cube, GoalBound& bound) {
    const Block* block = cube.GetComponent<Block>();
    int balls = block ? block->FinishBallCount : 1;
    if (const Player* p = cube.GetComponent<Player>()) balls = p->FinishBallCount;
    ++bound.cubes;
    if (balls <= 0) return;
    if (block && block->blocktype == Block::BlockType::gem) {
        bound.gemBalls += balls;
    } else {
        bound.plainBalls += balls;
    }
}

// The group template's cubes: what carries a Player or the group's tag.
void AddGroup(const bh::GameObject& go, GoalBound& bound) {
    if (!go.activeInHierarchy()) return;
    if (go.CompareTag("Player") || go.GetComponent<Player>()) AddCube(go, bound);
    for (const bh::Transform* child : go.transform()->children())
        AddGroup(*child->gameObject(), bound);
}

}  // namespace

GoalBound BoundGoal(const StageData& stage) {
    GoalBound bound;
    if (const bh::GameObject* group = stage.Playerobj.get()) {
        AddGroup(*group, bound);
    } else {
        bound.complete = false;
    }
    if (stage.levelList.empty()) bound.complete = false;
    for (size_t i = 0; i < stage.levelList.size(); ++i) {
        const bh::GameObject* segment = stage.levelList[i].get();
        if (!segment) {
            bound.complete = false;
            continue;
        }
        const std::vector<Block*> blocks = segment->GetComponentsInChildren<Block>();
        if (i == 0) bound.firstSegmentCubes = static_cast<int>(blocks.size());
        for (const Block* block : blocks) AddCube(*block->gameObject(), bound);
    }
    return bound;
}
