#pragma once
// The player's books: the gem balance and the skins owned and worn. The one reader and writer
// of "GemCount", "BallState_n", "BGState_n", "BallSelect" and "BGSelect". Every change is one
// commit (a purchase is its gems, the item and the selection together), so a kill or a full
// disk never keeps half a step: never gems paid without the item, never a clear without its
// gems. Stored values are read by the save's read rules (docs/save-store.md).
#include <limits>

#include "engine/storage/PlayerPrefs.h"

// Which of the shop's two catalogues an item belongs to.
enum class SkinKind { Ball = 0, BG = 1 };

namespace Ledger {

inline constexpr int kMostGems = std::numeric_limits<int>::max();

// "GemCount", 0..kMostGems.
int Balance();
// Adds gems (a negative amount takes them away) within 0..kMostGems, never wrapping, in one
// commit. False when it could not be stored (the store has said why); an amount of 0 writes
// nothing.
bool Add(long long gems);
// Takes `gems` from the balance, or refuses (false, nothing written) when it holds fewer.
bool TrySpend(int gems);
// The developer panel's shortcuts: the balance becomes `gems` (within 0..kMostGems).
bool SetBalance(int gems);
// The stage's own gems, written into the clear's batch so that the clear and its gems are one
// commit (SavedState::StoreClear).
void AddStageGems(bh::PlayerPrefs::Batch& clear, int gems);

enum class Purchase { Bought, AlreadyOwned, TooDear, NotSaved };
// Pays `price`, owns and wears item n, all in one commit. Refuses an item already owned (a
// second press charges nothing), a balance below the price and a negative price (TooDear);
// NotSaved when the commit failed, and then nothing has changed.
Purchase Buy(SkinKind kind, int n, int price);

// Item n for nothing (a reward, item 1 at the shop's first start): owned, not worn. True
// when it is owned afterwards; an item owned already writes nothing.
bool Grant(SkinKind kind, int n);
// Owned and worn in one commit (the shop's random ball); writes only what changes.
bool GrantAndSelect(SkinKind kind, int n);

// 0 is for sale; any other number reads as owned (the game only ever writes 1).
bool Owns(SkinKind kind, int n);
// Logs every state of items 1..count that holds something other than 0 or 1.
void ReportOddStates(SkinKind kind, int count);

// The item worn. One outside 1..count (count > 0), or one not owned, reads as item 1, the
// plain look every player has, with a warning.
int Selection(SkinKind kind, int count);
// The same, and a repaired selection is stored, so every scene sees the same choice.
int RepairSelection(SkinKind kind, int count);
// Wears item n; refuses (false) an item that is not owned. Item 1 is always owned.
bool Select(SkinKind kind, int n);

}  // namespace Ledger
