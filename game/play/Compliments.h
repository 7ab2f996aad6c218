#pragma once
// The compliments of a run: a text popped over the track when the group holds more than half
// the target, and again when it holds the whole target; one at a time, two at most an attempt.
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Behaviour;
}
class StageScreen;
struct Materials;

class Compliments {
public:
    // `owner` runs the sequence; the stage's screen and its current theme are the stage
    // controller's.
    Compliments(bh::Behaviour& owner, const bh::Ref<StageScreen>& screen, const Materials& theme)
        : owner_(owner), screen_(screen), theme_(theme) {}

    int nComplementCount = 0;     // compliments shown this attempt
    bool showCompleMent = false;  // one is on screen
    int nCompleteIndex = -1;      // the text shown last

    // A fixed step of the run with `cubes` in the group and a target of `goalCount`.
    void ComplementTest(int cubes, int goalCount);

private:
    bh::Coroutine ComplementSequence();

    bh::Behaviour& owner_;
    const bh::Ref<StageScreen>& screen_;
    const Materials& theme_;
};
