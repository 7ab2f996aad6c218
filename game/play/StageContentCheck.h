#pragma once
// What a stage record must hold for the stage to be built from it, beyond what its loader
// checks field by field: the group, at least one segment, each with its goal, and a theme
// that the catalogue has.
#include <string>

class MaterialData;
class StageData;

// "field: what is wrong" for the first problem, or "" when the stage can be built.
std::string FindStageProblem(const StageData& stage, const MaterialData* catalogue);
