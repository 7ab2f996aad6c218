#pragma once
// The world's side of SceneManager: the build list, the pending switch and the one
// background load in flight.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace bh {

class World;

class SceneLoading {
public:
    explicit SceneLoading(World& world) : world_(world) {}

    std::vector<std::string> buildList;
    std::string scenesDir;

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
    std::string asyncError_;
};

}  // namespace bh
