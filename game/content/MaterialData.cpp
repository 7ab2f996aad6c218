#include "game/content/MaterialData.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(Materials) {
    b.Field("bgColor", &Materials::bgColor);
    b.Field("skyTopColor", &Materials::skyTopColor);
    b.Field("skyBottomColor", &Materials::skyBottomColor);
    b.Field("TopColor", &Materials::TopColor);
    b.Field("complimentTextColor", &Materials::complimentTextColor);
    b.Field("sizeUpTextColor", &Materials::sizeUpTextColor);
    b.Field("clearTextColor", &Materials::clearTextColor);
    b.Field("playerColor", &Materials::playerColor);
    b.Field("FinishColor", &Materials::FinishColor);
}

BH_REFLECT(MaterialData) {
    b.Field("materailDataList", &MaterialData::materailDataList);
    b.Field("FeverColorList", &MaterialData::FeverColorList);
    b.Field("MapBGColorList", &MaterialData::MapBGColorList);
    b.Field("skinMaterailList", &MaterialData::skinMaterailList);
    b.Field("skinParticleColorList", &MaterialData::skinParticleColorList);
    b.Field("skinGoalParticleMatList", &MaterialData::skinGoalParticleMatList);
}
