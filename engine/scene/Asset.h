#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/TypeInfo.h"

namespace bh {

// Content loaded by path and shared read-only: records, materials, clips, sprites.
class Asset : public Object {
    BH_TYPE(Asset, Object)
public:
    // The path it was loaded from ("StageData/..."), empty for assets made in code.
    std::string assetPath;
};

}  // namespace bh
