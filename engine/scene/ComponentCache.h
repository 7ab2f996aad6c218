#pragma once
// What an engine system looked up on an object and keeps between frames, so a per-frame
// pass does not search the object's components again (GetComponent is a linear scan). The
// object owns it; the object's componentsVersion() changes whenever a component is added or
// removed, and the keeper compares it with `version` before trusting what it holds.
#include <cstdint>

namespace bh {

class ComponentCache {
public:
    virtual ~ComponentCache() = default;

    uint32_t version = 0;  // the object's componentsVersion() when this was filled
};

}  // namespace bh
