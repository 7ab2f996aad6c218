#pragma once
// The static content check: everything the game will load is loaded through the game's own
// loaders (scenes built without their lifecycle, templates, records) and the stage records
// are checked for what the loaders cannot see: empty lists, thresholds out of reach, finish
// ball pools too small, a finish hole the balls cannot fall into.
#include <set>
#include <string>

#include "ContentProblems.h"
#include "game/content/StageRecords.h"

namespace app {

// Stage records exist for stages 1 to 120; above that the game plays them again.
constexpr int kFirstStageRecord = 1;
constexpr int kLastStageRecord = StageRecords::kCount;

struct StageRange {
    int first = kFirstStageRecord;
    int last = kLastStageRecord;
};

// "StageData/AB_Stage_NewLeveling/StageData_{n}"
std::string StageRecordPath(int stage);

struct ContentCheckReport {
    ContentProblems problems;
    // Records of the checked kinds that exist and load (by content path).
    std::set<std::string> loadedRecords;
    int scenes = 0;
    int templates = 0;
    int records = 0;
    // Labels held to the contrast rule, and how many label-and-theme pairs that made.
    int labels = 0;
    int labelThemes = 0;
    // Per stage the patterns it was laid from, and what each decade brought that was new.
    std::string variety;
};

// Checks the content under bh::Paths::AssetsDirectory(). Needs a world, which it leaves with
// the loaded assets cached and no scene object behind.
ContentCheckReport CheckContent(const StageRange& stages);

}  // namespace app
