#include "engine/render/Texture2D.h"

#include "engine/render/GpuReleaseQueue.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Texture2D) {
    b.Field("linearFilter", &Texture2D::linearFilter);
    b.Field("mipmaps", &Texture2D::mipmaps);
}

Texture2D::~Texture2D() {
    GpuReleaseQueue::Post(GpuReleaseQueue::Kind::Texture, gpuOwner, gpuHandle);
}

}  // namespace bh
