#pragma once
// A part of the engine that the frame loop drives (input, physics, rendering, interface).
// Systems never see game code; game components reach them through their own headers.

namespace bh {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems run in ascending order within each step.
    virtual int Order() const { return 0; }
    // Step 1: sample input for the frame.
    virtual void BeginFrame() {}
    // Step 2, once per fixed step after every FixedUpdate: the physics step and its callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // After every Update: animation, particles, interface layout.
    virtual void AfterUpdate() {}
    // Step 7: draw (window mode only; a headless system may count what it would draw).
    virtual void Render() {}
    // The active scene was replaced (old objects are gone, new ones built).
    virtual void OnSceneChanged() {}
};

}  // namespace bh
