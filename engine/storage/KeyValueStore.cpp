#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace bh {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

// How long a save held by another copy of the game is waited for, and the mean pause between
// two tries.
constexpr std::chrono::milliseconds kLockWait{2000};
constexpr int kLockPauseMs = 40;

// The database files SQLite may keep beside the save file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Damage we can recover from by starting over; anything else (locks, I/O, permissions)
// is a problem with where the file lives, and moving the file would not help.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Another running copy of the game holds the file: reading it would not work either.
bool IsLock(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

// The first column of the first row of sql, as text; nullopt (with why) when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& why) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> text;
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        text = column ? reinterpret_cast<const char*>(column) : "";
    } else {
        why = ErrorText(db, rc);
    }
    sqlite3_finalize(statement);
    return text;
}

// A file: URI for a path, with the query appended; the path is percent-encoded so that a
// '?', '#' or '%' in a folder name stays part of the name.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// Test hook for the kill test (tests/storage/ClearKillTest.cpp): BH_KILL_AT_WRITE=before:K
// or after:K ends the process with SIGKILL right before the K-th write to a save file starts
// or right after it has returned. A write is one Set/Delete call or one batch. Unset, it
// costs a test of one flag per write.
enum class WritePoint { Before, After };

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

void AtSaveWrite(WritePoint point) {
    static const KillPoint kill = KillPointFromEnvironment();
    if (!kill.armed) return;
    static long writes = 0;
    if (point == WritePoint::Before) ++writes;
#ifdef SIGKILL
    if (writes == kill.write && point == kill.point) std::raise(SIGKILL);
#endif
}

// BH_SAVE_MAX_PAGES=N: the full-disk cap of LimitSizeForTest for a whole process (a test
// runs the game on a save that cannot grow). 0 when unset.
long MaxPagesFromEnvironment() {
    const char* value = std::getenv("BH_SAVE_MAX_PAGES");
    if (!value || !*value) return 0;
    char* end = nullptr;
    const long pages = std::strtol(value, &end, 10);
    return *end == '\0' && pages > 0 ? pages : 0;
}

}  // namespace

KeyValueStore::Batch::Entry& KeyValueStore::Batch::Add(Op op, std::string key) {
    Entry& entry = entries_.emplace_back();
    entry.op = op;
    entry.key = std::move(key);
    return entry;
}

KeyValueStore::Batch& KeyValueStore::Batch::SetInt(std::string key, int value) {
    Add(Op::Int, std::move(key)).intValue = value;
    return *this;
}

KeyValueStore::Batch& KeyValueStore::Batch::SetFloat(std::string key, float value) {
    Add(Op::Float, std::move(key)).floatValue = value;
    return *this;
}

KeyValueStore::Batch& KeyValueStore::Batch::SetString(std::string key, std::string value) {
    Add(Op::String, std::move(key)).stringValue = std::move(value);
    return *this;
}

KeyValueStore::Batch& KeyValueStore::Batch::DeleteKey(std::string key) {
    Add(Op::Delete, std::move(key));
    return *this;
}

KeyValueStore::Batch& KeyValueStore::Batch::DeleteAll() {
    Add(Op::DeleteAll, "every key");
    return *this;
}

std::string KeyValueStore::Batch::Keys() const {
    std::string keys;
    for (const Entry& entry : entries_) {
        if (!keys.empty()) keys += ", ";
        keys += entry.key;
    }
    return keys;
}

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

namespace {

// A stored text as it may go into a log line: printable ASCII kept, anything else as \xNN,
// and a long text cut short.
std::string Printable(const unsigned char* text, int bytes) {
    constexpr int kShown = 40;
    std::string out = "\"";
    for (int i = 0; i < bytes && i < kShown; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (bytes > kShown) out += "...";
    return out + "\"";
}

// A whole decimal number, spaces around it allowed; nullopt for anything else.
std::optional<long long> WholeNumber(const unsigned char* text, int bytes) {
    const char* begin = reinterpret_cast<const char*>(text);
    const char* end = begin + bytes;
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    if (end - begin > 1 && *begin == '+' && std::isdigit(static_cast<unsigned char>(begin[1])))
        ++begin;
    long long value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec == std::errc::result_out_of_range) {
        // Digits beyond a 64-bit number still say which way it is out of range.
        bool digits = begin < end;
        for (const char* p = begin + (begin < end && *begin == '-'); p < end; ++p)
            digits = digits && std::isdigit(static_cast<unsigned char>(*p));
        if (!digits || begin == end) return std::nullopt;
        return *begin == '-' ? std::numeric_limits<long long>::min()
                             : std::numeric_limits<long long>::max();
    }
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

int KeyValueStore::GetIntInRange(const std::string& key, int defaultValue, int min, int max) {
    if (!select_) return defaultValue;
    ResetOnExit reset{select_};
    BindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            Log::Error("save store: cannot read ", key, ": ", ErrorText(db_, rc));
        return defaultValue;
    }
    // What was stored, by SQLite's own kind of the value (the type column only says which
    // setter wrote it, and a hand-edited save may disagree with it).
    std::optional<long long> number;
    std::string held;
    switch (sqlite3_column_type(select_, 1)) {
        case SQLITE_INTEGER:
            number = sqlite3_column_int64(select_, 1);
            held = std::to_string(*number);
            if (*number < std::numeric_limits<int>::min() ||
                *number > std::numeric_limits<int>::max())
                held += ", beyond what a 32-bit whole number holds";
            break;
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(select_, 1);
            const int bytes = sqlite3_column_bytes(select_, 1);
            number = WholeNumber(text, bytes);
            held = "the text " + Printable(text, bytes);
            if (!number) held += ", not a whole number";
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(select_, 1);
            char shown[48];
            std::snprintf(shown, sizeof shown, "the decimal number %.15g", value);
            held = shown;
            // Its whole part; beyond what a long long holds it only matters which side.
            if (std::isfinite(value))
                number = value >= 9.2e18    ? std::numeric_limits<long long>::max()
                         : value <= -9.2e18 ? std::numeric_limits<long long>::min()
                                            : static_cast<long long>(value);
            break;
        }
        case SQLITE_NULL:
            held = "no value";
            break;
        default:
            held = "bytes, not a number";
            break;
    }
    int value = defaultValue;
    if (number) {
        value = static_cast<int>(std::clamp<long long>(*number, min, max));
        const bool plain = sqlite3_column_type(select_, 1) == SQLITE_INTEGER && value == *number;
        if (plain) return value;
        if (sqlite3_column_type(select_, 1) == SQLITE_INTEGER && value != *number &&
            held.find(',') == std::string::npos)
            held += ", outside " + std::to_string(min) + ".." + std::to_string(max);
    }
    if (repairedKeys_.insert(key).second)
        Log::Warning("save store: \"", key, "\" holds ", held, "; read as ", value);
    return value;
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
    const bool onFile = !path_.empty();
    if (onFile) AtSaveWrite(WritePoint::Before);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (onFile) AtSaveWrite(WritePoint::After);
    if (rc != SQLITE_DONE) {
        Log::Error("save store: cannot ", what, " ", key, ": ", ErrorText(db_, rc));
        writeFailed_ = writeFailed_ || onFile;
        return false;
    }
    if (onCommit_) onCommit_();
    return true;
}

int KeyValueStore::StepEntry(const Batch::Entry& entry) {
    sqlite3_stmt* statement = nullptr;
    switch (entry.op) {
        case Batch::Op::Int:
            statement = BeginWrite(entry.key, ValueType::Int);
            sqlite3_bind_int(statement, 3, entry.intValue);
            break;
        case Batch::Op::Float:
            statement = BeginWrite(entry.key, ValueType::Float);
            if (std::isnan(entry.floatValue)) {
                sqlite3_bind_null(statement, 3);
            } else {
                sqlite3_bind_double(statement, 3, static_cast<double>(entry.floatValue));
            }
            break;
        case Batch::Op::String:
            statement = BeginWrite(entry.key, ValueType::String);
            sqlite3_bind_text(statement, 3, entry.stringValue.data(),
                              static_cast<int>(entry.stringValue.size()), SQLITE_STATIC);
            break;
        case Batch::Op::Delete:
            statement = deleteOne_;
            sqlite3_reset(statement);
            BindKey(statement, entry.key);
            break;
        case Batch::Op::DeleteAll:
            statement = deleteAll_;
            sqlite3_reset(statement);
            break;
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

bool KeyValueStore::Commit(const Batch& batch) {
    if (!begin_) return false;
    if (batch.empty()) return true;
    const bool onFile = !path_.empty();
    if (onFile) AtSaveWrite(WritePoint::Before);
    std::string failure;
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) failure = ErrorText(db_, rc);
    for (size_t i = 0; failure.empty() && i < batch.entries_.size(); ++i) {
        rc = StepEntry(batch.entries_[i]);
        if (rc != SQLITE_DONE) failure = ErrorText(db_, rc) + " (at " + batch.entries_[i].key + ")";
    }
    if (failure.empty()) {
        rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (rc != SQLITE_DONE) failure = ErrorText(db_, rc) + " (at the commit)";
    }
    if (!failure.empty() && sqlite3_get_autocommit(db_) == 0) {
        // SQLite rolls some failures (a full disk, I/O) back on its own; the rest we do, so
        // no write of the batch stays behind.
        rc = sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
        if (rc != SQLITE_DONE) failure += "; the rollback failed too: " + ErrorText(db_, rc);
    }
    if (onFile) AtSaveWrite(WritePoint::After);
    if (!failure.empty()) {
        Log::Error("save store: cannot write ", batch.Keys(), ": ", failure);
        writeFailed_ = writeFailed_ || onFile;
        return false;
    }
    if (onCommit_) onCommit_();
    return true;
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
