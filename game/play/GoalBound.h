#pragma once
// The most a stage can bring to its goal: the group template's cubes and every loose cube of
// every segment, all joined, and the finish balls they turn into. The stage's set-up sizes the
// register and the ball pools from it; the content check holds the stage records to it.
class StageData;

struct GoalBound {
    int cubes = 0;               // cubes the group can hold at once
    int plainBalls = 0;          // plain finish balls the goal event can ask for
    int gemBalls = 0;            // gem finish balls
    int firstSegmentCubes = -1;  // loose cubes of the first segment; -1 without one
    bool complete = true;        // false when a group or a segment is missing from the record
};

GoalBound BoundGoal(const StageData& stage);
