#include "game/dev/DeveloperMode.h"

namespace DeveloperMode {
namespace {
#ifdef BLOCKHOLE_DEVELOPER
bool enabled = true;
#else
bool enabled = false;
#endif
}  // namespace

bool Enabled() {
    return enabled;
}

void SetEnabled(bool on) {
    enabled = on;
}

}  // namespace DeveloperMode
