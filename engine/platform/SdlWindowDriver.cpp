#include "engine/platform/Driver.h"

namespace bh {

// Replaced by the SDL2 + OpenGL driver; until then only headless runs are possible.
std::unique_ptr<Driver> CreateWindowDriver() { return nullptr; }

}  // namespace bh
