#include "engine/storage/SaveFileAside.h"

#include <ctime>
#include <optional>

#include "engine/platform/FileSystem.h"

namespace bh::storage {

namespace {

// The database files SQLite may keep beside the save file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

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

}  // namespace bh::storage
