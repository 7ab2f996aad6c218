#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"

namespace bh {

// Owns the assets loaded by path for the life of the world.
class ResourceCache : public EngineSystem {
public:
    Object* Find(const std::string& path) const;
    // Content checks name templates by path; a search is fine for them.
    std::string PathOf(const Object* object) const;
    void Put(const std::string& path, Object* object, bool owned);
    void Clear();
    ~ResourceCache() override;

private:
    std::map<std::string, Object*> byPath_;
    std::vector<std::unique_ptr<Object>> owned_;
};

}  // namespace bh
