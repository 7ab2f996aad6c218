#pragma once
// A tiny state machine: bool parameters pick which clip plays. Each state names a parameter
// and a clip; the first state whose parameter is true plays (looping as its clip says), and
// the default clip plays when none is. Switching states starts the new clip from its start.
//   {"type": "Animator", "defaultClip": "Clips/Idle",
//    "states": [{"parameter": "Run", "clip": "Clips/Run"}],
//    "parameters": [{"name": "Run", "value": false}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace bh {

class AnimationClip;

struct AnimatorState {
    BH_STRUCT(AnimatorState)
public:
    std::string parameter;
    AnimationClip* clip = nullptr;
};

struct AnimatorParameter {
    BH_STRUCT(AnimatorParameter)
public:
    std::string name;
    bool value = false;
};

class Animator : public Component {
    BH_TYPE(Animator, Component)
public:
    AnimationClip* defaultClip = nullptr;
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    float speed = 1.0f;

    // Setting a parameter no state has yet adds it.
    void SetBool(std::string_view name, bool value);
    // False for a parameter it does not have.
    bool GetBool(std::string_view name) const;

    // The clip of the state that plays now (nullptr: nothing to play).
    const AnimationClip* currentClip() const;
    float stateTime() const { return time_; }

    // Render system: one step of scaled time.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class Registry;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    int registrySlot_ = -1;
};

}  // namespace bh
