#pragma once
// The scene switcher: one object for the whole run of the app, made on first use and kept
// across scene changes. It loads the next scene in the background and drops requests made
// while a load runs, so two quick taps on a button switch once. It also carries
// GameStartCount, which lives as long as the app runs and is never saved.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class KestrinUtill : public bh::Behaviour {
    BH_TYPE(KestrinUtill, bh::Behaviour)
public:
    static KestrinUtill* Instance();

    // Read and advanced by the stage-clear reward panel to rotate its offers.
    int GameStartCount = 1;

    // Switches to `scene` at least one second after it is ready; the caller does not wait.
    void GoScene(const std::string& scene);

    bool isLoading() const { return isSceneLoading; }

    void OnDestroy() override;

private:
    bh::Coroutine GoSceneSequence(std::string scene);

    static bh::Ref<KestrinUtill> _instance;
    bool isSceneLoading = false;
};
