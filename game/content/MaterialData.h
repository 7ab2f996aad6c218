#pragma once
// The colour themes (one per stage, by StageData::m_index), the boost colour cycle, the
// stage map's sea colours and the per-skin looks. Referenced from the scenes, not by path.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Color.h"

// One colour theme. Every colour starts black and transparent.
struct Materials {
    BH_STRUCT(Materials)
public:
    bh::Color bgColor;  // camera background and sea; the sky's horizon
    // The sky's gradient above and below the horizon; transparent (older catalogues): the
    // plain background colour.
    bh::Color skyTopColor;
    bh::Color skyBottomColor;
    bh::Color TopColor;             // progress gauge and last-goal image
    bh::Color complimentTextColor;  // no one reads it
    bh::Color sizeUpTextColor;      // goal counts, goal caption, compliments
    bh::Color clearTextColor;       // stage-clear text
    bh::Color playerColor;          // the group's cubes and plain clash particles
    bh::Color FinishColor;          // finish balls without a skin
};

class MaterialData : public bh::Asset {
    BH_TYPE(MaterialData, bh::Asset)
public:
    std::vector<Materials> materailDataList;
    std::vector<bh::Color> FeverColorList;
    std::vector<bh::Color> MapBGColorList;
    // Entry k - 2 belongs to ball skin k.
    std::vector<bh::Material*> skinMaterailList;
    std::vector<bh::Color> skinParticleColorList;
    std::vector<bh::Material*> skinGoalParticleMatList;
};
