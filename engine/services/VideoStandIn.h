#pragma once
// What a desktop window shows while the desktop publisher SDK "plays" a rewarded video: a
// full-screen cover that takes every press, the seconds left and a close button (closing
// early is a video cut short: no reward). Headless runs never add it.
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"

namespace bh {

class DesktopPublisherSdk;
class Text;

class VideoStandIn : public EngineSystem {
public:
    // Before the interface routes the pointer, so the cover is there for the press.
    int Order() const override { return -90; }
    void BeginFrame() override;
    void OnSceneChanged() override;

    // The cover's objects while a video plays (null otherwise), for tests.
    GameObject* cover() const { return cover_.get(); }
    GameObject* closeButton() const { return close_.get(); }

private:
    void Build(DesktopPublisherSdk& sdk);

    Ref<GameObject> cover_;
    Ref<GameObject> close_;
    Ref<Text> countdown_;
    int shownSeconds_ = -1;
};

}  // namespace bh
