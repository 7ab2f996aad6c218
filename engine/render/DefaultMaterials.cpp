#include "engine/render/DefaultMaterials.h"

#include "engine/render/Material.h"

namespace bh {
namespace {

Material* MakeBlended(const char* name) {
    auto* m = new Material();
    m->name = name;
    m->shader = ShaderKind::Unlit;
    m->renderMode = BlendMode::Transparent;
    m->doubleSided = true;
    return m;
}

}  // namespace

const Material& DefaultMaterials::Lit() {
    static const Material* m = [] {
        auto* lit = new Material();
        lit->name = "Default-Lit";
        return lit;
    }();
    return *m;
}

const Material& DefaultMaterials::Sprite() {
    static const Material* m = MakeBlended("Default-Sprite");
    return *m;
}

const Material& DefaultMaterials::Text() {
    static const Material* m = MakeBlended("Default-Text");
    return *m;
}

const Material& DefaultMaterials::Particle() {
    static const Material* m = MakeBlended("Default-Particle");
    return *m;
}

}  // namespace bh
