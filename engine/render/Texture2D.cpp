#include "engine/render/Texture2D.h"

#include "engine/platform/Log.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/TextureLoader.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Texture2D) {
    b.Field("linearFilter", &Texture2D::linearFilter);
    b.Field("mipmaps", &Texture2D::mipmaps);
}

void Texture2D::DecodeNow() const {
    const std::string bytes = std::move(encoded_);
    encoded_.clear();
    std::string error;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    // The loader checked the file's structure and every chunk's checksum; a stream that
    // still does not inflate leaves the picture clear, and says so.
    if (!TextureLoader::DecodeInto(bytes, width_, height_, pixels_.data(), error))
        Log::Error(assetPath, ": ", error);
}

Texture2D::~Texture2D() {
    GpuReleaseQueue::Post(GpuReleaseQueue::Kind::Texture, gpu.owner, gpu.handle);
}

}  // namespace bh
