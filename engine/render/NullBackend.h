#pragma once
#include "engine/render/RenderBackend.h"

namespace bh {

// Headless drawing: takes every batch and counts it, so tests and benchmarks see the same
// draw calls a window would issue.
class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    int DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                   const InstanceData* instances, size_t instanceCount) override;
    int DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override {}

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    int camerasThisFrame() const { return cameras_; }
    // The last camera's frame, for tests that check what a backend was asked to do.
    const CameraFrame& lastCamera() const { return lastCamera_; }

private:
    int width_ = 0, height_ = 0, cameras_ = 0;
    CameraFrame lastCamera_;
};

}  // namespace bh
