/*
 * Finds what a parsed scene will load and loads it item by item. ListPreloads runs a Lister over
 * the whole JSON tree, taking prefab paths in either mode and, when asked for fields, asset
 * references and the component fields whose type the registry knows; Preload then resolves one
 * listed item.
 */
#include "engine/scene/ScenePreload.h"

#include <string_view>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeInfo.h"

namespace bh {
namespace {

using Json = nlohmann::json;

struct Lister {
    bool withFields;
    std::vector<PreloadItem> items;
    std::unordered_set<std::string> seen;

    void Add(const std::string& path, const TypeInfo* type) {
        // The type is tested first, so a path met without a known type is not marked as seen and
        // can still be listed later. The first type found for a path stands.
        if (type && seen.insert(path).second) items.push_back({path, type});
    }

    // An asset field names its type as "asset<Name>".
    static const TypeInfo* AssetFieldType(const FieldInfo& field) {
        if (field.kind != FieldKind::AssetRef) return nullptr;
        const std::string name = field.typeName();
        constexpr std::string_view kOpen = "asset<";
        // The length test leaves at least one character between the brackets: asset<Mesh> has 11
        // characters, so substr(6, 4) yields Mesh, while asset<> has 7 and is refused.
        if (name.size() <= kOpen.size() + 1 || name.compare(0, kOpen.size(), kOpen) != 0) {
            return nullptr;
        }
        return TypeRegistry::Find(
            std::string_view(name).substr(kOpen.size(), name.size() - kOpen.size() - 1));
    }

    void Component(const Json& c) {
        auto t = c.find("type");
        if (t == c.end() || !t->is_string()) return;
        const TypeInfo* type = TypeRegistry::Find(t->get<std::string>());
        // A component of unknown type is passed over, since without its TypeInfo no field can be
        // typed.
        if (!type) return;
        for (const auto& [key, value] : c.items()) {
            if (!value.is_string()) continue;
            if (const FieldInfo* f = type->FindField(key)) {
                Add(value.get<std::string>(), AssetFieldType(*f));
            }
        }
    }

    void Walk(const Json& j) {
        if (j.is_object()) {
            if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
                Add(it->get<std::string>(), &GameObject::StaticType());
            }
            // {"asset": path} is a template reference wherever it stands.
            auto asset = j.find("asset");
            if (withFields && asset != j.end() && asset->is_string()) {
                Add(asset->get<std::string>(), &GameObject::StaticType());
            }
            auto components = j.find("components");
            if (withFields && components != j.end() && components->is_array()) {
                for (const Json& c : *components) {
                    if (c.is_object()) Component(c);
                }
            }
            // Components are walked again here as plain JSON, which finds prefab and asset
            // references nested inside their fields.
            for (const auto& [key, value] : j.items()) Walk(value);
        } else if (j.is_array()) {
            for (const Json& value : j) Walk(value);
        }
    }
};

}  // namespace

std::vector<PreloadItem> ListPreloads(const Json& scene, bool withFields) {
    Lister lister{withFields, {}, {}};
    lister.Walk(scene);
    return std::move(lister.items);
}

void Preload(const PreloadItem& item, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    try {
        ResolveAsset(item.path, *item.type, ctx);
    } catch (const ContentError&) {
        // Reported when the scene is built, with the object's path.
    }
}

}  // namespace bh
