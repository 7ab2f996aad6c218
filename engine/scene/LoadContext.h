#pragma once
// What a JSON load needs to know to report an error well and to resolve references.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/TypeInfo.h"

namespace bh {

class GameObject;

struct LoadContext {
    std::string file;        // the content file, as named to the loader
    std::string objectPath;  // "Root/Child" of the object being read
    std::string field;       // the field being read
    // Roots of the file being read: references by path start at one of them.
    std::vector<GameObject*> roots;
    // References by path are resolved once the whole file is built.
    std::vector<std::function<void()>> fixups;
    // How deep the object being read sits in its file's tree.
    int depth = 0;

    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;
    void RunFixups();
};

// Resolves "Prefabs/X" style asset paths; installed by the resources module so the scene
// layer need not know where content lives. Returns nullptr and fills `error` on failure.
using AssetResolver = Object* (*)(const std::string& path, const TypeInfo& type,
                                  std::string& error);
void SetAssetResolver(AssetResolver resolver);
// The asset at `path`, of `type`; fails the load with the context's location otherwise.
Object* ResolveAsset(const std::string& path, const TypeInfo& type, const LoadContext& ctx);
// The same for assets that only dress things up: one that cannot be loaded is reported as a
// content error (naming this file and field) and answered as nullptr; the load goes on.
Object* ResolveOptionalAsset(const std::string& path, const TypeInfo& type, const LoadContext& ctx);
// An object of the file being read by its path "Root/Child/Leaf".
GameObject* ResolveObjectPath(const std::string& path, const LoadContext& ctx);

}  // namespace bh
