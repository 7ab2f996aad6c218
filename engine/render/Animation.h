#pragma once
// Plays clips on its object: the default clip, or one of its clips by name ("ChestOpen").
// Advanced after Update with scaled time; a clip that does not loop stops on its last frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace bh {

class AnimationClip;

class Animation : public Component {
    BH_TYPE(Animation, Component)
public:
    AnimationClip* clip = nullptr;      // the default clip
    std::vector<AnimationClip*> clips;  // others it can play by name
    bool playAutomatically = true;      // plays the default clip each time it goes live
    float speed = 1.0f;

    // From the start; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // The default clip, or the one with this name among clips.
    AnimationClip* GetClip(std::string_view name) const;
    const AnimationClip* current() const { return playing_; }
    float time() const { return time_; }

    // Render system: one step of scaled time.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class Registry;
    void Start(const AnimationClip* c);

    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    int registrySlot_ = -1;
};

}  // namespace bh
