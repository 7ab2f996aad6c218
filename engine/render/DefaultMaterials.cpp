#include "engine/render/DefaultMaterials.h"

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/render/Material.h"

namespace bh {
namespace {

std::unique_ptr<Material> MakeBlended(const char* name) {
    auto m = std::make_unique<Material>();
    m->name = name;
    m->shader = ShaderKind::Unlit;
    m->renderMode = BlendMode::Transparent;
    m->doubleSided = true;
    return m;
}

// Made on first use; they go with the engine context, after every world in it.
struct Defaults : ContextState {
    static constexpr ContextPart kPart = ContextPart::DefaultMaterials;
    std::unique_ptr<Material> lit, sprite, text, particle;
};

Defaults& State() {
    return EngineContext::Current().Get<Defaults>();
}

}  // namespace

const Material& DefaultMaterials::Lit() {
    std::unique_ptr<Material>& m = State().lit;
    if (!m) {
        m = std::make_unique<Material>();
        m->name = "Default-Lit";
    }
    return *m;
}

const Material& DefaultMaterials::Sprite() {
    std::unique_ptr<Material>& m = State().sprite;
    if (!m) m = MakeBlended("Default-Sprite");
    return *m;
}

const Material& DefaultMaterials::Text() {
    std::unique_ptr<Material>& m = State().text;
    if (!m) m = MakeBlended("Default-Text");
    return *m;
}

const Material& DefaultMaterials::Particle() {
    std::unique_ptr<Material>& m = State().particle;
    if (!m) m = MakeBlended("Default-Particle");
    return *m;
}

}  // namespace bh
