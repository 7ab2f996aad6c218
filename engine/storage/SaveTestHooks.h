#pragma once
// Test hooks of the save file, read from the environment once. Unset, each costs a test of
// one flag. Private to engine/storage.

namespace bh::storage {

enum class WritePoint { Before, After };

// BH_KILL_AT_WRITE=before:K or after:K ends the process with SIGKILL right before the K-th
// write to a save file starts or right after it has returned (tests/storage/ClearKillTest.cpp).
// A write is one Set/Delete call or one batch.
void AtSaveWrite(WritePoint point);
// BH_SAVE_MAX_PAGES=N: the full-disk cap of LimitSizeForTest for a whole process (a test
// runs the game on a save that cannot grow). 0 when unset.
long MaxPagesFromEnvironment();

}  // namespace bh::storage
