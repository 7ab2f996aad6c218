#include "game/dev/DeveloperOnly.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/dev/DeveloperMode.h"

BH_REFLECT(DeveloperOnly) {}

void DeveloperOnly::Awake() {
    if (!DeveloperMode::Enabled()) gameObject()->SetActive(false);
}
