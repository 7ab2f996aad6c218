#pragma once
#include "engine/render/MeshRenderer.h"

namespace bh {

// The renderer of an animated skin model. Our skin models move whole parts through clips
// rather than bones, so it draws exactly as a mesh renderer does; it exists so content and
// code can tell a skin model's renderer from a plain cube's.
class SkinnedMeshRenderer : public MeshRenderer {
    BH_TYPE(SkinnedMeshRenderer, MeshRenderer)
};

}  // namespace bh
