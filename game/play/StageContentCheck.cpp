#include "game/play/StageContentCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/MaterialData.h"
#include "game/content/StageData.h"
#include "game/track/Goal.h"

std::string FindStageProblem(const StageData& stage, const MaterialData* catalogue) {
    if (!stage.Playerobj) return "Playerobj: names no group template";
    if (stage.levelList.empty()) return "levelList: is empty";
    for (size_t i = 0; i < stage.levelList.size(); ++i) {
        const std::string field = "levelList[" + std::to_string(i) + "]";
        const bh::GameObject* segment = stage.levelList[i].get();
        if (!segment) return field + ": names no segment template";
        const bh::Transform* goal = nullptr;
        for (const bh::Transform* child : segment->transform()->children()) {
            if (child->gameObject()->name == "Goal") {
                goal = child;
                break;
            }
        }
        if (!goal || !goal->gameObject()->GetComponent<Goal>()) {
            return field + ": segment " + segment->name + " has no child Goal carrying a Goal";
        }
    }
    const int themes = catalogue ? static_cast<int>(catalogue->materailDataList.size()) : 0;
    if (stage.m_index < 0 || stage.m_index >= themes) {
        return "m_index: " + std::to_string(stage.m_index) + " is outside the " +
               std::to_string(themes) + " themes of the catalogue";
    }
    return "";
}
