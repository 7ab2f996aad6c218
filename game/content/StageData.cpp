#include "game/content/StageData.h"

#include "engine/scene/Reflect.h"

namespace {
// What a stage record may hold: anything beyond is a typing error in the content.
constexpr bh::FieldLimits kBallCount{0, 100000};
constexpr bh::FieldLimits kSpeed{0, 1000};
constexpr bh::FieldLimits kPower{0, 10000};
constexpr bh::FieldLimits kThemeIndex{0, 10000};
}  // namespace

BH_REFLECT(StageData) {
    b.Field("Playerobj", &StageData::Playerobj);
    b.Field("levelList", &StageData::levelList);
    b.Field("BallList", &StageData::BallList, kBallCount);
    b.Field("mapSpeedList", &StageData::mapSpeedList, kSpeed);
    b.Field("cameraLevelList", &StageData::cameraLevelList);
    b.Field("powerList", &StageData::powerList, kPower);
    b.Field("m_index", &StageData::m_index, kThemeIndex);
    b.Field("isHoleMove", &StageData::isHoleMove);
    b.Field("HoleSpeed", &StageData::HoleSpeed, kSpeed);
    b.Field("start1Count", &StageData::start1Count, kBallCount);
    b.Field("start2Count", &StageData::start2Count, kBallCount);
    b.Field("start3Count", &StageData::start3Count, kBallCount);
}

BH_REFLECT(Stage) {
    b.Field("Playerobj", &Stage::Playerobj);
    b.Field("levelList", &Stage::levelList);
    b.Field("BallList", &Stage::BallList, kBallCount);
    b.Field("mapSpeedList", &Stage::mapSpeedList, kSpeed);
    b.Field("cameraLevelList", &Stage::cameraLevelList);
    b.Field("powerList", &Stage::powerList, kPower);
    b.Field("m_index", &Stage::m_index, kThemeIndex);
}
