#pragma once
// The store as game code sees it: static calls on the store the application installed at
// start-up (save.db in the data folder). Without one, an in-memory store is put in place on
// first use, so tests and tools that never install a store still run.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace bh {

class PlayerPrefs {
public:
    using Batch = KeyValueStore::Batch;

    static int GetInt(const std::string& key, int defaultValue = 0);
    // KeyValueStore::GetIntInRange: the save's read rule for a value the game relies on.
    static int GetIntInRange(const std::string& key, int defaultValue, int min, int max);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes that must be stored together (a stage clear), in one transaction. False when
    // nothing of it could be stored; the store has logged why.
    static bool Commit(const Batch& batch);

    // Replaces (and closes) the current store; nullptr drops it, and the next call gets a
    // fresh in-memory one.
    static void Install(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& Store();
    // What the application does at start-up: opens and installs save.db in the data folder
    // (Paths::DataDirectory; with none set, the store is in memory and an error is logged).
    static void InstallSaveFile();
};

}  // namespace bh
