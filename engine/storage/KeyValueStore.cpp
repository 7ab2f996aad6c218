#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace bh {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

// The database files SQLite may keep beside the save file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Damage we can recover from by starting over; anything else (locks, I/O, permissions)
// is a problem with where the file lives, and moving the file would not help.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message) text += std::string(": ") + message;
    }
    return text;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames the file and its companions to a timestamped name; returns the new name, or ""
// when the file itself could not be moved.
std::string MoveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    for (int n = 2; fs::Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (!fs::Rename(path, target)) return "";
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!fs::Exists(companion)) continue;
        // A stale journal must not be replayed into the fresh database.
        if (!fs::Rename(companion, target + suffix)) fs::Remove(companion);
    }
    return target;
}

// Garbage and clobbered headers are caught before SQLite opens the file, so that it neither
// touches the damaged file nor deletes the log beside it: both go aside as they are.
bool HasDatabaseHeader(const std::string& path, std::string& why) {
    const std::optional<std::string> bytes = fs::ReadFile(path);
    if (!bytes || bytes->empty()) return true;  // missing or empty: SQLite starts it afresh
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (bytes->size() >= 100 && bytes->compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0) {
        return true;
    }
    why = "not a database file";
    return false;
}

struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("save store: no file given; progress of this run is kept in memory only");
        return OpenInMemory();
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::string why;
    OpenResult result = store->OpenDatabase(path, false, why);
    if (result == OpenResult::Corrupt) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("save file ", path, " is unreadable (", why, ") and cannot be moved aside");
        } else {
            Log::Error("save file ", path, " is unreadable (", why, "); moved it to ", aside,
                       " and started a fresh save");
            result = store->OpenDatabase(path, false, why);
        }
    }
    if (result == OpenResult::Ok) return store;
    Log::Error("cannot open save file ", path, " (", why,
               "); progress of this run is kept in memory only");
    return OpenInMemory();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::string why;
    if (store->OpenDatabase(":memory:", true, why) != OpenResult::Ok) {
        // Only an out-of-memory machine gets here; reads then give defaults and writes fail.
        Log::Error("cannot create an in-memory save store: ", why);
    }
    return store;
}

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore::OpenResult KeyValueStore::OpenDatabase(const std::string& uri, bool inMemory,
                                                      std::string& why) {
    Close();
    if (!inMemory && !HasDatabaseHeader(uri, why)) return OpenResult::Corrupt;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    auto fail = [&](int code) {
        why = ErrorText(db_, code);
        const OpenResult result = IsDamage(code) ? OpenResult::Corrupt : OpenResult::Unavailable;
        Close();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        why = "the file is read-only";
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
    }
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (!PrepareStatements(why)) {
        // A database, but not one of ours (a kv table of another shape): start over.
        Close();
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
    for (sqlite3_stmt** statement : {&select_, &upsert_, &exists_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

bool KeyValueStore::Find(const std::string& key, ValueType type) {
    if (!select_) return false;
    BindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) Log::Error("save store: cannot read ", key, ": ", ErrorText(db_, rc));
    return false;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    ResetOnExit reset{select_};
    if (!Find(key, ValueType::Int)) return defaultValue;
    return sqlite3_column_int(select_, 1);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    ResetOnExit reset{select_};
    if (!Find(key, ValueType::Float)) return defaultValue;
    // SQLite stores a NaN as NULL; SetFloat is the only writer of float rows.
    if (sqlite3_column_type(select_, 1) == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    ResetOnExit reset{select_};
    if (!Find(key, ValueType::String)) return defaultValue;
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 1));
    const int bytes = sqlite3_column_bytes(select_, 1);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

sqlite3_stmt* KeyValueStore::BeginWrite(const std::string& key, ValueType type) {
    if (!upsert_) return nullptr;
    sqlite3_reset(upsert_);
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    return upsert_;
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* statement = BeginWrite(key, ValueType::Int);
    if (!statement) return false;
    sqlite3_bind_int(statement, 3, value);
    return Commit(statement, "write", key);
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
    sqlite3_stmt* statement = BeginWrite(key, ValueType::Float);
    if (!statement) return false;
    if (std::isnan(value)) {
        sqlite3_bind_null(statement, 3);
    } else {
        sqlite3_bind_double(statement, 3, static_cast<double>(value));
    }
    return Commit(statement, "write", key);
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = BeginWrite(key, ValueType::String);
    if (!statement) return false;
    // Bytes verbatim: a string with a NUL or invalid UTF-8 comes back exactly as given.
    sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Commit(statement, "write", key);
}

bool KeyValueStore::HasKey(const std::string& key) {
    if (!exists_) return false;
    ResetOnExit reset{exists_};
    BindKey(exists_, key);
    const int rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("save store: cannot read ", key, ": ", ErrorText(db_, rc));
    }
    return rc == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    if (!deleteOne_) return false;
    sqlite3_reset(deleteOne_);
    BindKey(deleteOne_, key);
    return Commit(deleteOne_, "delete", key);
}

bool KeyValueStore::DeleteAll() {
    if (!deleteAll_) return false;
    sqlite3_reset(deleteAll_);
    return Commit(deleteAll_, "delete", "every key");
}

bool KeyValueStore::Commit(sqlite3_stmt* statement, const char* what, const std::string& key) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("save store: cannot ", what, " ", key, ": ", ErrorText(db_, rc));
        return false;
    }
    if (onCommit_) onCommit_();
    return true;
}

}  // namespace bh
