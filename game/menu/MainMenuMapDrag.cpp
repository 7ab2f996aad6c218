// Scrolling the map with the finger, and the glide back on release.
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/menu/CurrentStageLine.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"

namespace {
const float kSnapSeconds = 0.1f;
}

void MainMenuMapController::RebaseDrag(const bh::Vector3& pointer) {
    firstTouchPosition = pointer;
    FirstMapTuchBeginPosList.clear();
    for (const bh::Ref<bh::GameObject>& pattern : mapObjectList)
        FirstMapTuchBeginPosList.push_back(pattern->transform()->position());
}

void MainMenuMapController::Update() {
    if (mapObjectList.empty()) return;
    const bh::Vector3 pointer = bh::Input::mousePosition();
    if (bh::Input::GetMouseButtonDown(0)) RebaseDrag(pointer);

    if (bh::Input::GetMouseButton(0)) {
        const bh::Vector3 offset = pointer - firstTouchPosition;
        const float dy = offset.y;
        const float dir = offset.normalized().y;
        bool moved = false;
        // The list is as long as the patterns unless the press began before the map existed.
        for (size_t i = 0; i < mapObjectList.size() && i < FirstMapTuchBeginPosList.size(); ++i) {
            bh::GameObject* pattern = Pattern(i);
            // Only the vertical part of a drag scrolls; a purely sideways one leaves the map.
            if (dir != 0) SetZ(pattern, FirstMapTuchBeginPosList[i].z + dy * touchvaluez);
            const float z = Z(pattern);
            // While the line shows a stage beyond the current one nothing comes in at the far
            // side, so the player cannot run far ahead of their progress.
            if (z < MapMinZPostion && stageNum >= MinLineStageNum) {
                MoveAfterPrevious(i);
                moved = true;
            } else if (z > MapMaxZPostion) {
                bh::GameObject* q = Pattern(Next(i));
                const int first = FirstNumber(q);
                // Stage 1 is the start of the map: nothing comes before it.
                if (first == 1 && MinLineStageNum < 2) return;
                Renumber(pattern, first - 10, true);
                if (MinLineStageNum != 1) SetZ(pattern, Z(q) - PatternDistance);
                moved = true;
            }
        }
        // After a pattern jumped, the drag starts again from here so the map does not leap.
        if (moved) RebaseDrag(pointer);
    }

    if (bh::Input::GetMouseButtonUp(0)) SnapBack();
}

void MainMenuMapController::SnapBack() {
    if (!stageLine) return;
    const float line = stageLine->transform()->position().z;
    bool hit = false;
    float shift = 0;
    for (size_t i = 0; i < mapObjectList.size() && !hit; ++i) {
        const std::vector<StageNumberBTN*> next = Buttons(Pattern(Next(i)));
        if (!next.empty() && next.front()->nstageNum == 1) {
            const float b = Z(next.front()->gameObject());
            if (b > line) {
                shift = -(b - line);
                hit = true;
                break;
            }
        }
        if (stageNum < MinLineStageNum) {
            for (StageNumberBTN* button : Buttons(Pattern(Previous(i)))) {
                if (button->nstageNum != stageNum) continue;
                shift = line - Z(button->gameObject());
                hit = true;
                break;
            }
        }
    }
    if (!hit) return;  // no inertia: the map stays where the finger left it
    TweenManager* tweens = TweenManager::GetSharedInstance();
    for (const bh::Ref<bh::GameObject>& pattern : mapObjectList) {
        bh::Vector3 to = pattern->transform()->position();
        to.z += shift;
        tweens->PositionEase(pattern, EaseType::EaseOutBack, to, kSnapSeconds, false, false);
    }
    GameSounds::MapSnapped();
}
