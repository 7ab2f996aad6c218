#pragma once
// Base of everything that draws: mesh, sprite, text and particle renderers. A renderer draws
// while it is live (enabled on an active object) and joins the render system only then, so
// the system never walks the scene.
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace bh {

struct CameraView;
class DrawList;
class Material;

class Renderer : public Component {
    BH_TYPE(Renderer, Component)
public:
    Renderer();
    ~Renderer() override;

    // The asset this renderer draws with (shared with every renderer that names it).
    Material* sharedMaterial = nullptr;
    // Blended renderers of equal depth draw in ascending order (sprites, text over sprites).
    int sortingOrder = 0;

    // This renderer's own copy of its material, made on first call from the shared one (or
    // from the default material when there is none) and drawn from then on. Writing its
    // colour changes this renderer alone; it still batches with others of the same mesh.
    Material* material();
    // Assigns a material as it is (the same as setting sharedMaterial).
    void SetMaterial(Material* m) { sharedMaterial = m; }
    // One material per renderer: lists are read and written through slot 0.
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& list);
    std::vector<Material*> materials();

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // Appends this renderer's instances for one camera; `worldBounds` is bounds() of this
    // frame, already computed for culling.
    virtual void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) = 0;
    // Appends what this renderer casts into the light's shadow map (model matrices only
    // matter there); most renderers cast nothing.
    virtual void CollectShadow(DrawList&) {}
    // Whether CollectShadow may add anything this frame (saves culling the non-casters).
    virtual bool castsShadows() const { return false; }
    // Every material this renderer may draw with (for freeing unused copies).
    virtual void ForEachMaterial(void (*visit)(const Material*, void*), void* user) const;

    // Drawn by at least one camera in the last frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that exists (in scenes, templates, inactive or not).
    static const std::vector<Renderer*>& All();

protected:
    // The material to draw with this frame, `fallback` when none is set.
    const Material& DrawMaterial(const Material& fallback) const {
        if (sharedMaterial) return *sharedMaterial;
        return fallback;
    }

private:
    friend class RenderSystem;
    template <class T>
    friend class Registry;
    int registrySlot_ = -1;
    size_t allIndex_ = 0;
    bool visible_ = false;
};

}  // namespace bh
