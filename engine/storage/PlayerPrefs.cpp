#include "engine/storage/PlayerPrefs.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

struct InstalledStore : ContextState {
    static constexpr ContextPart kPart = ContextPart::Storage;
    std::unique_ptr<KeyValueStore> store;
};

std::unique_ptr<KeyValueStore>& Installed() {
    return EngineContext::Current().Get<InstalledStore>().store;
}

}  // namespace

void PlayerPrefs::Install(std::unique_ptr<KeyValueStore> store) {
    Installed() = std::move(store);
}

void PlayerPrefs::InstallSaveFile() {
    // Close the old store first: it may hold the lock on the very file we open.
    Install(nullptr);
    const std::string& dir = Paths::DataDirectory();
    Install(KeyValueStore::Open(dir.empty() ? "" : fs::Join(dir, "save.db")));
}

KeyValueStore& PlayerPrefs::Store() {
    std::unique_ptr<KeyValueStore>& store = Installed();
    if (!store) store = KeyValueStore::OpenInMemory();
    return *store;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

int PlayerPrefs::GetIntInRange(const std::string& key, int defaultValue, int min, int max) {
    return Store().GetIntInRange(key, defaultValue, min, max);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

// A failed write is already logged by the store; game code has nothing better to do.
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Commit(const Batch& batch) {
    return Store().Commit(batch);
}

}  // namespace bh
