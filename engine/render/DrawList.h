#pragma once
// The instances one camera draws this frame, turned into as few draws as the state allows:
// opaque instances grouped by material state, texture and mesh; blended ones back to front,
// merging neighbours that share everything. Buffers are kept between frames, so a steady
// scene allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace bh {

class DrawList {
public:
    void Clear();
    // Room for n instances, so a frame with more than any before does not allocate.
    void Reserve(size_t n);
    // One instance to fill in. `depth` is the distance in front of the camera; `order` puts
    // blended things of equal depth in a fixed order (sprites' sorting order).
    InstanceData& Add(const Mesh* mesh, const Material* material, const Texture2D* texture,
                      float depth, int order = 0);
    // Sorts and merges; afterwards batches() and sortedInstances() are valid.
    void Build();

    size_t size() const { return items_.size(); }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<InstanceData>& sortedInstances() const { return sorted_; }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        const Texture2D* texture;
        uint32_t state;  // shader, blending, sidedness
        uint32_t instance;
        float depth;
        int order;
    };
    static uint32_t StateOf(const Material* m);
    static bool SameBatch(const Item& a, const Item& b);

    std::vector<Item> items_;
    std::vector<InstanceData> instances_;
    std::vector<InstanceData> sorted_;
    std::vector<DrawBatch> batches_;
};

}  // namespace bh
