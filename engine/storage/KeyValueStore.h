#pragma once
// The player's saved progress and settings: ints, floats and strings under text keys, one
// SQLite row per key with its type. Every write is its own committed transaction, so a
// killed process never loses a value it wrote. A save file that cannot be read is moved
// aside and the game starts fresh; the store never throws and never takes the game down.
#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace bh {

class KeyValueStore {
public:
    // Opens (creating when missing) the store at path. A file that is not a database or
    // fails its integrity check is renamed to "<path>.corrupt-YYYYmmdd-HHMMSS" (with its
    // -wal/-shm files) and replaced by a fresh store. When no file store can be had at all
    // (folder missing or not writable, file held by another instance), the store lives in
    // memory for this run. Every one of these cases is logged as an error. Never null.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    // A store that lives only as long as the object (tests, tools, the last-resort fallback).
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or one stored with another type, reads as the caller's default.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // A write replaces any earlier value of the key, whatever its type. False (and an error
    // in the log) when the write could not be committed.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // The file behind the store; empty when it lives in memory.
    const std::string& Path() const { return path_; }
    bool IsInMemory() const { return path_.empty(); }

    // Called after every committed write. A browser build syncs its file system here.
    void SetCommitListener(std::function<void()> listener) { onCommit_ = std::move(listener); }

private:
    enum class ValueType { Int = 1, Float = 2, String = 3 };
    enum class OpenResult { Ok, Corrupt, Unavailable };

    KeyValueStore() = default;
    // Opens and checks one database; on failure leaves the store closed and explains why.
    OpenResult OpenDatabase(const std::string& uri, bool inMemory, std::string& why);
    bool PrepareStatements(std::string& why);
    void Close();

    // Steps the lookup for key; true when its row holds a value of type. The caller reads
    // the value column and then resets the statement (Lookup below does both).
    bool Find(const std::string& key, ValueType type);
    // The upsert statement with key and type bound; the caller binds the value (?3).
    sqlite3_stmt* BeginWrite(const std::string& key, ValueType type);
    // Steps a write statement and resets it; on success tells the commit listener.
    bool Commit(sqlite3_stmt* statement, const char* what, const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    std::function<void()> onCommit_;
};

}  // namespace bh
