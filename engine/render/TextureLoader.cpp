#include "engine/render/TextureLoader.h"

#include <cstring>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

// The one place stb_image's implementation is compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace bh {

Texture2D* TextureLoader::Decode(const std::string& bytes, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto* tex = new Texture2D(w, h);
    std::memcpy(tex->pixels().data(), data, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    tex->MarkChanged();
    return tex;
}

Texture2D* TextureLoader::Load(const std::string& path, std::string& error) {
    ResourceCache* cache = World::Get().GetOrAddSystem<ResourceCache>();
    if (Object* hit = cache->Find(path)) {
        if (auto* t = dynamic_cast<Texture2D*>(hit)) return t;
        error = "'" + path + "' is not a texture";
        return nullptr;
    }
    std::string why;
    const std::string file = Resources::FileFor(path, why, "");
    if (file.empty()) {
        error = "refused content path '" + path + "': " + why;
        return nullptr;
    }
    const auto bytes = fs::ReadFile(file);
    if (!bytes) {
        error = "no image at '" + path + "' (" + file + ")";
        return nullptr;
    }
    Texture2D* tex = Decode(*bytes, error);
    if (!tex) {
        error = file + ": " + error;
        return nullptr;
    }
    tex->assetPath = path;
    cache->Put(path, tex, true);
    return tex;
}

Texture2D* TextureLoader::Load(const std::string& path) {
    std::string error;
    Texture2D* t = Load(path, error);
    if (!t) Log::Error(error);
    return t;
}

}  // namespace bh
