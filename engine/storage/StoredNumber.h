#pragma once
// Reading a number out of whatever a save row holds, for the store's read rules. Private to
// engine/storage.
#include <optional>
#include <string>

namespace bh::storage {

// A stored text as it may go into a log line: printable ASCII kept, anything else as \xNN,
// and a long text cut short.
std::string Printable(const unsigned char* text, int bytes);
// A whole decimal number, spaces around it allowed; nullopt for anything else. Digits beyond
// a 64-bit number read as the nearest end of its range.
std::optional<long long> WholeNumber(const unsigned char* text, int bytes);

}  // namespace bh::storage
