// Numbering and placing the map when the menu opens.
#include "engine/platform/Log.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"

void MainMenuMapController::NumberPatterns() {
    // Pattern 0 holds the decade of the current stage, the others the decades after it.
    int base = (stageNum - 1) / 10 * 10;
    for (const bh::Ref<bh::GameObject>& pattern : mapObjectList) {
        int j = 0;
        for (StageNumberBTN* button : Buttons(pattern)) {
            if (!button->gameObject()->activeSelf()) continue;
            button->SetStageNumber(base + j + 1);
            ++j;
        }
        base += j;
    }
}

void MainMenuMapController::PlaceHighlight() {
    if (mapObjectList.empty()) return;
    std::vector<StageNumberBTN*> shown;
    for (StageNumberBTN* button : Buttons(Pattern(0)))
        if (button->gameObject()->activeSelf()) shown.push_back(button);
    const int index = stageNum % 10 != 0 ? stageNum % 10 - 1 : 9;
    if (index < 0 || index >= static_cast<int>(shown.size())) {
        bh::Log::Warning("map: no button for stage ", stageNum, " in the first pattern");
        return;
    }
    const float c =
        Z(shown[static_cast<size_t>(index)]->gameObject()) - Z(Pattern(0)) - HighlightPosition;
    for (const bh::Ref<bh::GameObject>& pattern : mapObjectList) SetZ(pattern, Z(pattern) - c);
}

void MainMenuMapController::RecyclePass() {
    for (size_t i = 0; i < mapObjectList.size(); ++i) {
        bh::GameObject* pattern = Pattern(i);
        const float z = Z(pattern);
        if (z < MapMinZPostion) {
            MoveAfterPrevious(i);
        } else if (z > MapMaxZPostion) {
            bh::GameObject* q = Pattern(Next(i));
            const int first = FirstNumber(q);
            if (first == 1 && MinLineStageNum == 1) return;
            Renumber(pattern, first - 10, true);
            if (MinLineStageNum != 1) SetZ(pattern, Z(q) - PatternDistance);
        }
    }
}
