#pragma once
// The build list (assets/Scenes/BuildList.json, index 0 starts the game) and scene switches.
// A switch replaces the active scene at the end of the frame; objects marked with
// DontDestroyOnLoad survive it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class Scene;

class AsyncOperation {
public:
    // 0 to 0.9 while loading; 0.9 while ready and held back; 1 once switched.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Another load (a direct one, or another background one) took this one's place: it will
    // never switch. The operation itself stays readable for as long as the world lives, so
    // a sequence still polling it ends cleanly instead of reading freed memory.
    bool superseded() const { return superseded_; }
    bool allowSceneActivation = true;
    // Called once, right after the switch.
    std::function<void(AsyncOperation&)> completed;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    friend class SceneLoading;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool superseded_ = false;
};

class SceneManager {
public:
    // Reads the build list from `scenesDir`/BuildList.json; false (and logged) on failure.
    static bool LoadBuildList(const std::string& scenesDir);
    static void SetBuildList(std::vector<std::string> names, std::string scenesDir);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int index);
    static int GetBuildIndexByName(std::string_view name);

    // Switch at the end of this frame. An unknown scene is logged and ignored.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Loads over the next frames; switches once ready and activation is allowed. Returns
    // nullptr (logged) for an unknown scene. A finished operation lives until the next
    // background load; one superseded while in flight lives as long as the world.
    static AsyncOperation* LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
};

}  // namespace bh
