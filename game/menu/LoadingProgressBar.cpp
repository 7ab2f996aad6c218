#include "game/menu/LoadingProgressBar.h"

#include "engine/scene/Reflect.h"
#include "engine/ui/Image.h"
#include "game/menu/LoadingScene.h"

BH_REFLECT(LoadingProgressBar) {
    b.Field("loading", &LoadingProgressBar::loading);
    b.Field("fill", &LoadingProgressBar::fill);
}

void LoadingProgressBar::Start() {
    Update();
}

void LoadingProgressBar::Update() {
    if (fill) fill->fillAmount = loading ? loading->progress() : 0;
}
