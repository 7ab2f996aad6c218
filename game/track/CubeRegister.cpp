#include "game/track/CubeRegister.h"

#include <algorithm>

bool CubeRegister::Remove(bh::GameObject* go, bh::Rigidbody* rig) {
    bool found = false;
    if (auto it = std::find(cubes.begin(), cubes.end(), go); it != cubes.end()) {
        cubes.erase(it);
        found = true;
    }
    if (auto it = std::find(bodies.begin(), bodies.end(), rig); it != bodies.end())
        bodies.erase(it);
    return found;
}
