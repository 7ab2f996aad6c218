#include "game/content/StageData.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(StageData) {
    b.Field("Playerobj", &StageData::Playerobj);
    b.Field("levelList", &StageData::levelList);
    b.Field("BallList", &StageData::BallList);
    b.Field("mapSpeedList", &StageData::mapSpeedList);
    b.Field("cameraLevelList", &StageData::cameraLevelList);
    b.Field("powerList", &StageData::powerList);
    b.Field("m_index", &StageData::m_index);
    b.Field("isHoleMove", &StageData::isHoleMove);
    b.Field("HoleSpeed", &StageData::HoleSpeed);
    b.Field("start1Count", &StageData::start1Count);
    b.Field("start2Count", &StageData::start2Count);
    b.Field("start3Count", &StageData::start3Count);
}

BH_REFLECT(Stage) {
    b.Field("Playerobj", &Stage::Playerobj);
    b.Field("levelList", &Stage::levelList);
    b.Field("BallList", &Stage::BallList);
    b.Field("mapSpeedList", &Stage::mapSpeedList);
    b.Field("cameraLevelList", &Stage::cameraLevelList);
    b.Field("powerList", &Stage::powerList);
    b.Field("m_index", &Stage::m_index);
}
