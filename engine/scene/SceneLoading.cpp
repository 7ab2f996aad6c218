#include "engine/scene/SceneLoading.h"

#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace bh {

int SceneLoading::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList.size(); ++i) {
        if (buildList[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneLoading::FileOf(int index) const {
    return fs::Join(scenesDir, buildList[static_cast<size_t>(index)] + ".json");
}

void SceneLoading::Supersede() {
    if (!async_ || async_->isDone()) return;
    async_->superseded_ = true;
    superseded_.push_back(std::move(async_));
}

void SceneLoading::RequestLoad(int index) {
    pendingIndex_ = index;
    // A direct load overrides one still loading in the background.
    Supersede();
}

AsyncOperation* SceneLoading::RequestAsync(int index) {
    Supersede();
    async_ = std::make_unique<AsyncOperation>();
    async_->sceneName_ = buildList[static_cast<size_t>(index)];
    asyncIndex_ = index;
    asyncStage_ = 0;
    asyncText_.clear();
    asyncParsed_ = nullptr;
    asyncPreloads_.clear();
    asyncPreloaded_ = 0;
    return async_.get();
}

bool SceneLoading::SwitchIfDue() {
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        pendingIndex_ = -1;
        return SwitchTo(index, nullptr);
    }
    if (!async_ || async_->isDone()) return false;
    const std::string file = FileOf(asyncIndex_);
    switch (asyncStage_) {
        case 0: {
            auto text = fs::ReadFile(file);
            asyncText_ = text ? std::move(*text) : std::string();
            if (!text) world_.ReportContentError("cannot read scene file " + file);
            async_->progress_ = 0.3f;
            asyncStage_ = 1;
            return false;
        }
        case 1:
            asyncParsed_ = Parse(asyncText_, asyncError_);
            asyncText_.clear();
            async_->progress_ = 0.6f;
            asyncStage_ = 2;
            return false;
        case 2:
            if (!PreloadStep(file)) return false;
            async_->progress_ = 0.9f;
            asyncStage_ = 3;
            return false;
        default:
            if (!async_->allowSceneActivation) return false;
            {
                const nlohmann::json parsed = std::move(asyncParsed_);
                const bool switched = SwitchTo(asyncIndex_, &parsed, asyncError_);
                async_->progress_ = 1.0f;
                async_->done_ = true;
                if (async_->completed) async_->completed(*async_);
                return switched;
            }
    }
}

bool SceneLoading::PreloadStep(const std::string& file) {
    if (asyncParsed_.is_discarded()) return true;
    if (!sliceLoads) {
        for (const PreloadItem& item : ListPreloads(asyncParsed_, false)) Preload(item, file);
        return true;
    }
    if (asyncPreloaded_ == 0) asyncPreloads_ = ListPreloads(asyncParsed_, true);
    if (asyncPreloaded_ < asyncPreloads_.size()) {
        Preload(asyncPreloads_[asyncPreloaded_++], file);
        const float share =
            static_cast<float>(asyncPreloaded_) / static_cast<float>(asyncPreloads_.size());
        async_->progress_ = 0.6f + 0.3f * share;
        if (asyncPreloaded_ < asyncPreloads_.size()) return false;
    }
    asyncPreloads_.clear();
    asyncPreloaded_ = 0;
    return true;
}

nlohmann::json SceneLoading::Parse(const std::string& text, std::string& error) {
    error.clear();
    std::optional<nlohmann::json> parsed = ParseJsonText(text, error);
    return parsed ? std::move(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
}

bool SceneLoading::SwitchTo(int index, const nlohmann::json* parsed, std::string parseError) {
    const std::string file = FileOf(index);
    nlohmann::json local;
    if (!parsed) {
        auto text = fs::ReadFile(file);
        if (!text) {
            world_.ReportContentError("cannot read scene file " + file);
            local = nlohmann::json::value_t::discarded;
        } else {
            local = Parse(*text, parseError);
        }
        parsed = &local;
    }
    world_.DestroyAllIn(*world_.activeScene_);
    world_.ProcessDestroyQueue();
    world_.activeScene_ = std::make_unique<Scene>(buildList[static_cast<size_t>(index)], index);
    ++switches_;
    if (parsed->is_discarded()) {
        world_.ReportContentError(file + ": not valid JSON" +
                                  (parseError.empty() ? "" : " (" + parseError + ")") +
                                  "; the scene starts empty");
        return true;
    }
    try {
        ObjectBuilder::BuildScene(*parsed, *world_.activeScene_, file);
    } catch (const ContentError& e) {
        world_.ReportContentError(std::string(e.what()) + "; the scene starts empty");
    }
    return true;
}

// The static face that game code calls.

bool SceneManager::LoadBuildList(const std::string& scenesDir) {
    const std::string file = fs::Join(scenesDir, "BuildList.json");
    auto text = fs::ReadFile(file);
    if (!text) {
        Log::Error("cannot read ", file);
        return false;
    }
    std::string parseError;
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, parseError);
    if (!parsed) {
        Log::Error(file, ": not valid JSON (", parseError, ")");
        return false;
    }
    const nlohmann::json& j = *parsed;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error(file, ": expected {\"scenes\": [names...]}");
        return false;
    }
    std::vector<std::string> names;
    for (const auto& n : j["scenes"]) {
        if (!n.is_string()) {
            Log::Error(file, ": scene names must be strings");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    SetBuildList(std::move(names), scenesDir);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names, std::string scenesDir) {
    SceneLoading& l = World::Get().sceneLoading();
    l.buildList = std::move(names);
    l.scenesDir = std::move(scenesDir);
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Get().sceneLoading().buildList.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    const auto& list = World::Get().sceneLoading().buildList;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return "";
    return list[static_cast<size_t>(index)];
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    return World::Get().sceneLoading().IndexOf(name);
}

void SceneManager::LoadScene(int buildIndex) {
    SceneLoading& l = World::Get().sceneLoading();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= l.buildList.size()) {
        Log::Error("no scene at build index ", buildIndex);
        return;
    }
    l.RequestLoad(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = World::Get().sceneLoading().IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '", name, "' in the build list");
        return;
    }
    LoadScene(index);
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    SceneLoading& l = World::Get().sceneLoading();
    const int index = l.IndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '", name, "' in the build list");
        return nullptr;
    }
    return l.RequestAsync(index);
}

Scene& SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

}  // namespace bh
