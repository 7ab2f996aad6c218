// Reads and single writes of the save store.
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/storage/SaveTestHooks.h"
#include "engine/storage/SqliteText.h"
#include "engine/storage/StoredNumber.h"

namespace bh {

using namespace storage;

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

}  // namespace bh
