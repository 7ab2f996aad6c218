#pragma once
// The stage's boosts: added forward speed for a while, with the camera zooming in to the fever
// field of view and the group's cubes cycling through the fever colours, then a second of
// easing back with the cubes flashing in the theme's colour. A new boost restarts the running
// one where it stands.
#include <cstddef>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Behaviour;
class Renderer;
}  // namespace bh
class CubeRegister;
class MaterialData;
struct Materials;

class Boosts {
public:
    // `owner` runs the sequence; the group's register, the camera rig, the theme catalogue
    // and the current theme are the stage controller's.
    Boosts(bh::Behaviour& owner, const CubeRegister& group, const bh::Ref<bh::GameObject>& rig,
           MaterialData* const& catalogue, const Materials& theme)
        : owner_(owner), group_(group), rig_(rig), catalogue_(catalogue), theme_(theme) {}

    // Camera field of view during a boost, degrees.
    float FeverFov = 22.0f;
    // Added speed and hold time of the last boost; the speed added now; a boost runs.
    float fBoostSpeed = 10.0f;
    float fBoostTime = 3.0f;
    float f_boostDuration = 0.0f;
    bool bIsboost = false;

    // Starts a boost of `boostspeed` for `btime` seconds: the speed is added at once.
    void StartBoost(float boostspeed, float btime);
    // The goal event: the sequence stops where it stands (view and speed as they are).
    void Stop();
    // Room for the renderers of one cube, so the colour steps allocate nothing in play.
    void Reserve(size_t renderers) { rendererScratch_.reserve(renderers); }

private:
    bh::Coroutine BoostSequence(float holdTime);
    void BoostColorStep(int& k);
    void BoostFlash(const bh::Color& color);

    bh::Behaviour& owner_;
    const CubeRegister& group_;
    const bh::Ref<bh::GameObject>& rig_;
    MaterialData* const& catalogue_;
    const Materials& theme_;
    bh::CoroutineHandle routine_;
    std::vector<bh::Renderer*> rendererScratch_;
};
