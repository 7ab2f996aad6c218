#include "game/menu/ShopStore.h"

#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"

namespace ShopStore {

std::string StateKey(ShopType type, int n) {
    return type == ShopType::Ball ? SaveKeys::BallState(n) : SaveKeys::BGState(n);
}

const char* SelectKey(ShopType type) {
    return type == ShopType::Ball ? SaveKeys::BallSelect : SaveKeys::BGSelect;
}

int State(ShopType type, int n) {
    return bh::PlayerPrefs::GetInt(StateKey(type, n), SaveKeys::OwnedDefault) == 0 ? 0 : 1;
}

void ReportOddStates(ShopType type, int count) {
    for (int n = 1; n <= count; ++n) {
        const std::string key = StateKey(type, n);
        const int stored = bh::PlayerPrefs::GetInt(key, SaveKeys::OwnedDefault);
        if (stored != 0 && stored != 1)
            bh::Log::Warning("shop: \"", key, "\" holds ", stored,
                             " (0 or 1 expected); read as owned");
    }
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
