#pragma once
// Where player data lives: --data-dir, else $XDG_DATA_HOME/blockhole, else
// ~/.local/share/blockhole. Never inside the repository.
#include <string>

namespace bh {

class Paths {
public:
    // The folder chosen by the rules above for an explicit override (may be empty).
    static std::string ResolveDataDirectory(const std::string& override);
    // Set once at start-up by the application; created when missing.
    static bool SetDataDirectory(const std::string& dir);
    static const std::string& DataDirectory();
    // The content root (assets/).
    static void SetAssetsDirectory(const std::string& dir);
    static const std::string& AssetsDirectory();
    // The repository's assets/ found from the executable (build/ sits beside assets/).
    static std::string DefaultAssetsDirectory();
};

}  // namespace bh
