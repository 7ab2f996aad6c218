#include "game/play/DevPanelHandle.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(DevPanelHandle) {}
