#include "engine/render/detail/GltfAccessor.h"

#include <algorithm>
#include <cstring>

namespace bh::gltf {
namespace {

size_t ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

int Components(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;  // matrices name nothing a mesh needs
    }
}

template <class T>
T Load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);  // buffers need not be aligned for us
    return v;
}

// More elements than this cannot be in a file we would load (65535 vertices, or three
// indices each); keeping counts small also keeps the byte sums below from wrapping.
constexpr size_t kMaxCount = size_t{1} << 24;

}  // namespace

bool ViewAccessor(const tinygltf::Model& model, int index, AccessorView& out, std::string& why) {
    const std::string where = "accessor " + std::to_string(index) + ": ";
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
        why = "accessor " + std::to_string(index) + " does not exist (" +
              std::to_string(model.accessors.size()) + " accessors)";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) {
        why = where + "sparse accessors are not supported";
        return false;
    }
    const size_t componentSize = ComponentSize(a.componentType);
    const int components = Components(a.type);
    if (componentSize == 0 || components == 0) {
        why = where + "unsupported component type " + std::to_string(a.componentType) +
              " or element type " + std::to_string(a.type);
        return false;
    }
    if (a.count == 0 || a.count > kMaxCount) {
        why = where + "count " + std::to_string(a.count) + " is out of range";
        return false;
    }
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
        why = where + "names buffer view " + std::to_string(a.bufferView) + " of " +
              std::to_string(model.bufferViews.size());
        return false;
    }
    const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= model.buffers.size()) {
        why = where + "its buffer view names buffer " + std::to_string(v.buffer) + " of " +
              std::to_string(model.buffers.size());
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(v.buffer)].data;
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) {
        why = where + "its buffer view lies beyond buffer " + std::to_string(v.buffer);
        return false;
    }
    const size_t element = componentSize * static_cast<size_t>(components);
    const size_t stride = v.byteStride != 0 ? v.byteStride : element;
    if (stride < element || stride > 252) {
        why = where + "byteStride " + std::to_string(stride) + " does not fit an element of " +
              std::to_string(element) + " bytes (or exceeds 252)";
        return false;
    }
    // stride <= 252 and count <= kMaxCount: no wrap.
    const size_t span = (a.count - 1) * stride + element;
    if (a.byteOffset > v.byteLength || span > v.byteLength - a.byteOffset) {
        why = where + std::to_string(a.count) + " elements from byte " +
              std::to_string(a.byteOffset) + " need " + std::to_string(span) +
              " bytes, beyond its buffer view (" + std::to_string(v.byteLength) + " bytes)";
        return false;
    }
    out.data = data.data() + v.byteOffset + a.byteOffset;
    out.count = a.count;
    out.stride = stride;
    out.componentType = a.componentType;
    out.components = components;
    out.normalized = a.normalized;
    return true;
}

float ReadComponent(const AccessorView& view, size_t i, int c) {
    const unsigned char* p =
        view.data + i * view.stride + static_cast<size_t>(c) * ComponentSize(view.componentType);
    switch (view.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return Load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            const float x = Load<uint8_t>(p);
            return view.normalized ? x / 255.0f : x;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            const float x = Load<uint16_t>(p);
            return view.normalized ? x / 65535.0f : x;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float x = Load<int8_t>(p);
            return view.normalized ? std::max(x / 127.0f, -1.0f) : x;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const float x = Load<int16_t>(p);
            return view.normalized ? std::max(x / 32767.0f, -1.0f) : x;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return static_cast<float>(Load<uint32_t>(p));
        default:
            return 0.0f;
    }
}

uint32_t ReadIndex(const AccessorView& view, size_t i) {
    const unsigned char* p = view.data + i * view.stride;
    switch (view.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return Load<uint8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return Load<uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<uint32_t>(p);
        default:
            return UINT32_MAX;
    }
}

}  // namespace bh::gltf
