#pragma once
// Every file the game touches goes through here, so that a phone or browser build can swap in
// its own storage without the engine or the game noticing.
#include <optional>
#include <string>
#include <vector>

namespace bh::fs {

// The largest file ReadFile takes: content, fonts and saves are far smaller, and a bigger
// "file" is a mistake that would only stall the game.
inline constexpr size_t kMaxReadBytes = 256u << 20;

// Whole file as bytes; nullopt when it cannot be read. Only regular files are read: a FIFO,
// a device or a folder is refused at once instead of blocking or streaming for ever.
std::optional<std::string> ReadFile(const std::string& path);
// The same, with the reason in `why` when it fails.
std::optional<std::string> ReadFile(const std::string& path, std::string& why);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteFileAtomic(const std::string& path, const std::string& data);
// Appends to the end of a file, creating it when missing (logs and journals).
bool AppendFile(const std::string& path, const std::string& data);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// What a path that exists but is not a regular file is, after following symlinks: "a folder",
// "a FIFO", "a device", "a socket"; "" for a regular file or a path that is not there.
std::string NotARegularFile(const std::string& path);
// mkdir -p; true when the folder exists afterwards.
bool CreateDirectories(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
bool Remove(const std::string& path);
// Names (not paths) of the entries of a folder, sorted.
std::vector<std::string> ListDirectory(const std::string& path);
std::string Join(const std::string& a, const std::string& b);
// The folder of the running executable ("" when unknown).
std::string ExecutableDirectory();

}  // namespace bh::fs
