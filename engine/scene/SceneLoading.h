#pragma once
// The world's side of SceneManager: the build list, the pending switch and the one
// background load in flight.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/ScenePreload.h"

namespace bh {

class World;

class SceneLoading {
public:
    explicit SceneLoading(World& world) : world_(world) {}

    std::vector<std::string> buildList;
    std::string scenesDir;
    // A background load fetches the next scene's templates and the assets its components'
    // fields name one a frame, so no frame of the loading screen runs long (a browser has one
    // thread for the game and the page). Off: the templates in one frame, and the fields'
    // assets when the scene is built, as the desktop and the bot have always loaded them.
    bool sliceLoads = false;

    int IndexOf(std::string_view name) const;
    void RequestLoad(int index);
    AsyncOperation* RequestAsync(int index);
    // End of frame: advances the background load by one stage and performs a switch that
    // is due. True when the active scene was replaced.
    bool SwitchIfDue();
    // Active scenes replaced so far. The frame that builds one (and draws it first, its
    // uploads with it) is the scene's work, not play's: the window driver's drawing quality
    // leaves it out.
    int switches() const { return switches_; }

private:
    // `parseError` says why `parsed` is discarded, when it is.
    bool SwitchTo(int index, const nlohmann::json* parsed, std::string parseError = {});
    // Loads ahead what the parsed scene will load when built; false while more is left for
    // the next frames.
    bool PreloadStep(const std::string& file);
    static nlohmann::json Parse(const std::string& text, std::string& error);
    // Marks the load in flight as superseded and keeps it for whoever still holds it.
    void Supersede();
    std::string FileOf(int index) const;

    World& world_;
    int pendingIndex_ = -1;
    int switches_ = 0;
    std::unique_ptr<AsyncOperation> async_;
    std::vector<std::unique_ptr<AsyncOperation>> superseded_;
    int asyncIndex_ = -1;
    int asyncStage_ = 0;
    std::string asyncText_;
    nlohmann::json asyncParsed_;
    std::vector<PreloadItem> asyncPreloads_;
    size_t asyncPreloaded_ = 0;
    std::string asyncError_;
};

}  // namespace bh
