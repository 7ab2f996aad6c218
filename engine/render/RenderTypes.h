#pragma once
// What the render system hands a backend: per-camera batches of instances. Everything the
// game draws (meshes, sprites, glyphs, particles) is an instance of a mesh with a model
// matrix, a colour and a texture rectangle, so one code path batches them all.
#include <cstdint>

#include "engine/scene/Color.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Material;
class Mesh;
class Texture2D;

struct InstanceData {
    float model[16];                 // column-major local-to-world
    float color[4];                  // material colour times the renderer's tint
    float uvRect[4] = {0, 0, 1, 1};  // u offset, v offset, u scale, v scale
};
static_assert(sizeof(InstanceData) == 96);

// One instanced draw: `count` instances from `firstInstance` of the camera's sorted array.
struct DrawBatch {
    const Mesh* mesh;
    const Material* material;  // shader, blending and sidedness (its colour is per instance)
    const Texture2D* texture;  // nullptr: plain white
    uint32_t firstInstance;
    uint32_t count;
};

struct CameraFrame {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    // Direction the light travels (world), its colour times intensity; zero colour: none.
    Vector3 lightDirection{0, -1, 0};
    Color lightColor;
    Color ambient;
};

struct RenderStats {
    int drawCalls = 0;  // instanced draws plus interface commands
    int batches = 0;    // instanced draws alone
    int instances = 0;  // instances submitted
    int triangles = 0;
    int cameras = 0;
    int renderersVisible = 0;
    int renderersCulled = 0;
    double cpuMilliseconds = 0;      // the whole of Render: preparing and submitting
    double backendMilliseconds = 0;  // of which inside the backend (GL calls)
};

}  // namespace bh
