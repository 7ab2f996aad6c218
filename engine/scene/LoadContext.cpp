/*
 * Describes where in a load something went wrong and resolves the two kinds of reference content
 * makes: assets, through one process-wide resolver function, and objects of the same file, by
 * searching the context's roots. Failures leave through Fail, which throws ContentError, except
 * that an optional asset is reported to the World and the load continues.
 */
#include "engine/scene/LoadContext.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace bh {
namespace {

AssetResolver g_resolver = nullptr;

}  // namespace

// Empty parts are left out, so a full location reads "a.json: object 'Root/Child': field 'layer'".
std::string LoadContext::Where() const {
    std::string out = file.empty() ? std::string("<memory>") : file;
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += ": field '" + field + "'";
    return out;
}

void LoadContext::Fail(const std::string& problem) const {
    throw ContentError(Where() + ": " + problem);
}

void LoadContext::RunFixups() {
    // A fix-up may not add more, but take them out first so a failure leaves no half list.
    auto pending = std::move(fixups);
    // A moved-from vector is valid but not guaranteed empty, so it is emptied explicitly.
    fixups.clear();
    for (auto& fix : pending) fix();
}

void SetAssetResolver(AssetResolver resolver) {
    g_resolver = resolver;
}

Object* ResolveAsset(const std::string& path, const TypeInfo& type, const LoadContext& ctx) {
    if (!g_resolver) ctx.Fail("no asset loader to read '" + path + "'");
    std::string error;
    Object* asset = g_resolver(path, type, error);
    if (!asset) ctx.Fail(error.empty() ? "cannot load '" + path + "'" : error);
    return asset;
}

Object* ResolveOptionalAsset(const std::string& path, const TypeInfo& type,
                             const LoadContext& ctx) {
    std::string error;
    // A missing resolver counts as a failed load here, where ResolveAsset throws.
    Object* asset = g_resolver ? g_resolver(path, type, error) : nullptr;
    if (!asset) {
        World::Get().ReportContentError(ctx.Where() + ": " +
                                        (error.empty() ? "cannot load '" + path + "'" : error) +
                                        "; left empty");
    }
    return asset;
}

// "A/B/C" splits into the root name "A" and "B/C", which is searched below that root. Roots may
// share a name: when one lacks the child, the next is tried.
GameObject* ResolveObjectPath(const std::string& path, const LoadContext& ctx) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : ctx.roots) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(std::string_view(path).substr(slash + 1))) {
            return t->gameObject();
        }
    }
    ctx.Fail("no object at path '" + path + "'");
}

}  // namespace bh
