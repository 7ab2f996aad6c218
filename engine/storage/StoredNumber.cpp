#include "engine/storage/StoredNumber.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

namespace bh::storage {

std::string Printable(const unsigned char* text, int bytes) {
    constexpr int kShown = 40;
    std::string out = "\"";
    for (int i = 0; i < bytes && i < kShown; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (bytes > kShown) out += "...";
    return out + "\"";
}

std::optional<long long> WholeNumber(const unsigned char* text, int bytes) {
    const char* begin = reinterpret_cast<const char*>(text);
    const char* end = begin + bytes;
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    if (end - begin > 1 && *begin == '+' && std::isdigit(static_cast<unsigned char>(begin[1])))
        ++begin;
    long long value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec == std::errc::result_out_of_range) {
        // Digits beyond a 64-bit number still say which way it is out of range.
        bool digits = begin < end;
        for (const char* p = begin + (begin < end && *begin == '-'); p < end; ++p)
            digits = digits && std::isdigit(static_cast<unsigned char>(*p));
        if (!digits || begin == end) return std::nullopt;
        return *begin == '-' ? std::numeric_limits<long long>::min()
                             : std::numeric_limits<long long>::max();
    }
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace bh::storage
