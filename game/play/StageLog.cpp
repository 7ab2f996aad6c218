#include "game/play/StageLog.h"

#include <string>

#include "engine/services/Services.h"

void StageLog::LogEventStageBegin(int stageId) {
    const std::string stage = std::to_string(stageId);
    bh::Services::Publisher().GameStarted(stage);
    bh::Services::Analytics().ProgressionEvent(bh::ProgressionStatus::Start, stage);
}

void StageLog::LogEventStageComplete(int stageId, bool isWin) {
    const std::string stage = std::to_string(stageId);
    bh::Services::Publisher().GameFinished(isWin, stageId, stage);
    bh::Services::Analytics().ProgressionEvent(
        isWin ? bh::ProgressionStatus::Complete : bh::ProgressionStatus::Fail, stage);
}
