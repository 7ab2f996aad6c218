#pragma once
// Where a mesh or a texture stands on the GPU: the backend that uploaded it (0: none), its
// name there and the version of the data it holds. A backend fills it in while it draws the
// assets it is handed as const; it is the backend's bookkeeping, not part of the asset's
// value, so it may change on a const asset.
#include <cstdint>

namespace bh {

struct GpuSlot {
    mutable uint32_t handle = 0;
    mutable uint32_t version = 0;
    mutable uint32_t owner = 0;
};

}  // namespace bh
