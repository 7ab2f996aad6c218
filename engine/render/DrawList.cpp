#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace bh {

void DrawList::Clear() {
    items_.clear();
    instances_.clear();
    sorted_.clear();
    batches_.clear();
}

void DrawList::Reserve(size_t n) {
    if (items_.capacity() >= n) return;
    items_.reserve(n);
    instances_.reserve(n);
    sorted_.reserve(n);
    batches_.reserve(n);
}

uint32_t DrawList::StateOf(const Material* m) {
    // Opaque first (blend 0), then blended; within a blend mode lit before unlit.
    return static_cast<uint32_t>(m->renderMode) << 2 | static_cast<uint32_t>(m->shader) << 1 |
           (m->doubleSided ? 1u : 0u);
}

InstanceData& DrawList::Add(const Mesh* mesh, const Material* material, const Texture2D* texture,
                            float depth, int order) {
    items_.push_back({mesh, material, texture, StateOf(material),
                      static_cast<uint32_t>(instances_.size()), depth, order});
    return instances_.emplace_back();
}

bool DrawList::SameBatch(const Item& a, const Item& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.state == b.state;
}

void DrawList::Build() {
    auto opaqueEnd = std::partition(items_.begin(), items_.end(), [](const Item& i) {
        return i.material->renderMode == BlendMode::Opaque;
    });
    std::sort(items_.begin(), opaqueEnd, [](const Item& a, const Item& b) {
        if (a.state != b.state) return a.state < b.state;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.depth != b.depth) return a.depth < b.depth;  // front to back saves fill
        return a.instance < b.instance;
    });
    // Ties broken by submission order, so equal depths never flicker (std::sort works in
    // place, unlike stable_sort, which would allocate every frame).
    std::sort(opaqueEnd, items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.instance < b.instance;
    });

    sorted_.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        sorted_.push_back(instances_[it.instance]);
        if (i > 0 && SameBatch(items_[i - 1], it)) {
            ++batches_.back().count;
        } else {
            batches_.push_back(
                {it.mesh, it.material, it.texture, static_cast<uint32_t>(sorted_.size() - 1), 1});
        }
    }
}

}  // namespace bh
