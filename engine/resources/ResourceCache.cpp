/*
 * Finds loaded objects by path, and keeps those put in as owned alive until Clear or destruction;
 * the rest are only pointed at and must be kept alive elsewhere.
 */
#include "engine/resources/ResourceCache.h"

namespace bh {

Object* ResourceCache::Find(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
}

std::string ResourceCache::PathOf(const Object* object) const {
    for (const auto& [path, cached] : byPath_) {
        if (cached == object) return path;
    }
    return "";
}

// Replacing a path leaves the earlier owned object alive until Clear. An object may be put in as
// owned only once, or it would be deleted twice.
void ResourceCache::Put(const std::string& path, Object* object, bool owned) {
    byPath_[path] = object;
    if (owned) owned_.emplace_back(object);
}

void ResourceCache::Clear() {
    byPath_.clear();
    owned_.clear();
}

ResourceCache::~ResourceCache() {
    Clear();
}

}  // namespace bh
