#pragma once

namespace game {

// Shown by --help and written at the top of the log.
inline constexpr const char* kGameName = "Blockhole";
const char* GameVersion();

}  // namespace game
