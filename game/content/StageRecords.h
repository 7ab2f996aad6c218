#pragma once
// How the player's stage numbers map onto the stage records. There is a record for each of
// the stages 1 to 120; above the last, records 7 to 120 come round again in a cycle of 114
// (the first six stages teach the game and are not played twice), so stage 121 plays
// record 13 and stage 229 record 7.
#include <string>

namespace StageRecords {

inline constexpr int kCount = 120;
inline constexpr int kFirstCycled = 7;
inline constexpr int kCycle = kCount - kFirstCycled + 1;  // 114
// The records' path without the number: "StageData/AB_Stage_NewLeveling/StageData_12".
inline constexpr const char* kPathPrefix = "StageData/AB_Stage_NewLeveling/StageData_";

// The record played for stage `stage` (1 and up).
int ForStage(int stage);
// The content path of record `record`.
std::string Path(int record);

}  // namespace StageRecords
