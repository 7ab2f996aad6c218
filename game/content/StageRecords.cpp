#include "game/content/StageRecords.h"

namespace StageRecords {

int ForStage(int stage) {
    if (stage <= kCount) return stage;
    // Stage kCount + 1 plays the record after the cycle's start that its remainder names; a
    // remainder of 0 is the cycle's last record.
    const int r = stage % kCycle;
    return r == 0 ? kCount : r + (kFirstCycled - 1);
}

std::string Path(int record) {
    return kPathPrefix + std::to_string(record);
}

}  // namespace StageRecords
