// Batches: writes that belong together, committed in one transaction or not at all.
#include <sqlite3.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveTestHooks.h"
#include "engine/storage/SqliteText.h"

namespace bh {

using namespace storage;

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

}  // namespace bh
