#pragma once
// The start-up screen's bar: fills with the start-up's progress (the background load, then
// the hold before the switch).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace bh {
class Image;
}  // namespace bh
class LoadingScene;

class LoadingProgressBar : public bh::Behaviour {
    BH_TYPE(LoadingProgressBar, bh::Behaviour)
public:
    bh::Ref<LoadingScene> loading;
    // A filled image (horizontal fill) whose fill amount follows the progress.
    bh::Ref<bh::Image> fill;

    void Start() override;
    void Update() override;
};
