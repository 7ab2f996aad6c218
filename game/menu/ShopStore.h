#pragma once
// The shop's saved keys: which balls and backgrounds are owned ("BallState_n", "BGState_n")
// and which are selected ("BallSelect", "BGSelect"). The store is outside input: a value the
// shop never writes is read in a way that keeps the player's things and never crashes.
#include <string>

#include "game/menu/ShopBuyPopup.h"

namespace ShopStore {

using ShopType = ShopBuyPopup::ShopType;

std::string StateKey(ShopType type, int n);
const char* SelectKey(ShopType type);

// 0 for sale, 1 owned. The shop only ever writes 1; any other value that is not 0 reads as
// owned (it is what a click and the random draw already take it for).
int State(ShopType type, int n);
// Logs every state of items 1..count holding something other than 0 or 1.
void ReportOddStates(ShopType type, int count);
void SetOwned(ShopType type, int n);

// The stored selection. One outside 1..count (count > 0) is reported, replaced by item 1,
// the plain look every player owns, and stored, so every scene sees the same choice.
int Selection(ShopType type, int count);
void Select(ShopType type, int n);

}  // namespace ShopStore
