// Opening the save: the file checks, the wait for another copy of the game, the read-only
// and in-memory stand-ins, and closing.
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFileAside.h"
#include "engine/storage/SaveTestHooks.h"
#include "engine/storage/SqliteText.h"

namespace bh {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

// How long a save held by another copy of the game is waited for, and the mean pause between
// two tries.
constexpr std::chrono::milliseconds kLockWait{2000};
constexpr int kLockPauseMs = 40;

}  // namespace

using namespace storage;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("save store: no file given; progress of this run is kept in memory only");
        return OpenInMemory();
    }
    // SQLite would block on a FIFO for ever and read a device as an endless file; neither
    // can hold a save, and moving it aside could take away something that is not ours.
    if (const std::string kind = fs::NotARegularFile(path); !kind.empty()) {
        Log::Error("save file ", path, " is ", kind,
                   ", not a file a save can be kept in; progress of this run is kept in memory "
                   "only");
        std::unique_ptr<KeyValueStore> fallback = OpenInMemory();
        fallback->standInFor_ = path;
        return fallback;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::string why;
    int code = SQLITE_OK;
    OpenResult result = OpenWaitingForLock(*store, path, why, code);
    if (result == OpenResult::Corrupt) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("save file ", path, " is unreadable (", why, ") and cannot be moved aside");
        } else {
            Log::Error("save file ", path, " is unreadable (", why, "); moved it to ", aside,
                       " and started a fresh save");
            result = OpenWaitingForLock(*store, path, why, code);
        }
    }
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::Unavailable && fs::Exists(path))
        return StandInFor(path, IsLock(code), std::move(why));
    Log::Error("cannot open save file ", path, " (", why,
               "); progress of this run is kept in memory only");
    std::unique_ptr<KeyValueStore> fallback = OpenInMemory();
    fallback->standInFor_ = path;
    return fallback;
}

std::unique_ptr<KeyValueStore> KeyValueStore::StandInFor(const std::string& path, bool held,
                                                         std::string why) {
    // The save is there but we may not write it (a read-only file or folder, or another copy
    // of the game still holds it): the player's progress is still theirs to play on, so read
    // it and keep this run's writes in memory. Said once here rather than at every write.
    std::unique_ptr<KeyValueStore> copy = OpenInMemory();
    std::string copyWhy;
    if (copy->CopyFromReadOnly(path, held, copyWhy)) {
        copy->readOnlyCopy_ = true;
        copy->standInFor_ = path;
        Log::Warning("save file ", path,
                     held ? " is in use by another copy of the game (" : " cannot be written (",
                     why,
                     "); playing on with its progress read into memory: nothing of this run "
                     "will be saved");
        return copy;
    }
    Log::Error("cannot open save file ", path, " (", why,
               "; reading it read-only failed too: ", copyWhy,
               "); progress of this run is kept in memory only");
    std::unique_ptr<KeyValueStore> fallback = OpenInMemory();
    fallback->standInFor_ = path;
    return fallback;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::string why;
    int code = SQLITE_OK;
    if (store->OpenDatabase(":memory:", true, why, code) != OpenResult::Ok) {
        // Only an out-of-memory machine gets here; reads then give defaults and writes fail.
        Log::Error("cannot create an in-memory save store: ", why);
    }
    return store;
}

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore::OpenResult KeyValueStore::OpenWaitingForLock(KeyValueStore& store,
                                                            const std::string& path,
                                                            std::string& why, int& code) {
    // Two copies started together both take a shared lock and then both fail to take the
    // exclusive one they keep for the run; a SQLite busy handler would only make both wait
    // for each other. So each attempt starts from nothing (a failed one closes and lets go of
    // every lock), and the attempts are spaced at random so that one copy gets through.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    std::minstd_rand spacing(std::random_device{}());
    std::uniform_int_distribution<int> pause(kLockPauseMs / 2, kLockPauseMs * 3 / 2);
    for (;;) {
        const OpenResult result = store.OpenDatabase(path, false, why, code);
        if (result != OpenResult::Unavailable || !IsLock(code) ||
            std::chrono::steady_clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(spacing)));
    }
}

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::string& uri, bool inMemory,
                                                      std::string& why, int& code) {
    Close();
    code = SQLITE_OK;
    if (!inMemory && !HasDatabaseHeader(uri, why)) {
        code = SQLITE_NOTADB;
        return OpenResult::Corrupt;
    }
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    auto fail = [&](int failed) {
        why = ErrorText(db_, failed);
        code = failed;
        const OpenResult result = IsDamage(failed) ? OpenResult::Corrupt : OpenResult::Unavailable;
        Close();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        why = "the file is read-only";
        code = SQLITE_READONLY;
        return OpenResult::Unavailable;
    }
    if (!inMemory) {
        // Exclusive locking keeps the WAL index in process memory instead of a shared -shm
        // file (browser file systems cannot map one), and it keeps a second running copy of
        // the game from writing the same save: that copy gets SQLITE_BUSY below.
        rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc);
        if (verdict != "ok") {
            Close();
            for (char& c : verdict) c = c == '\n' ? ' ' : c;
            why = "integrity check: " + verdict;
            code = SQLITE_CORRUPT;
            return OpenResult::Corrupt;
        }
        sqlite3_stmt* journal = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(journal);
        std::string mode;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(journal, 0);
            mode = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(journal);
        if (rc != SQLITE_ROW) return fail(rc);
        // Still durable in rollback mode, only slower per write; worth a note, not a failure.
        if (mode != "wal") Log::Warning("save file ", uri, " stays in journal mode ", mode);
        // FULL: each commit reaches the disk before the write returns (see docs/save-store.md).
        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if (const long pages = MaxPagesFromEnvironment(); pages > 0) {
            const std::string cap = "PRAGMA max_page_count=" + std::to_string(pages);
            sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
        }
    }
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (!PrepareStatements(why)) {
        // A database, but not one of ours (a kv table of another shape): start over.
        Close();
        code = SQLITE_CORRUPT;
        return OpenResult::Corrupt;
    }
    path_ = inMemory ? "" : uri;
    return OpenResult::Ok;
}

bool KeyValueStore::PrepareStatements(std::string& why) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&select_, "SELECT type, value FROM kv WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&exists_, "SELECT 1 FROM kv WHERE key = ?1"},
        {&deleteOne_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM kv"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Entry& entry : entries) {
        // Kept for the life of the store, so a write costs one step and no parsing.
        const int rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                          entry.statement, nullptr);
        if (rc != SQLITE_OK) {
            why = ErrorText(db_, rc);
            return false;
        }
    }
    return true;
}

void KeyValueStore::Close() {
    for (sqlite3_stmt** statement :
         {&select_, &upsert_, &exists_, &deleteOne_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

bool KeyValueStore::CopyFromReadOnly(const std::string& path, bool held, std::string& why) {
    if (!upsert_) {
        why = "no in-memory store";
        return false;
    }
    // Without a log or journal beside it the main file holds everything, and "immutable"
    // reads it without the locks and -shm file a read-only folder cannot give. A log left by
    // a killed game has to be read with the file: a plain read-only open does that when it
    // may create a -shm; otherwise, in exclusive mode the log index lives in our memory, and
    // with no lock to take (unix-none) a read-only descriptor is enough. A save another copy
    // of the game holds is read that last way only: its locks are that copy's for the run
    // (a plain open would only wait for them and leave a -shm behind), and its log holds
    // what it has committed so far.
    struct Attempt {
        std::string uri;
        const char* vfs;
        bool exclusive;
    };
    std::vector<Attempt> attempts;
    if (!fs::Exists(path + "-wal") && !fs::Exists(path + "-journal")) {
        attempts.push_back({FileUri(path, "mode=ro&immutable=1"), nullptr, false});
    } else {
        if (!held) attempts.push_back({FileUri(path, "mode=ro"), nullptr, false});
        attempts.push_back({FileUri(path, "mode=ro"), "unix-none", true});
    }
    sqlite3* source = nullptr;
    for (const Attempt& attempt : attempts) {
        int rc = sqlite3_open_v2(attempt.uri.c_str(), &source,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, attempt.vfs);
        if (rc == SQLITE_OK && attempt.exclusive) {
            rc = sqlite3_exec(source, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        std::optional<std::string> verdict;
        if (rc == SQLITE_OK) {
            verdict = QueryText(source, "PRAGMA quick_check", why);
        } else {
            why = ErrorText(source, rc);
        }
        if (verdict && *verdict != "ok") {
            for (char& c : *verdict) c = c == '\n' ? ' ' : c;
            why = "integrity check: " + *verdict;
            sqlite3_close(source);
            return false;
        }
        if (verdict) break;
        sqlite3_close(source);
        source = nullptr;
    }
    if (!source) return false;

    bool ok = true;
    const std::optional<std::string> tables = QueryText(
        source, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='kv'", why);
    if (!tables) ok = false;
    // A file without our table (empty, or never written) is an empty save.
    if (ok && *tables != "0") {
        sqlite3_stmt* rows = nullptr;
        int rc = sqlite3_prepare_v2(source, "SELECT key, type, value FROM kv", -1, &rows, nullptr);
        if (rc != SQLITE_OK) {
            why = ErrorText(source, rc);
            ok = false;
        }
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
            // Values are copied as SQLite holds them, so every type reads back as it was.
            sqlite3_reset(upsert_);
            for (int column = 0; column < 3; ++column) {
                sqlite3_bind_value(upsert_, column + 1, sqlite3_column_value(rows, column));
            }
            const int written = sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
            if (written != SQLITE_DONE) {
                why = ErrorText(db_, written);
                ok = false;
            }
        }
        if (ok && rc != SQLITE_DONE) {
            why = ErrorText(source, rc);
            ok = false;
        }
        sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_finalize(rows);
    }
    sqlite3_close(source);
    return ok;
}

int KeyValueStore::LimitSizeForTest(int extraPages) {
    if (!db_) return 0;
    std::string why;
    const std::optional<std::string> pages = QueryText(db_, "PRAGMA page_count", why);
    if (!pages) return 0;
    const std::string cap =
        "PRAGMA max_page_count=" + std::to_string(std::stol(*pages) + extraPages);
    const std::optional<std::string> set = QueryText(db_, cap.c_str(), why);
    return set ? std::stoi(*set) : 0;
}

}  // namespace bh
