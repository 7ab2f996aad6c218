#pragma once
// JSON text as content files hold it, parsed with an error that says where, the way a text
// editor counts: "line 9, column 17: invalid string: ill-formed UTF-8 byte 0xFF". Lines and
// columns start at 1 and columns count characters, not bytes. The message itself is always
// valid UTF-8, whatever bytes the file holds.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace bh {

// The document, or nullopt with `error` set.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace bh
