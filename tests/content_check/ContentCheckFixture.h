#pragma once
// What the content-check tests share: running the check in-process, and editing a copy of the
// real assets, found through the stage records and the game scene rather than by template
// name, so the faults keep working as the content changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content_check {

namespace fs = std::filesystem;
using nlohmann::json;

inline const std::string kSource = BH_SOURCE_DIR;

struct CheckRun {
    int code = -1;
    std::string out;
    std::string err;

    // A line holding every piece, in any order.
    bool HasLine(const std::vector<std::string>& pieces) const;
};

CheckRun RunCheck(const std::vector<std::string>& args);

json Load(const fs::path& file);
void Save(const fs::path& file, const json& j);
// Loads a content file, lets `edit` change it and writes it back.
void Edit(const fs::path& root, const std::string& path, const std::function<void(json&)>& edit);

std::string StagePath(int n);
// The patterns stage n was laid from, for the variety report.
std::string PatternsPath(int n);
// The template paths a stage record names (index -1: the last segment).
std::string GroupOf(const fs::path& root, int stage);
std::string SegmentOf(const fs::path& root, int stage, int index);

// Every object of a file's tree (inline children, not nested templates), depth first.
void ForEachObject(json& o, const std::function<void(json&)>& f);
// The first inline object carrying a component of `type`; fails the test when none does.
json& ObjectWith(json& root, const std::string& type);
json& ComponentOf(json& object, const std::string& type);
json& ChildNamed(json& object, const std::string& name);

// The game scene's stage controller.
void EditStageController(const fs::path& root, const std::function<void(json&)>& edit);
// The game scene's inline objects named `name`, wherever they sit.
void EditGameSceneObject(const fs::path& root, const std::string& name,
                         const std::function<void(json&)>& edit);
std::string CataloguePath(const fs::path& root);
// The shop catalogue, as the stage controller names it (the shop panels name the same one).
std::string ShopPath(const fs::path& root);
// Cuts or grows a list of the shop catalogue to `n` entries, repeating its last one.
void ResizeShopList(const fs::path& root, const char* list, size_t n);
// A template whose MeshRenderer draws a mesh file of its own.
void AddMeshTemplate(const fs::path& root, const std::string& gltf);
// Adds a cube of its own to a segment: it turns into `balls` finish balls, gem ones or not.
void AddCube(const fs::path& root, const std::string& segment, int balls, bool gem);

}  // namespace content_check
