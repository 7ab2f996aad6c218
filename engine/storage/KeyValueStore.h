#pragma once
// The player's saved progress and settings: ints, floats and strings under text keys, one
// SQLite row per key with its type. Every write is its own committed transaction, and a
// batch of writes (a stage clear) is one transaction, so a killed process never loses a value
// it wrote and never keeps half a batch. A save file that cannot be read is moved aside and
// the game starts fresh; one that cannot be written is read into memory and played on; the
// store never throws and never takes the game down.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bh {

class KeyValueStore {
public:
    // Writes that belong together, stored with Commit(batch): all of them or none.
    class Batch {
    public:
        Batch& SetInt(std::string key, int value);
        Batch& SetFloat(std::string key, float value);
        Batch& SetString(std::string key, std::string value);
        Batch& DeleteKey(std::string key);
        Batch& DeleteAll();

        bool empty() const { return entries_.empty(); }
        size_t size() const { return entries_.size(); }
        // The keys it writes, in order, for log lines: "Stage, Star_3".
        std::string Keys() const;

    private:
        friend class KeyValueStore;
        enum class Op { Int, Float, String, Delete, DeleteAll };
        struct Entry {
            Op op = Op::Int;
            std::string key;
            int intValue = 0;
            float floatValue = 0.0f;
            std::string stringValue;
        };
        Entry& Add(Op op, std::string key);
        std::vector<Entry> entries_;
    };

    // Opens (creating when missing) the store at path. A file that is not a database or
    // fails its integrity check is renamed to "<path>.corrupt-YYYYmmdd-HHMMSS" (with its
    // -wal/-shm files) and replaced by a fresh store. A save held by another copy of the game
    // is waited for (about two seconds). A save that exists but cannot be written (read-only
    // file or folder, still held by the other copy) is opened read-only and copied into
    // memory: its progress is read, this run's writes stay in memory, and one warning says
    // so. A path that is not a regular file (a FIFO, a device, a folder) is refused at once.
    // When no store can be had from the file at all, the store is empty and in memory,
    // logged as an error. Never null, never blocks on the file for longer than the wait.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    // A store that lives only as long as the object (tests, tools, the last-resort fallback).
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key, or one stored with another type, reads as the caller's default.
    int GetInt(const std::string& key, int defaultValue = 0);
    // A whole number by the save's read rule, for keys whose value the game relies on. A
    // missing key gives defaultValue and a plain int within min..max reads as it is. Anything
    // else is repaired as it is read, and the first such read of a key logs one warning that
    // names the key, what it held and what it was read as:
    //  - a whole number outside min..max (one too wide for an int included) is clamped;
    //  - a text that is a whole decimal number (spaces around it allowed) reads as that
    //    number, clamped; any other text reads as defaultValue;
    //  - a decimal number reads as its whole part (towards zero), clamped; a NaN, an empty
    //    value or bytes read as defaultValue.
    // Nothing is written: the next write of the key stores whatever the game makes of it.
    int GetIntInRange(const std::string& key, int defaultValue, int min, int max);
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

    // Every write of the batch in one transaction, in order. False (and an error naming the
    // batch's keys) when it could not be committed; then no key of it has changed. The commit
    // listener hears it once. An empty batch is a success that writes nothing.
    bool Commit(const Batch& batch);

    // The file behind the store; empty when it lives in memory.
    const std::string& Path() const { return path_; }
    bool IsInMemory() const { return path_.empty(); }
    // A save file was asked for but this run's writes cannot reach it: the store is a
    // read-only copy of the save or, when even that failed, an empty in-memory stand-in.
    bool IsStandIn() const { return !standInFor_.empty(); }
    // The save could not be written, so its rows were copied into this in-memory store.
    bool IsReadOnlyCopy() const { return readOnlyCopy_; }
    // Some of this run's progress is not in the save file: the store stands in for a save it
    // cannot write, or a write to the file failed since it opened (a full disk, I/O). The
    // player is told on screen; it stays true for the rest of the run.
    bool LosesWrites() const { return IsStandIn() || writeFailed_; }

    // Called after every committed write. A browser build syncs its file system here.
    void SetCommitListener(std::function<void()> listener) { onCommit_ = std::move(listener); }

    // Tests: caps the database at its current size plus `extraPages` pages (SQLite's
    // max_page_count), so a write that needs more room fails with SQLITE_FULL as on a full
    // disk. Answers the cap in pages (0 for a closed store). The environment variable
    // BH_SAVE_MAX_PAGES=N sets the same cap on every save file the process opens.
    int LimitSizeForTest(int extraPages);

private:
    enum class ValueType { Int = 1, Float = 2, String = 3 };
    enum class OpenResult { Ok, Corrupt, Unavailable };

    KeyValueStore() = default;
    // Opens and checks one database; on failure leaves the store closed and explains why
    // (`code` is the SQLite result that stopped it).
    OpenResult OpenDatabase(const std::string& uri, bool inMemory, std::string& why, int& code);
    // OpenDatabase on a save file, tried again while another copy of the game holds it, for
    // about two seconds.
    static OpenResult OpenWaitingForLock(KeyValueStore& store, const std::string& path,
                                         std::string& why, int& code);
    // Fills this (in-memory) store with the rows of the save at path, read without writing.
    // `held`: another process holds the file's locks, so it is read without taking any.
    bool CopyFromReadOnly(const std::string& path, bool held, std::string& why);
    // The last part of Open: a read-only copy of the save when one can be had, else an empty
    // in-memory stand-in; `held` as above. Logs which it is and why.
    static std::unique_ptr<KeyValueStore> StandInFor(const std::string& path, bool held,
                                                     std::string why);
    bool PrepareStatements(std::string& why);
    void Close();

    // Steps the lookup for key; true when its row holds a value of type. The caller reads
    // the value column and then resets the statement (Lookup below does both).
    bool Find(const std::string& key, ValueType type);
    // The upsert statement with key and type bound; the caller binds the value (?3).
    sqlite3_stmt* BeginWrite(const std::string& key, ValueType type);
    // Steps a write statement and resets it; on success tells the commit listener.
    bool Commit(sqlite3_stmt* statement, const char* what, const std::string& key);
    // Binds and steps one write of a batch inside its transaction; the SQLite result.
    int StepEntry(const Batch::Entry& entry);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string path_;
    std::string standInFor_;
    bool readOnlyCopy_ = false;
    bool writeFailed_ = false;
    // Keys whose repaired read has been reported (GetIntInRange): once each.
    std::unordered_set<std::string> repairedKeys_;
    std::function<void()> onCommit_;
};

}  // namespace bh
