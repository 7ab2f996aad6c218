#include <cstdio>

#include "game/GameInfo.h"

int main() {
    std::printf("%s %s\n", game::kGameName, game::GameVersion());
    return 0;
}
