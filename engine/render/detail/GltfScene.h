#pragma once
// The default scene of a loaded glTF model turned into one of our meshes: every primitive of
// every mesh its nodes reach, in the node's world transform, converted from glTF's
// right-handed frame to ours.
#include <string>

#include "engine/render/detail/TinyGltf.h"

namespace bh {
class Mesh;
}

namespace bh::gltf {

// Appends to `out`; false with `why` when the model is outside what we load.
bool MergeDefaultScene(const tinygltf::Model& model, Mesh& out, std::string& why);

}  // namespace bh::gltf
