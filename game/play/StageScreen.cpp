/*
 * Registers the abstract screen type for reflection, with no fields of its own.
 */
#include "game/play/StageScreen.h"

#include "engine/scene/Reflect.h"

BH_REFLECT(StageScreen) {}
