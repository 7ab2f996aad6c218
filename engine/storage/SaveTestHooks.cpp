#include "engine/storage/SaveTestHooks.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace bh::storage {

namespace {

struct KillPoint {
    bool armed = false;
    WritePoint point = WritePoint::Before;
    long write = 0;
};

KillPoint KillPointFromEnvironment() {
    KillPoint kill;
    const char* value = std::getenv("BH_KILL_AT_WRITE");
    if (!value) return kill;
    const std::string text = value;
    const auto colon = text.find(':');
    if (colon == std::string::npos) return kill;
    const std::string point = text.substr(0, colon);
    char* end = nullptr;
    kill.write = std::strtol(text.c_str() + colon + 1, &end, 10);
    kill.point = point == "after" ? WritePoint::After : WritePoint::Before;
    kill.armed = (point == "before" || point == "after") && end && *end == '\0' && kill.write > 0;
    return kill;
}

}  // namespace

void AtSaveWrite(WritePoint point) {
    static const KillPoint kill = KillPointFromEnvironment();
    if (!kill.armed) return;
    static long writes = 0;
    if (point == WritePoint::Before) ++writes;
#ifdef SIGKILL
    if (writes == kill.write && point == kill.point) std::raise(SIGKILL);
#endif
}

long MaxPagesFromEnvironment() {
    const char* value = std::getenv("BH_SAVE_MAX_PAGES");
    if (!value || !*value) return 0;
    char* end = nullptr;
    const long pages = std::strtol(value, &end, 10);
    return *end == '\0' && pages > 0 ? pages : 0;
}

}  // namespace bh::storage
