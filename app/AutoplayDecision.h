#pragma once
// The bot's choices as pure functions of a small picture of the track, so they can be
// checked without a scene: where the group should be (ChooseTargetX) and what the finger
// does to get it there (PlanPointer).
#include <vector>

#include "engine/scene/Vector3.h"

namespace app {

// A loose cube or a bomb ahead of the group, in world units.
struct BotItem {
    float x = 0;
    float z = 0;
    float halfWidth = 0.5f;
    float value = 1;  // cubes: what catching it is worth (a gem cube more)
};

struct BotSnapshot {
    float centerX = 0;       // mean x of the group's cubes
    float spanLeft = -0.5f;  // group's left edge relative to centerX (<= 0)
    float spanRight = 0.5f;  // group's right edge relative to centerX (>= 0)
    float frontZ = 0;        // z of the group's leading face
    float backZ = 0;         // z of its trailing face
    // Each cube's x relative to centerX, with its half-width: a bomb takes the cubes that run
    // into it, so what it costs depends on how many line up with it. Empty: only the span.
    std::vector<BotItem> groupCubes;
    float speed = 5;          // forward, units per second
    float lateralSpeed = 10;  // how fast a cube follows the finger
    float laneMinX = -11;     // inner faces of the side walls
    float laneMaxX = 11;
    std::vector<BotItem> cubes;
    std::vector<BotItem> bombs;
    bool hasHole = false;
    float holeX = 0;            // where the hole will be when the balls get there
    float goalZ = 1e9f;         // the gate where the group turns into balls
    float previousTargetX = 0;  // last choice, so the bot does not dither
};

struct BotTuning {
    float lookAhead = 24;      // units ahead that count
    float laneMargin = 0.2f;   // kept between the group and a wall
    float bombMargin = 0.45f;  // clearance wanted around a bomb
    float bombPenalty = 8;     // a bomb costs about as much as this many cubes are worth
    float bombPerCube = 1.5f;  // and this much more for each cube of the group in its way
    float endDistance = 14;    // from this far before the gate only the hole matters much
    float endSeconds = 1.4f;   // and from this long before it at the group's speed
    float holeWeight = 6;      // per unit off the hole's centre
    float moveCost = 0.04f;    // per unit of change, against dithering
    float step = 0.25f;        // spacing of the candidate positions
};

// The x the group's centre should head for now.
float ChooseTargetX(const BotSnapshot& s, const BotTuning& t = {});

// Where something shuttling between `start` and `end` at `speed` is `t` seconds after being
// at `now`, heading for `end` when `towardsEnd`.
bh::Vector3 PredictShuttle(const bh::Vector3& start, const bh::Vector3& end, const bh::Vector3& now,
                           bool towardsEnd, float speed, float t);

// The finger. Positions in pixels, origin bottom-left.
struct Finger {
    bool held = false;
    float x = 0;
    float y = 0;
};

// How the steering anchored the current drag: the finger's x and the group's centre x at
// that moment. When it has not anchored yet the caller passes the finger's and the group's
// present values, which is what the steering will take.
struct DragAnchor {
    float pointerX = 0;
    float centerX = 0;
};

struct PointerPlanInput {
    Finger finger;       // this frame's finger before the plan
    DragAnchor anchor;   // only read while the finger is held
    float centerX = 0;   // the group's centre now
    float desiredX = 0;  // where it should be
    float gain = 0.03f;  // world units per pixel of finger travel
    float screenWidth = 540;
    float screenHeight = 960;
    float edgeMargin = 24;  // pixels kept from the screen's sides
};

// Next frame's finger: holds and slides while the needed x is on screen; lets go when it is
// not (the next plan presses again with room on the needed side).
Finger PlanPointer(const PointerPlanInput& in);

}  // namespace app
