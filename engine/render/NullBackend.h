#pragma once
#include "engine/render/RenderBackend.h"

namespace bh {

// Headless drawing: takes every batch and counts it, so tests and benchmarks see the same
// draw calls a window would issue.
class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    int DrawShadowMap(const ShadowPass& pass, const DrawBatch* batches, size_t batchCount,
                      const InstanceData* instances, size_t instanceCount) override;
    int DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                   const InstanceData* instances, size_t instanceCount) override;
    int DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override {}

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    int camerasThisFrame() const { return cameras_; }
    // The last camera's frame and batches, for tests that check what a backend was asked to
    // do. The batches are the render system's own, good until it draws again.
    const CameraFrame& lastCamera() const { return lastCamera_; }
    const DrawBatch* lastBatches() const { return lastBatches_; }
    size_t lastBatchCount() const { return lastBatchCount_; }
    // The last shadow pass and how many instances it drew.
    const ShadowPass& lastShadowPass() const { return lastShadow_; }
    size_t lastShadowInstances() const { return lastShadowInstances_; }

private:
    int width_ = 0, height_ = 0, cameras_ = 0;
    CameraFrame lastCamera_;
    const DrawBatch* lastBatches_ = nullptr;
    size_t lastBatchCount_ = 0;
    ShadowPass lastShadow_;
    size_t lastShadowInstances_ = 0;
};

}  // namespace bh
