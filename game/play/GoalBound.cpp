#include "game/play/GoalBound.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/content/StageData.h"
#include "game/track/Block.h"
#include "game/track/Player.h"

GoalBound BoundGoal(const StageData& stage) {
    GoalBound bound;
    if (const bh::GameObject* group = stage.Playerobj.get()) {
        for (const Player* cube : group->GetComponentsInChildren<Player>()) {
            ++bound.cubes;
            bound.plainBalls += cube->FinishBallCount;
        }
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
        bound.cubes += static_cast<int>(blocks.size());
        for (const Block* block : blocks) {
            if (block->blocktype == Block::BlockType::gem) {
                bound.gemBalls += block->FinishBallCount;
            } else {
                bound.plainBalls += block->FinishBallCount;
            }
        }
    }
    return bound;
}
