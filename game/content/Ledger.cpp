#include "game/content/Ledger.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "game/content/SaveKeys.h"

using bh::PlayerPrefs;

namespace Ledger {
namespace {

constexpr int kAnyInt = std::numeric_limits<int>::min();

std::string StateKey(SkinKind kind, int n) {
    return kind == SkinKind::Ball ? SaveKeys::BallState(n) : SaveKeys::BGState(n);
}

const char* SelectKey(SkinKind kind) {
    return kind == SkinKind::Ball ? SaveKeys::BallSelect : SaveKeys::BGSelect;
}

int Clamped(long long gems) {
    return static_cast<int>(std::clamp<long long>(gems, 0, kMostGems));
}

// The stored selection by the type rule only; both kinds start at item 1.
int StoredSelection(SkinKind kind) {
    return PlayerPrefs::GetIntInRange(SelectKey(kind), SaveKeys::BallSelectDefault, kAnyInt,
                                      kMostGems);
}

}  // namespace

int Balance() {
    return PlayerPrefs::GetIntInRange(SaveKeys::GemCount, SaveKeys::GemCountDefault, 0, kMostGems);
}

bool Add(long long gems) {
    if (gems == 0) return true;
    return PlayerPrefs::Commit(
        PlayerPrefs::Batch().SetInt(SaveKeys::GemCount, Clamped(Balance() + gems)));
}

bool TrySpend(int gems) {
    if (gems < 0 || Balance() < gems) return false;
    return Add(-static_cast<long long>(gems));
}

bool SetBalance(int gems) {
    return PlayerPrefs::Commit(PlayerPrefs::Batch().SetInt(SaveKeys::GemCount, Clamped(gems)));
}

void AddStageGems(PlayerPrefs::Batch& clear, int gems) {
    if (gems != 0)
        clear.SetInt(SaveKeys::GemCount, Clamped(Balance() + static_cast<long long>(gems)));
}

Purchase Buy(SkinKind kind, int n, int price) {
    if (Owns(kind, n)) return Purchase::AlreadyOwned;
    const int balance = Balance();
    if (price < 0 || balance < price) return Purchase::TooDear;
    const bool saved = PlayerPrefs::Commit(PlayerPrefs::Batch()
                                               .SetInt(SaveKeys::GemCount, balance - price)
                                               .SetInt(StateKey(kind, n), 1)
                                               .SetInt(SelectKey(kind), n));
    return saved ? Purchase::Bought : Purchase::NotSaved;
}

bool Grant(SkinKind kind, int n) {
    if (Owns(kind, n)) return true;
    return PlayerPrefs::Commit(PlayerPrefs::Batch().SetInt(StateKey(kind, n), 1));
}

bool GrantAndSelect(SkinKind kind, int n) {
    PlayerPrefs::Batch grant;
    if (!Owns(kind, n)) grant.SetInt(StateKey(kind, n), 1);
    if (!PlayerPrefs::HasKey(SelectKey(kind)) || StoredSelection(kind) != n)
        grant.SetInt(SelectKey(kind), n);
    return PlayerPrefs::Commit(grant);
}

bool Owns(SkinKind kind, int n) {
    return PlayerPrefs::GetIntInRange(StateKey(kind, n), SaveKeys::OwnedDefault, kAnyInt,
                                      kMostGems) != 0;
}

void ReportOddStates(SkinKind kind, int count) {
    for (int n = 1; n <= count; ++n) {
        const std::string key = StateKey(kind, n);
        const int stored =
            PlayerPrefs::GetIntInRange(key, SaveKeys::OwnedDefault, kAnyInt, kMostGems);
        if (stored != 0 && stored != 1)
            bh::Log::Warning("save: \"", key, "\" holds ", stored,
                             " (0 or 1 expected); read as owned");
    }
}

int Selection(SkinKind kind, int count) {
    const char* key = SelectKey(kind);
    const int stored = StoredSelection(kind);
    if (count > 0 && (stored < 1 || stored > count)) {
        bh::Log::Warning("save: \"", key, "\" holds ", stored, ", outside 1..", count,
                         "; item 1 is worn instead");
        return 1;
    }
    if (stored != 1 && !Owns(kind, stored)) {
        bh::Log::Warning("save: \"", key, "\" holds ", stored,
                         ", an item that is not owned; item 1 is worn instead");
        return 1;
    }
    return stored;
}

int RepairSelection(SkinKind kind, int count) {
    const int worn = Selection(kind, count);
    if (PlayerPrefs::HasKey(SelectKey(kind)) && StoredSelection(kind) != worn)
        PlayerPrefs::Commit(PlayerPrefs::Batch().SetInt(SelectKey(kind), worn));
    return worn;
}

bool Select(SkinKind kind, int n) {
    if (n != 1 && !Owns(kind, n)) return false;
    return PlayerPrefs::Commit(PlayerPrefs::Batch().SetInt(SelectKey(kind), n));
}

}  // namespace Ledger
