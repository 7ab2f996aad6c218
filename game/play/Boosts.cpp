#include "game/play/Boosts.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Time.h"
#include "game/content/MaterialData.h"
#include "game/play/RendererColor.h"
#include "game/play/RigCamera.h"
#include "game/track/CubeRegister.h"

void Boosts::StartBoost(float boostspeed, float btime) {
    fBoostSpeed = boostspeed;
    fBoostTime = btime;
    f_boostDuration = boostspeed;
    bIsboost = true;
    // Stopped where it stands: the new sequence starts from what is on screen now.
    if (routine_) owner_.StopCoroutine(routine_);
    routine_ = owner_.StartCoroutine(BoostSequence(fBoostTime));
}

void Boosts::Stop() {
    if (!routine_) return;
    owner_.StopCoroutine(routine_);
    routine_ = {};
}

void Boosts::BoostColorStep(int& k) {
    if (!catalogue_ || catalogue_->FeverColorList.empty()) return;
    const std::vector<bh::Color>& colors = catalogue_->FeverColorList;
    for (bh::GameObject* go : group_.cubes)
        if (go) SetColorOf(go->GetComponentInChildren<bh::Renderer>(true), colors[k]);
    k += 1;
    if (k >= static_cast<int>(colors.size())) k = 0;
}

void Boosts::BoostFlash(const bh::Color& color) {
    for (bh::GameObject* go : group_.cubes) {
        if (!go) continue;
        rendererScratch_.clear();
        go->GetComponentsInChildren(rendererScratch_, true);
        for (bh::Renderer* r : rendererScratch_) SetColorOf(r, color);
    }
}
bh::Coroutine Boosts::BoostSequence(float holdTime) {
    bh::Camera* cam = RigCamera(rig_.get());
    const float R = cam ? cam->fieldOfView : 60.0f;
    int k = 0;
    int n = 0;
    float t = 0;
    while (t <= 0.2f) {
        if ((cam = RigCamera(rig_.get())))
            cam->fieldOfView = bh::Mathf::Lerp(R, FeverFov, t / 0.2f);
        t += bh::Time::deltaTime();
        if (n % 10 == 0) BoostColorStep(k);
        n += 1;
        co_await bh::NextFrame();
    }
    if ((cam = RigCamera(rig_.get()))) cam->fieldOfView = FeverFov;
    t = 0;
    while (t <= holdTime) {
        t += bh::Time::deltaTime();
        if (n % 10 == 0) BoostColorStep(k);
        n += 1;
        co_await bh::NextFrame();
    }
    float s = 0;
    bool toggle = false;
    while (s <= 1.0f) {
        f_boostDuration = bh::Mathf::Lerp(fBoostSpeed, 0.0f, s);
        if ((cam = RigCamera(rig_.get()))) cam->fieldOfView = bh::Mathf::Lerp(FeverFov, R, s);
        if (s < 0.3f) {
            if (n % 5 == 0) BoostFlash(toggle ? theme_.playerColor : bh::Color::white());
            n += 1;
        } else {
            BoostFlash(theme_.playerColor);
        }
        s += bh::Time::deltaTime();
        toggle = !toggle;
        co_await bh::NextFrame();
    }
    if ((cam = RigCamera(rig_.get()))) cam->fieldOfView = R;
    bIsboost = false;
    f_boostDuration = 0;
    routine_ = {};
}
