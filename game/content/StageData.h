#pragma once
// One stage: the group's template, the track segments and, per segment, the target, speed,
// camera level and finish power; the finish hole's motion and the three-star thresholds.
// Loaded by path "StageData/AB_Stage_NewLeveling/StageData_{n}". Entry 0 of each
// per-segment list governs the whole stage.
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "game/content/CameraLevel.h"

class StageData : public bh::Asset {
    BH_TYPE(StageData, bh::Asset)
public:
    bh::Ref<bh::GameObject> Playerobj;
    std::vector<bh::Ref<bh::GameObject>> levelList;
    std::vector<int> BallList;
    std::vector<int> mapSpeedList;
    std::vector<CameraLevel> cameraLevelList;
    std::vector<float> powerList;
    int m_index = 0;
    bool isHoleMove = false;
    float HoleSpeed = 3;
    int start1Count = 0;
    int start2Count = 0;
    int start3Count = 0;
};

// The first seven fields of StageData, kept as a record of its own; nothing reads it.
struct Stage {
    BH_STRUCT(Stage)
public:
    bh::Ref<bh::GameObject> Playerobj;
    std::vector<bh::Ref<bh::GameObject>> levelList;
    std::vector<int> BallList;
    std::vector<int> mapSpeedList;
    std::vector<CameraLevel> cameraLevelList;
    std::vector<float> powerList;
    int m_index = 0;
};
