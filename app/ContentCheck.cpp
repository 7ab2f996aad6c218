#include "ContentCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "ContentCheckContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/content/MaterialData.h"
#include "game/content/StageData.h"
#include "game/locale/LanguageList.h"
#include "game/locale/LocalizateData.h"
#include "game/menu/LoadingScene.h"
#include "game/menu/ShopPanelController.h"
#include "game/play/GameManager.h"

namespace app {

using nlohmann::json;

std::string StageRecordPath(int stage) {
    return StageRecords::Path(stage);
}

namespace {

const RecordKind kRecordKinds[] = {
    {"theme catalogue", &MaterialData::StaticType, &ThemeCataloguePaths, &CheckThemeCatalogue},
    {"stage record", &StageData::StaticType, &StageRecordPaths, &CheckStageRecord},
    {"language list", &LanguageList::StaticType, &LanguageListPaths, &CheckLanguageList},
    {"language record", &LocalizateData::StaticType, &LanguageRecordPaths, &CheckLanguageRecord},
};

constexpr const char* kBuildList = "Scenes/BuildList";

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Every JSON file under the assets folder, parsed, by content path ("Prefabs/Block").
std::map<std::string, json> ReadAllFiles(const std::string& root, ContentProblems& problems) {
    namespace stdfs = std::filesystem;
    std::vector<stdfs::path> files;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec);
         !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, json> parsed;
    for (const stdfs::path& file : files) {
        std::string path = file.lexically_relative(root).replace_extension().generic_string();
        const auto text = bh::fs::ReadFile(file.string());
        if (!text) {
            problems.Add(path, "", "cannot be read");
            continue;
        }
        // A syntax error, bytes that are not UTF-8, or a number too large for a double
        // (1e400): either way the game cannot load the file.
        std::string why;
        if (std::optional<json> j = bh::ParseJsonText(*text, why)) {
            parsed[path] = std::move(*j);
        } else {
            problems.Add(path, "", "not valid JSON (" + why + ")");
        }
    }
    return parsed;
}

bool IsRecord(const json& j) {
    return j.is_object() && j.contains("$type") && j["$type"].is_string();
}

class ContentChecker {
public:
    ContentChecker(const StageRange& stages, ContentCheckReport& report)
        : report_(report), ctx_(report.problems, stages) {}

    void Run() {
        const std::string& root = bh::Paths::AssetsDirectory();
        report_.problems.SetAssetsRoot(root);
        files_ = ReadAllFiles(root, report_.problems);
        // Layer names first: scene files and templates name layers.
        if (!bh::PhysicsSettings::LoadAndApply()) {
            report_.problems.Add("Settings/Physics", "", "does not apply (the log says why)");
        }
        CheckScenes();
        CheckTemplates();
        CheckRecords();
        for (const RecordKind& kind : RecordKinds()) CheckKind(kind);
        report_.labelThemes = CheckLabelContrast(ctx_);
        report_.labels = static_cast<int>(ctx_.labels.size());
        report_.variety = CheckStageVariety(ctx_);
    }

private:
    void CheckScenes() {
        auto list = files_.find(kBuildList);
        if (list == files_.end()) {
            if (!bh::fs::Exists(
                    bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes/BuildList.json"))) {
                report_.problems.Add(kBuildList, "", "missing; the game starts from it");
            }
            return;
        }
        const json& j = list->second;
        if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() ||
            j["scenes"].empty()) {
            report_.problems.Add(kBuildList, "scenes", "must list the scene names");
            return;
        }
        bool stageController = false;
        for (size_t i = 0; i < j["scenes"].size(); ++i) {
            const json& name = j["scenes"][i];
            const std::string field = "scenes[" + std::to_string(i) + "]";
            if (!name.is_string()) {
                report_.problems.Add(kBuildList, field, "must be a scene name");
                continue;
            }
            const std::string path = "Scenes/" + name.get<std::string>();
            auto scene = files_.find(path);
            if (scene == files_.end()) {
                // A file that is there but does not parse is reported already.
                std::string why;
                const std::string file = bh::Resources::FileFor(path, why);
                if (file.empty() || !bh::fs::Exists(file)) {
                    report_.problems.Add(kBuildList, field,
                                         "names " + path + ", which has no file");
                }
                continue;
            }
            ++report_.scenes;
            bool startUp = false;
            stageController |= InspectScene(path, scene->second, startUp);
            if (i == 0 && !startUp) {
                report_.problems.Add(kBuildList, field,
                                     "the game starts in " + path +
                                         ", which has no start-up controller (LoadingScene)");
            }
        }
        if (!stageController) {
            report_.problems.Add(kBuildList, "scenes",
                                 "no scene holds the stage controller (GameManager)");
        }
        CheckShopsAgainstStageController(ctx_);
    }

    // True when the scene holds the stage controller; `startUp` when it holds the start-up
    // scene's controller.
    bool InspectScene(const std::string& path, const json& j, bool& startUp) {
        bool found = false;
        std::string why;
        const std::string file = bh::Resources::FileFor(path, why);
        try {
            bh::ObjectBuilder::InspectScene(j, file, [&](const bh::Scene& scene) {
                CollectSceneLabels(scene, path, ctx_);
                for (const bh::GameObject* root : scene.rootObjects()) {
                    startUp |= !root->GetComponentsInChildren<LoadingScene>(true).empty();
                    for (const GameManager* gm : root->GetComponentsInChildren<GameManager>(true)) {
                        if (!found) {
                            ReadStageController(
                                {gm->materialdata, gm->finishBall.get(), gm->GemfinishBall.get()},
                                path, true);
                            CheckStageControllerShop(gm->shopdata, path, ctx_);
                        }
                        found = true;
                    }
                    for (const ShopPanelController* panel :
                         root->GetComponentsInChildren<ShopPanelController>(true)) {
                        CheckShopPanel(*panel, path, ctx_);
                    }
                    CheckLabelTexts(*root, path, ctx_);
                }
            });
        } catch (const bh::ContentError& e) {
            report_.problems.AddLoadError(path, e.what());
            startUp = FindComponent(j, "LoadingScene") != nullptr;
            // The stage checks still want the catalogue and the balls: read them from the
            // file, quietly, since the scene's problem is reported already.
            found = ReadStageControllerFromFile(j, path);
        }
        return found;
    }

    struct StageControllerView {
        const MaterialData* catalogue;
        const bh::GameObject* finishBall;
        const bh::GameObject* gemBall;
    };

    void ReadStageController(const StageControllerView& gm, const std::string& scene, bool report) {
        if (gm.catalogue) {
            ctx_.catalogue = gm.catalogue;
            ctx_.cataloguePath = gm.catalogue->assetPath;
        } else if (report) {
            report_.problems.Add(scene, "GameManager.materialdata", "names no theme catalogue");
        }
        float radius = 0;
        for (const bh::GameObject* ball : {gm.finishBall, gm.gemBall}) {
            if (!ball) continue;
            for (const bh::SphereCollider* s :
                 ball->GetComponentsInChildren<bh::SphereCollider>()) {
                const bh::Vector3 scale = s->gameObject()->transform()->lossyScale();
                const float r = s->radius * std::max({scale.x, scale.y, scale.z});
                if (radius == 0 || r < radius) radius = r;
            }
        }
        if (report && !gm.finishBall) {
            report_.problems.Add(scene, "GameManager.finishBall", "names no finish ball template");
        } else if (report && radius <= 0) {
            report_.problems.Add(scene, "GameManager.finishBall",
                                 "the finish ball has no SphereCollider");
        }
        ctx_.finishBallRadius = radius;
    }

    bool ReadStageControllerFromFile(const json& j, const std::string& scene) {
        const json* gm = FindComponent(j, "GameManager");
        if (!gm) return false;
        auto load = [](const json* value, const bh::TypeInfo& type) -> const bh::Object* {
            if (value && value->is_object() && value->contains("asset")) value = &(*value)["asset"];
            if (!value || !value->is_string()) return nullptr;
            std::string error;
            return bh::Resources::Load(value->get<std::string>(), type, error);
        };
        auto field = [&](const char* name) -> const json* {
            auto it = gm->find(name);
            return it == gm->end() ? nullptr : &*it;
        };
        ReadStageController({static_cast<const MaterialData*>(
                                 load(field("materialdata"), MaterialData::StaticType())),
                             static_cast<const bh::GameObject*>(
                                 load(field("finishBall"), bh::GameObject::StaticType())),
                             static_cast<const bh::GameObject*>(
                                 load(field("GemfinishBall"), bh::GameObject::StaticType()))},
                            scene, false);
        return true;
    }

    // The first component of `type` in a scene or object file.
    static const json* FindComponent(const json& j, const char* type) {
        if (j.is_object()) {
            if (j.value("type", "") == type) return &j;
            for (const auto& [key, value] : j.items()) {
                if (const json* found = FindComponent(value, type)) return found;
            }
        } else if (j.is_array()) {
            for (const json& value : j) {
                if (const json* found = FindComponent(value, type)) return found;
            }
        }
        return nullptr;
    }

    void CheckTemplates() {
        for (const auto& [path, j] : files_) {
            if (!StartsWith(path, "Prefabs/") || IsRecord(j)) continue;
            ++report_.templates;
            std::string error;
            const int before = bh::World::Get().contentErrorCount();
            const auto* root = static_cast<const bh::GameObject*>(
                bh::Resources::Load(path, bh::GameObject::StaticType(), error));
            if (!root) {
                report_.problems.AddLoadError(path, error);
                continue;
            }
            CollectTemplateLabels(*root, path, ctx_);
            if (bh::World::Get().contentErrorCount() > before) {
                // Loaded, but with a part left empty (a mesh or sprite that did not load),
                // which a game run would stop on.
                report_.problems.AddLoadError(path, bh::World::Get().lastContentError());
            }
            CheckLabelTexts(*root, path, ctx_);
        }
    }

    void CheckRecords() {
        for (const auto& [path, j] : files_) {
            if (StartsWith(path, "Scenes/") || (StartsWith(path, "Prefabs/") && !IsRecord(j))) {
                continue;
            }
            if (!IsRecord(j)) {
                report_.problems.Add(path, "$type",
                                     "missing; a record starts with its type, and only scenes "
                                     "and templates (Prefabs/) go without");
                continue;
            }
            ++report_.records;
            std::string error;
            if (!bh::Resources::Load(path, bh::Asset::StaticType(), error)) {
                report_.problems.AddLoadError(path, error);
                ctx_.failedRecords.insert(path);
            }
        }
    }

    void CheckKind(const RecordKind& kind) {
        for (const std::string& path : kind.paths(ctx_)) {
            if (const bh::Object* record = ctx_.LoadRecord(path, kind.type(), kind.name)) {
                report_.loadedRecords.insert(path);
                kind.check(*record, path, ctx_);
            }
        }
    }

    ContentCheckReport& report_;
    CheckContext ctx_;
    std::map<std::string, json> files_;
};

}  // namespace

std::span<const RecordKind> RecordKinds() {
    return kRecordKinds;
}

bh::Object* CheckContext::LoadRecord(const std::string& path, const bh::TypeInfo& type,
                                     const char* kind) {
    if (failedRecords.count(path)) return nullptr;
    std::string why;
    const std::string file = bh::Resources::FileFor(path, why);
    if (file.empty() || !bh::fs::Exists(file)) {
        problems.Add(path, "",
                     std::string("no such ") + kind + (why.empty() ? "" : " (" + why + ")"));
        failedRecords.insert(path);
        return nullptr;
    }
    std::string error;
    bh::Object* record = bh::Resources::Load(path, type, error);
    if (!record) {
        problems.AddLoadError(path, error);
        failedRecords.insert(path);
    }
    return record;
}

ContentCheckReport CheckContent(const StageRange& stages) {
    ContentCheckReport report;
    ContentChecker(stages, report).Run();
    return report;
}

}  // namespace app
