#pragma once
// Where batches turn into pixels, or into counts. The render system prepares everything on
// the CPU the same way for both; only the backend knows about GL.
#include <cstddef>

#include "engine/render/RenderTypes.h"

namespace bh {

struct UiDrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Start of a frame drawn into `width` x `height` pixels.
    virtual void BeginFrame(int width, int height) = 0;
    // The light's depth pass for the camera drawn next (model matrices of the instances only);
    // answers the draw calls issued.
    virtual int DrawShadowMap(const ShadowPass& pass, const DrawBatch* batches, size_t batchCount,
                              const InstanceData* instances, size_t instanceCount) = 0;
    // Clears as the camera asks and draws the batches; answers the draw calls issued.
    virtual int DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                           const InstanceData* instances, size_t instanceCount) = 0;
    // The interface, in window pixels, over everything; answers the draw calls issued.
    virtual int DrawUi(const UiDrawList& list, int width, int height) = 0;
    virtual void EndFrame() = 0;

    // The backend new render systems use: the window driver installs its GL backend here;
    // without one, a null backend (counts only) is used.
    static RenderBackend* Active();
    static void SetActive(RenderBackend* backend);
};

}  // namespace bh
