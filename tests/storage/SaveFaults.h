#pragma once
// Faults a save meets on a player's phone, made for real in a test: a disk with no room left
// and a save the game may not write. Plus a capture of the log by level, for counting the
// warnings a fault gives.
#include <sqlite3.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace bh::test {

// What is logged while it lives, by level. Replaces any other capture for its lifetime.
class LevelCapture {
public:
    LevelCapture() { Log::SetSink(&LevelCapture::Record, this); }
    ~LevelCapture() { Log::SetSink(nullptr, nullptr); }
    LevelCapture(const LevelCapture&) = delete;
    LevelCapture& operator=(const LevelCapture&) = delete;

    std::vector<std::string> At(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : lines_) {
            if (lineLevel == level) lines.push_back(text);
        }
        return lines;
    }

private:
    static void Record(LogLevel level, std::string_view text, void* user) {
        static_cast<LevelCapture*>(user)->lines_.emplace_back(level, std::string(text));
    }
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Makes the store's disk full: the database is capped at the pages it has (SQLite's
// max_page_count, so growing fails with SQLITE_FULL as when the file system has no block
// left) and the room left inside those pages is taken by padding rows, down to the smallest
// row, so that no new key fits. A key already stored still takes a new value of its own size.
// Answers the cap in pages. Logs the failed padding writes, so call it before capturing.
inline int FillDisk(KeyValueStore& store) {
    const int pages = store.LimitSizeForTest(0);
    LevelCapture quiet;
    int n = 0;
    for (const size_t size : {1000u, 200u, 40u, 8u, 1u, 0u}) {
        while (store.SetString("~" + std::to_string(n), std::string(size, '.'))) ++n;
    }
    return pages;
}

// A key's row in the save file as SQLite quotes its value ("20", "'abc'", "NULL"), read
// without the store; "(none)" when there is no such row. Shows what reading left untouched
// and what the game's next write stored.
inline std::string QuotedRow(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string quoted = "(none)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT quote(value) FROM kv WHERE key = ?1", -1, &row,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(row) == SQLITE_ROW)
                quoted = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return quoted;
}

// Root writes any file whatever its mode, so a save the game may not write is made by running
// as "nobody" (uid and gid 65534) while this lives: the kernel then refuses the writes as it
// would to a player. Without root the file modes alone do that and nothing changes here.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    AsUnprivilegedUser() {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        if (setegid(kNobody) != 0) return;
        if (seteuid(kNobody) != 0) {
            (void)setegid(0);
            return;
        }
        switched_ = true;
        ok_ = true;
    }
    ~AsUnprivilegedUser() {
        if (!switched_) return;
        (void)seteuid(0);
        (void)setegid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // False when root could not give up its rights (no CAP_SETUID): the test cannot be made.
    bool ok() const { return ok_; }
    // Whether a folder has to be opened up for another user (root made it, nobody reads it).
    static bool SwitchesUser() { return geteuid() == 0; }

private:
    bool ok_ = false;
    bool switched_ = false;
};

}  // namespace bh::test
