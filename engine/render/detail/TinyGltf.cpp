// The one place tinygltf's implementation is compiled (with the settings of TinyGltf.h).
// Its writer uses std::ofstream even without file access; we never write glTF.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/render/detail/TinyGltf.h"
