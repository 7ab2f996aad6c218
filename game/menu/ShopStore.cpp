#include "game/menu/ShopStore.h"

#include <set>

#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"

namespace ShopStore {

namespace {
// Keys already reported this run: a refresh reads every state again.
std::set<std::string>& Reported() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

std::string StateKey(ShopType type, int n) {
    return type == ShopType::Ball ? SaveKeys::BallState(n) : SaveKeys::BGState(n);
}

const char* SelectKey(ShopType type) {
    return type == ShopType::Ball ? SaveKeys::BallSelect : SaveKeys::BGSelect;
}

int State(ShopType type, int n) {
    const std::string key = StateKey(type, n);
    const int stored = bh::PlayerPrefs::GetInt(key, SaveKeys::OwnedDefault);
    if (stored == 0 || stored == 1) return stored;
    if (Reported().insert(key).second)
        bh::Log::Warning("shop: \"", key, "\" holds ", stored, " (0 or 1 expected); read as owned");
    return 1;
}

void SetOwned(ShopType type, int n) {
    bh::PlayerPrefs::SetInt(StateKey(type, n), 1);
}

int Selection(ShopType type, int count) {
    const char* key = SelectKey(type);
    // Both kinds start at item 1.
    const int stored = bh::PlayerPrefs::GetInt(key, SaveKeys::BallSelectDefault);
    if (count <= 0 || (stored >= 1 && stored <= count)) return stored;
    bh::Log::Warning("shop: \"", key, "\" holds ", stored, ", outside 1..", count,
                     "; item 1 is selected instead");
    bh::PlayerPrefs::SetInt(key, 1);
    return 1;
}

void Select(ShopType type, int n) {
    bh::PlayerPrefs::SetInt(SelectKey(type), n);
}

}  // namespace ShopStore
