#include "game/content/SaveKeys.h"

namespace SaveKeys {

std::string Star(int stage) {
    return "Star_" + std::to_string(stage);
}
std::string BallState(int skin) {
    return "BallState_" + std::to_string(skin);
}
std::string BGState(int skin) {
    return "BGState_" + std::to_string(skin);
}

}  // namespace SaveKeys
