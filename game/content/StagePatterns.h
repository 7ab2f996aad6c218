#pragma once
// How a stage's track was laid: the design table's patterns in track order, written by the
// content generator beside each stage record ("Data/StagePatterns/Stage_{n}"). The game never
// reads it; the content check reports from it how the stages vary.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

class StagePatterns : public bh::Asset {
    BH_TYPE(StagePatterns, bh::Asset)
public:
    int stage = 0;
    std::vector<std::string> patterns;  // one name per use, in track order
    std::vector<int> segments;          // how many of them each segment holds, in order
};
