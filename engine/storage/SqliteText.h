#pragma once
// Small helpers over SQLite's C interface shared by the store's files: error texts, the kind
// of a failure, key binding and one-value queries. Private to engine/storage.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace bh::storage {

// Damage we can recover from by starting over; anything else (locks, I/O, permissions)
// is a problem with where the file lives, and moving the file would not help.
bool IsDamage(int rc);
// Another running copy of the game holds the file: reading it would not work either.
bool IsLock(int rc);
std::string ErrorText(sqlite3* db, int rc);

// Resets a prepared statement when the scope ends, so its row is released on every path.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

void BindKey(sqlite3_stmt* statement, const std::string& key);
// The first column of the first row of sql, as text; nullopt (with why) when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& why);
// A file: URI for a path, with the query appended; the path is percent-encoded so that a
// '?', '#' or '%' in a folder name stays part of the name.
std::string FileUri(const std::string& path, const char* query);

}  // namespace bh::storage
