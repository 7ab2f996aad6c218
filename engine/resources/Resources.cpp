#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/ResourceCache.h"
#include "engine/scene/Asset.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"

namespace bh {

bool Resources::CheckPath(std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "empty path";
        return false;
    }
    if (path.front() == '/' || path.front() == '~') {
        why = "absolute paths are not content paths";
        return false;
    }
    for (char c : path) {
        if (c == '\\') {
            why = "backslashes are not allowed";
            return false;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            why = "control characters are not allowed";
            return false;
        }
    }
    if (path.size() >= 2 && path[1] == ':') {
        why = "drive letters are not content paths";
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view seg = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty()) {
            why = "empty path segment";
            return false;
        }
        if (seg == "." || seg == "..") {
            why = "'.' and '..' are not allowed";
            return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {

namespace stdfs = std::filesystem;

// The assets folder with every link in it resolved, worked out once per folder: every file the
// game reads asks for it, and resolving it asks the system about each of its parts.
const stdfs::path& ResolvedRoot(const std::string& root, std::error_code& ec) {
    static std::string last;
    static stdfs::path resolved;
    static bool known = false;
    if (!known || root != last) {
        stdfs::path r = stdfs::weakly_canonical(root, ec);
        if (ec) return resolved;
        last = root;
        resolved = std::move(r);
        known = true;
    }
    ec.clear();
    return resolved;
}

// Whether a part of `relative` (a checked content path) below the root is a link. Without one,
// the path resolves to the resolved root followed by the path itself.
bool LinkBelow(const std::string& root, const std::string& relative, std::error_code& ec) {
    stdfs::path at(root);
    size_t start = 0;
    while (start < relative.size()) {
        const size_t slash = relative.find('/', start);
        at /=
            relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const stdfs::file_status st = stdfs::symlink_status(at, ec);
        if (ec || !stdfs::exists(st)) {
            ec.clear();
            return false;  // nothing below a missing part resolves any further
        }
        if (stdfs::is_symlink(st)) return true;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return false;
}

}  // namespace

std::string Resources::FileFor(std::string_view path, std::string& why,
                               std::string_view extension) {
    if (!CheckPath(path, why)) return "";
    const std::string& root = Paths::AssetsDirectory();
    const std::string file = fs::Join(root, std::string(path) + std::string(extension));
    // A link inside the content could still point outside it.
    std::error_code ec;
    const stdfs::path& realRoot = ResolvedRoot(root, ec);
    const std::string relative = std::string(path) + std::string(extension);
    const stdfs::path realFile = ec                              ? stdfs::path()
                                 : LinkBelow(root, relative, ec) ? stdfs::weakly_canonical(file, ec)
                                                                 : realRoot / relative;
    if (ec) {
        why = "cannot resolve the path";
        return "";
    }
    const auto rel = realFile.lexically_relative(realRoot);
    if (rel.empty() || *rel.begin() == "..") {
        why = "the path leaves the assets folder";
        return "";
    }
    return file;
}

namespace {

struct FileLoaderEntry {
    const TypeInfo* type;
    std::string extension;
    Resources::FileLoader loader;
};

std::vector<FileLoaderEntry>& FileLoaders() {
    static std::vector<FileLoaderEntry> loaders;
    return loaders;
}

// Files that nest others (a segment names its items' templates, a record its segments).
constexpr size_t kMaxLoadDepth = 32;

// The loads under way, outermost first.
struct LoadChain : ContextState {
    static constexpr ContextPart kPart = ContextPart::ResourceLoads;
    std::vector<std::string> paths;

    std::string Describe(const std::string& next) const {
        std::string out;
        for (const std::string& p : paths) out += p + " -> ";
        return out + next;
    }

    struct Scope {
        Scope(LoadChain& c, const std::string& path) : chain(c) { chain.paths.push_back(path); }
        ~Scope() { chain.paths.pop_back(); }
        LoadChain& chain;
    };
};
BH_EAGER_CONTEXT_PART(LoadChain);

LoadChain& Chain() {
    return EngineContext::Current().Get<LoadChain>();
}

}  // namespace

void Resources::RegisterFileLoader(const TypeInfo& type, std::string extension, FileLoader loader) {
    FileLoaders().push_back({&type, std::move(extension), loader});
}

Object* Resources::Load(const std::string& path, const TypeInfo& type, std::string& error) {
    World& world = World::Get();
    ResourceCache* cache = world.GetOrAddSystem<ResourceCache>();
    if (Object* hit = cache->Find(path)) {
        if (hit->GetType().IsA(type)) return hit;
        error = "'" + path + "' is a " + hit->GetType().name() + ", not a " + type.name();
        return nullptr;
    }
    std::string why;
    const std::string file = FileFor(path, why);
    if (file.empty()) {
        error = "refused content path '" + path + "': " + why;
        return nullptr;
    }
    std::string readWhy;
    auto text = fs::ReadFile(file, readWhy);
    if (!text && fs::Exists(file)) {
        error = "cannot read " + file + ": " + readWhy;
        return nullptr;
    }
    if (!text) {
        for (const FileLoaderEntry& entry : FileLoaders()) {
            if (!entry.type->IsA(type)) continue;
            const std::string other = FileFor(path, why, entry.extension);
            if (other.empty() || !fs::Exists(other)) continue;
            Object* made = entry.loader(path, other, error);
            if (!made) return nullptr;
            cache->Put(path, made, true);
            return made;
        }
        error = "no content at '" + path + "' (" + file + ")";
        return nullptr;
    }
    std::string parseError;
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, parseError);
    if (!parsed) {
        error = file + ": not valid JSON (" + parseError + ")";
        return nullptr;
    }
    const nlohmann::json& j = *parsed;
    // A template or record that names itself, directly or through others, would load for
    // ever; so would a chain of nested loads too deep for the stack.
    LoadChain& chain = Chain();
    if (std::find(chain.paths.begin(), chain.paths.end(), path) != chain.paths.end()) {
        error = file + ": includes itself (" + chain.Describe(path) + ")";
        return nullptr;
    }
    if (chain.paths.size() >= kMaxLoadDepth) {
        error = file + ": content nested more than " + std::to_string(kMaxLoadDepth) +
                " files deep (" + chain.Describe(path) + ")";
        return nullptr;
    }
    LoadChain::Scope scope(chain, path);
    try {
        if (type.IsA(GameObject::StaticType())) {
            GameObject* root = ObjectBuilder::BuildTemplate(j, file);
            cache->Put(path, root, false);
            return root;
        }
        LoadContext ctx;
        ctx.file = file;
        if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string()) {
            ctx.Fail("an asset file starts with \"$type\"");
        }
        const std::string typeName = j["$type"].get<std::string>();
        const TypeInfo* stored = TypeRegistry::Find(typeName);
        if (!stored) ctx.Fail("unknown asset type '" + typeName + "'");
        if (!stored->IsA(type)) ctx.Fail("is a " + typeName + ", not a " + type.name());
        std::unique_ptr<Object> asset(stored->Create());
        if (!asset) ctx.Fail("'" + typeName + "' cannot be created from content");
        if (auto* a = dynamic_cast<Asset*>(asset.get())) a->assetPath = path;
        ObjectBuilder::LoadFields(asset.get(), j, ctx, {"$type"});
        ctx.RunFixups();
        Object* raw = asset.release();
        cache->Put(path, raw, true);
        return raw;
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

Object* Resources::Load(const std::string& path, const TypeInfo& type) {
    std::string error;
    Object* o = Load(path, type, error);
    if (!o) World::Get().ReportContentError(error);
    return o;
}

std::string Resources::PathOf(const Object* object) {
    World* w = World::Current();
    const ResourceCache* cache = w ? w->GetSystem<ResourceCache>() : nullptr;
    return cache && object ? cache->PathOf(object) : std::string();
}

void Resources::UnloadUnused() {
    if (World* w = World::Current()) {
        if (auto* cache = w->GetSystem<ResourceCache>()) cache->Clear();
    }
}

namespace {

Object* ResolveThroughResources(const std::string& path, const TypeInfo& type, std::string& error) {
    return Resources::Load(path, type, error);
}

// The scene layer reads nested templates and asset fields through us.
const bool g_installed = [] {
    SetAssetResolver(&ResolveThroughResources);
    return true;
}();

}  // namespace

}  // namespace bh
