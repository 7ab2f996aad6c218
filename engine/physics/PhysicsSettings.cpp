#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace bh {

BH_REFLECT(LayerName) {
    b.Field("index", &LayerName::index);
    b.Field("name", &LayerName::name);
}

BH_REFLECT(LayerPair) {
    b.Field("a", &LayerPair::a);
    b.Field("b", &LayerPair::b);
}

BH_REFLECT(PhysicsSettings) {
    b.Field("layers", &PhysicsSettings::layers);
    b.Field("ignoredPairs", &PhysicsSettings::ignoredPairs);
}

bool PhysicsSettings::Apply() const {
    bool ok = true;
    for (const LayerName& layer : layers) {
        if (layer.index < 0 || layer.index >= Layers::kCount || layer.name.empty()) {
            Log::Error(assetPath, ": layer ", layer.index, " '", layer.name,
                       "' needs an index 0..31 and a name");
            ok = false;
            continue;
        }
        Layers::SetName(layer.index, layer.name);
    }
    PhysicsWorld* world = World::Get().GetOrAddSystem<PhysicsWorld>();
    for (const LayerPair& pair : ignoredPairs) {
        const int a = Layers::NameToLayer(pair.a);
        const int b = Layers::NameToLayer(pair.b);
        if (a < 0 || b < 0) {
            Log::Error(assetPath, ": ignored pair '", pair.a, "' / '", pair.b,
                       "' names an unknown layer");
            ok = false;
            continue;
        }
        world->IgnoreLayerCollision(a, b, true);
    }
    return ok;
}

bool PhysicsSettings::LoadAndApply(const std::string& path) {
    std::string why;
    const std::string file = Resources::FileFor(path, why);
    if (file.empty() || !fs::Exists(file)) return true;
    auto* settings = Resources::Load<PhysicsSettings>(path);
    return settings && settings->Apply();
}

}  // namespace bh
