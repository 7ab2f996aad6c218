#include "game/GameInfo.h"

namespace game {

const char* GameVersion() { return "0.1"; }

}  // namespace game
