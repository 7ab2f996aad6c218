#pragma once
// The autoplay bot: plays the game scene like a finger. Each frame it looks at the track
// (the group, loose cubes, bombs, the finish hole) and decides only what the finger does:
// press, slide, release. It is installed as the input system's pointer script.
#include <cstdint>

#include "AutoplayDecision.h"
#include "engine/scene/Vector2.h"

namespace app {

class AutoplayBot {
public:
    // `seed` drives the bot's own small generator, so the game's generator sees exactly the
    // draws it would see without the bot. `trace` logs what it sees and chooses.
    explicit AutoplayBot(uint32_t seed, bool trace = false);

    // Makes this bot the pointer of the current world's input system (until it is removed).
    void Install();
    static void Uninstall();

    // This frame's finger, from the world as it stands at the start of the frame.
    void Step(bh::Vector2& position, bool& held);

private:
    float NextUnit();  // uniform in [0, 1)
    void Tap();
    void Steer();

    uint32_t rng_;
    bool trace_;
    Finger finger_;
    int framesUp_ = 0;  // frames since the finger was last lifted
    // The press that started the run: lifted before the bot steers, so it steers from a
    // press of its own, as it did when the run started on the release.
    bool startPress_ = false;
    float previousTarget_ = 0;
    float aimOffset_ = 0;  // a small personal bias of this seed's aim at the hole
    BotTuning tuning_;     // this seed's way of weighing the track
    int reactFrames_ = 1;  // frames between two looks at the track
    int framesSinceLook_ = 0;
    bool holeSeen_ = false;
    float lastHoleX_ = 0;
    double lastHoleTime_ = 0;
    float holeVelocity_ = 0;
};

}  // namespace app
