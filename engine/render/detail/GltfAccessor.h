#pragma once
// An accessor of a loaded glTF model, checked against its buffer view and buffer before any
// byte is read: the elements it names lie inside both, strides leave room for an element,
// and the component type is one we read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/detail/TinyGltf.h"

namespace bh::gltf {

struct AccessorView {
    const unsigned char* data = nullptr;  // the first element
    size_t count = 0;
    size_t stride = 0;      // bytes from one element to the next
    int componentType = 0;  // TINYGLTF_COMPONENT_TYPE_*
    int components = 0;     // 1 (SCALAR) to 4 (VEC4)
    bool normalized = false;
};

// False with `why` ("accessor 3: ...") when the accessor cannot be read safely.
bool ViewAccessor(const tinygltf::Model& model, int index, AccessorView& out, std::string& why);

// Element `i`, component `c` as a float: floats as they are, normalised integers mapped to
// 0..1, other integers as their value. The view must have passed ViewAccessor.
float ReadComponent(const AccessorView& view, size_t i, int c);
// Element `i` of a SCALAR index accessor (unsigned byte, short or int).
uint32_t ReadIndex(const AccessorView& view, size_t i);

}  // namespace bh::gltf
