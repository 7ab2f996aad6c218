#pragma once
// Textures and meshes are plain CPU objects that may die at any time (a scene unloads, a
// glyph atlas is rebuilt). They post their GPU names here and the backend that made them
// frees them at its next frame, when its context is current.
#include <cstdint>
#include <vector>

namespace bh {

class GpuReleaseQueue {
public:
    enum class Kind : uint8_t { Texture, Mesh };
    struct Entry {
        Kind kind;
        uint32_t owner;
        uint32_t handle;
    };

    static void Post(Kind kind, uint32_t owner, uint32_t handle);
    // Moves the entries of `owner` into `out`. Posts for backends that are gone are dropped.
    static void Take(uint32_t owner, std::vector<Entry>& out);
    // A fresh id for a backend, never 0 and never reused.
    static uint32_t NewOwner();
    // The backend `owner` is gone; what it owned can no longer be freed and is forgotten.
    static void Forget(uint32_t owner);
};

}  // namespace bh
