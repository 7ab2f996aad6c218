#include "engine/render/Renderer.h"

#include "engine/core/EngineContext.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace bh {

BH_REFLECT(Renderer) {
    b.Field("material", &Renderer::sharedMaterial);
    b.Field("sortingOrder", &Renderer::sortingOrder);
}

namespace {

struct Renderers : ContextState {
    static constexpr ContextPart kPart = ContextPart::Renderers;
    std::vector<Renderer*> all;
};

std::vector<Renderer*>& AllList() {
    return EngineContext::Current().Get<Renderers>().all;
}

}  // namespace

Renderer::Renderer() {
    allIndex_ = AllList().size();
    AllList().push_back(this);
}

Renderer::~Renderer() {
    auto& list = AllList();
    Renderer* last = list.back();
    list[allIndex_] = last;
    last->allIndex_ = allIndex_;
    list.pop_back();
}

const std::vector<Renderer*>& Renderer::All() {
    return AllList();
}

Material* Renderer::material() {
    if (sharedMaterial && sharedMaterial->instanceOwnerId() == GetInstanceID()) {
        return sharedMaterial;
    }
    const Material& from = sharedMaterial ? *sharedMaterial : DefaultMaterials::Lit();
    sharedMaterial = RenderSystem::Get().MakeInstance(from, this);
    return sharedMaterial;
}

std::vector<Material*> Renderer::sharedMaterials() const {
    return sharedMaterial ? std::vector<Material*>{sharedMaterial} : std::vector<Material*>{};
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    sharedMaterial = list.empty() ? nullptr : list.front();
}

std::vector<Material*> Renderer::materials() {
    return {material()};
}

void Renderer::ForEachMaterial(void (*visit)(const Material*, void*), void* user) const {
    if (sharedMaterial) visit(sharedMaterial, user);
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace bh
