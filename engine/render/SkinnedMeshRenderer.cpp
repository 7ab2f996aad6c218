#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(SkinnedMeshRenderer) {}

}  // namespace bh
