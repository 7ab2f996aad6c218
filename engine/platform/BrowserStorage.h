#pragma once
// The browser build's data folder is an in-memory file system backed by the page's
// IndexedDB (mounted by the page before the game starts). Sync copies it back, so a write
// survives a closed tab; on the desktop the files are already on disk and it does nothing.
namespace bh::BrowserStorage {

// Starts copying the data folder to IndexedDB. Calls made while a copy runs are folded into
// one more copy after it, so none is lost and they never overlap.
void Sync();

}  // namespace bh::BrowserStorage
