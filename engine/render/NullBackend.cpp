#include "engine/render/NullBackend.h"

#include "engine/render/UiDrawList.h"

namespace bh {

void NullBackend::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    cameras_ = 0;
}

int NullBackend::DrawShadowMap(const ShadowPass& pass, const DrawBatch*, size_t batchCount,
                               const InstanceData*, size_t instanceCount) {
    lastShadow_ = pass;
    lastShadowInstances_ = instanceCount;
    return static_cast<int>(batchCount);
}

int NullBackend::DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                            const InstanceData*, size_t) {
    ++cameras_;
    lastCamera_ = camera;
    lastBatches_ = batches;
    lastBatchCount_ = batchCount;
    // A window draws the sky as one more full-screen draw.
    return static_cast<int>(batchCount) + (camera.sky ? 1 : 0);
}

int NullBackend::DrawUi(const UiDrawList& list, int, int) {
    return static_cast<int>(list.commands.size());
}

}  // namespace bh
