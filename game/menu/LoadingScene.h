#pragma once
// The start-up scene's controller: shows the loading text in the player's language, loads
// "GameScene" in the background and switches to it one second after it is ready, so a
// player who opens the game lands straight in the current stage.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace bh {
class AsyncOperation;
class Text;
}  // namespace bh
class LocalizateData;

class LoadingScene : public bh::Behaviour {
    BH_TYPE(LoadingScene, bh::Behaviour)
public:
    static constexpr const char* kNextScene = "GameScene";
    static constexpr float kHoldSeconds = 1.0f;

    LocalizateData* localData = nullptr;
    // The system language's tag ("ja-JP"), read before the first frame.
    std::string sysLanguage = "en";
    bh::Ref<bh::Text> LoadingText;
    // Shown as the hold before the stage begins: the screen darkens into the stage's arrival.
    bh::Ref<bh::GameObject> fadeOutObject;

    void Awake() override;
    void Start() override;
    void SetLanguage(const LocalizateData* data);

    // How far the start-up has come, 0 to 1: the load up to 0.9, then the one-second hold.
    float progress() const;
    // The load is ready and the hold is running.
    bool holding() const { return holdStart_ >= 0; }

private:
    bh::Coroutine LoadSequence();

    bh::AsyncOperation* load_ = nullptr;
    double holdStart_ = -1;
};
