#include "content_check/ContentCheckFixture.h"

#include <fstream>
#include <sstream>

#include "ContentCheckCommand.h"

namespace content_check {

bool CheckRun::HasLine(const std::vector<std::string>& pieces) const {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const std::string& p : pieces) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

CheckRun RunCheck(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CheckRun run;
    run.code = app::RunContentCheckCommand(args, "", out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

json Load(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void Save(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

// Loads a content file, lets `edit` change it and writes it back.
void Edit(const fs::path& root, const std::string& path, const std::function<void(json&)>& edit) {
    const fs::path file = root / (path + ".json");
    json j = Load(file);
    edit(j);
    Save(file, j);
}

std::string StagePath(int n) {
    return "StageData/AB_Stage_NewLeveling/StageData_" + std::to_string(n);
}

// The patterns stage n was laid from, for the variety report.
std::string PatternsPath(int n) {
    return "Data/StagePatterns/Stage_" + std::to_string(n);
}

// The template paths a stage record names.
std::string GroupOf(const fs::path& root, int stage) {
    return Load(root / (StagePath(stage) + ".json"))["Playerobj"]["asset"];
}
std::string SegmentOf(const fs::path& root, int stage, int index) {
    const json segments = Load(root / (StagePath(stage) + ".json"))["levelList"];
    return segments[index < 0 ? segments.size() - 1 : static_cast<size_t>(index)]["asset"];
}

// Every object of a file's tree (inline children, not nested templates), depth first.
void ForEachObject(json& o, const std::function<void(json&)>& f) {
    if (!o.is_object()) return;
    f(o);
    if (o.contains("children")) {
        for (json& child : o["children"]) ForEachObject(child, f);
    }
}

// The first inline object carrying a component of `type`; fails the test when none does.
json& ObjectWith(json& root, const std::string& type) {
    json* found = nullptr;
    ForEachObject(root, [&](json& o) {
        if (found || !o.contains("components")) return;
        for (const json& c : o["components"]) {
            if (c.value("type", "") == type) found = &o;
        }
    });
    if (!found) {
        ADD_FAILURE() << "fixture: no inline object with a " << type;
        static json none = json::object();
        return none;
    }
    return *found;
}

json& ComponentOf(json& object, const std::string& type) {
    for (json& c : object["components"]) {
        if (c.value("type", "") == type) return c;
    }
    ADD_FAILURE() << "fixture: no " << type;
    static json none = json::object();
    return none;
}

json& ChildNamed(json& object, const std::string& name) {
    for (json& c : object["children"]) {
        if (c.value("name", "") == name) return c;
    }
    ADD_FAILURE() << "fixture: no child " << name;
    static json none = json::object();
    return none;
}

// The game scene's stage controller.
void EditStageController(const fs::path& root, const std::function<void(json&)>& edit) {
    Edit(root, "Scenes/GameScene", [&](json& scene) {
        for (json& o : scene["objects"]) {
            ForEachObject(o, [&](json& obj) {
                if (!obj.contains("components")) return;
                for (json& c : obj["components"]) {
                    if (c.value("type", "") == "GameManager") edit(c);
                }
            });
        }
    });
}

// The game scene's inline objects named `name`, wherever they sit.
void EditGameSceneObject(const fs::path& root, const std::string& name,
                         const std::function<void(json&)>& edit) {
    Edit(root, "Scenes/GameScene", [&](json& scene) {
        for (json& o : scene["objects"]) {
            ForEachObject(o, [&](json& obj) {
                if (obj.value("name", "") == name) edit(obj);
            });
        }
    });
}

std::string CataloguePath(const fs::path& root) {
    std::string path;
    EditStageController(root, [&](json& gm) { path = gm["materialdata"]; });
    return path;
}

// The shop catalogue, as the stage controller names it (the shop panels name the same one).
std::string ShopPath(const fs::path& root) {
    std::string path;
    EditStageController(root, [&](json& gm) { path = gm["shopdata"]; });
    return path;
}

// Cuts or grows a list of the shop catalogue to `n` entries, repeating its last one.
void ResizeShopList(const fs::path& root, const char* list, size_t n) {
    Edit(root, ShopPath(root), [&](json& shop) {
        json& l = shop[list];
        const json last = l.back();
        while (l.size() > n) l.erase(l.size() - 1);
        while (l.size() < n) l.push_back(last);
    });
}

// A template whose MeshRenderer draws a mesh file of its own.
void AddMeshTemplate(const fs::path& root, const std::string& gltf) {
    Save(root / "Prefabs/Stray.json",
         {{"name", "Stray"},
          {"components", {{{"type", "MeshRenderer"}, {"mesh", "Meshes/Stray"}}}}});
    fs::create_directories(root / "Meshes");
    std::ofstream(root / "Meshes/Stray.gltf") << gltf;
}

// Adds a cube of its own to a segment: it turns into `balls` finish balls, gem ones or not.
void AddCube(const fs::path& root, const std::string& segment, int balls, bool gem) {
    Edit(root, segment, [&](json& t) {
        t["children"].push_back(
            {{"name", "ExtraCube"},
             {"components",
              {{{"type", "Block"}, {"FinishBallCount", balls}, {"blocktype", gem ? 1 : 0}}}}});
    });
}

}  // namespace content_check
