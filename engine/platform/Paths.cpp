#include "engine/platform/Paths.h"

#include <cstdlib>

#include "engine/platform/FileSystem.h"

namespace bh {
namespace {

std::string& DataDir() {
    static std::string dir;
    return dir;
}

std::string& AssetsDir() {
    static std::string dir;
    return dir;
}

}  // namespace

std::string Paths::ResolveDataDirectory(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return fs::Join(xdg, "blockhole");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::Join(home, ".local/share/blockhole");
    }
    return "blockhole-data";
}

bool Paths::SetDataDirectory(const std::string& dir) {
    DataDir() = dir;
    return fs::CreateDirectories(dir);
}

const std::string& Paths::DataDirectory() { return DataDir(); }

void Paths::SetAssetsDirectory(const std::string& dir) { AssetsDir() = dir; }

const std::string& Paths::AssetsDirectory() { return AssetsDir(); }

std::string Paths::DefaultAssetsDirectory() {
    std::string dir = fs::ExecutableDirectory();
    // The executable sits in build/ (or a folder below it); walk up to the first assets/.
    for (int i = 0; i < 4 && !dir.empty(); ++i) {
        const std::string candidate = fs::Join(dir, "assets");
        if (fs::IsDirectory(fs::Join(candidate, "Scenes"))) return candidate;
        const auto slash = dir.find_last_of('/');
        if (slash == std::string::npos || slash == 0) break;
        dir = dir.substr(0, slash);
    }
    return "assets";
}

}  // namespace bh
