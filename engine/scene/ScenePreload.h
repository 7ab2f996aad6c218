#pragma once
// What a scene file will load when it is built: the templates it clones and the assets its
// components' fields name. Listed ahead, they can be loaded a few at a time on the loading
// screen's frames, so the switch itself only clones and wires.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace bh {

class TypeInfo;

struct PreloadItem {
    std::string path;
    const TypeInfo* type;
};

// Each path once, in the file's order: the templates its objects clone and,
// with `withFields`, the assets and templates its components' fields name.
std::vector<PreloadItem> ListPreloads(const nlohmann::json& scene, bool withFields);

// Loads one into the resource cache. A failure is left for the build to report, with the
// object's path.
void Preload(const PreloadItem& item, const std::string& file);

}  // namespace bh
