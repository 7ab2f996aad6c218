#pragma once
// The project's layer names and which layer pairs never collide, as content says them:
// assets/Settings/Physics.json
//   {"$type": "PhysicsSettings",
//    "layers": [{"index": 8, "name": "Wall"}, {"index": 9, "name": "FinishBall"}],
//    "ignoredPairs": [{"a": "FinishBall", "b": "FinishBall"}]}
// Loaded once at start-up, before the first scene is read, so scene files can name layers.
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace bh {

struct LayerName {
    BH_STRUCT(LayerName)
public:
    int index = -1;
    std::string name;
};

struct LayerPair {
    BH_STRUCT(LayerPair)
public:
    std::string a;
    std::string b;
};

class PhysicsSettings : public Asset {
    BH_TYPE(PhysicsSettings, Asset)
public:
    std::vector<LayerName> layers;
    std::vector<LayerPair> ignoredPairs;

    // Names the layers and sets the current world's collision matrix. False (with every
    // problem logged) when an index is out of range or a pair names an unknown layer; the
    // good entries still apply.
    bool Apply() const;

    // Loads and applies `path` ("Settings/Physics") when the file exists. A missing file is
    // not an error: the built-in names stay and every pair collides.
    static bool LoadAndApply(const std::string& path = "Settings/Physics");
};

}  // namespace bh
