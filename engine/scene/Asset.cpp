/*
 * Reflects Asset with an empty body; assetPath is set by Resources during loading.
 */
#include "engine/scene/Asset.h"

#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Asset) {}

}  // namespace bh
