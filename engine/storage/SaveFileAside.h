#pragma once
// The save file on disk, before SQLite opens it: is it a database at all, and moving a
// damaged one (with the files SQLite keeps beside it) out of the way. Private to
// engine/storage.
#include <string>

namespace bh::storage {

// Garbage and clobbered headers are caught before SQLite opens the file, so that it neither
// touches the damaged file nor deletes the log beside it: both go aside as they are.
// True for a missing or empty file (SQLite starts it afresh).
bool HasDatabaseHeader(const std::string& path, std::string& why);
// Renames the file and its companions to a timestamped name; returns the new name, or ""
// when the file itself could not be moved.
std::string MoveAside(const std::string& path);

}  // namespace bh::storage
