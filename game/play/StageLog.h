#pragma once
// Progression notices for the publisher SDK and analytics. Stages are named by the player's
// stage number as decimal text.

class StageLog {
public:
    static void LogEventStageBegin(int stageId);
    static void LogEventStageComplete(int stageId, bool isWin);
};
