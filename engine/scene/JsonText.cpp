#include "engine/scene/JsonText.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Utf8.h"

namespace bh {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Where byte `at` (0-based) lies, as "line L, column C".
std::string Position(std::string_view text, size_t at) {
    at = std::min(at, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    size_t column = 1;
    for (size_t i = lineStart; i < at; ++i) {
        column += !IsContinuation(static_cast<unsigned char>(text[i]));
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first bytes that are not UTF-8 text: where they start and how many the decoder
// takes for one character; npos when the whole text is UTF-8.
size_t FirstIllFormed(std::string_view text, size_t& length) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t cp = utf8::Next(text, pos);
        // U+FFFD written out (EF BF BD) is text; the decoder's own U+FFFD is not.
        if (cp == utf8::kReplacement && text.substr(start, 3) != "\xEF\xBF\xBD") {
            length = pos - start;
            return start;
        }
    }
    return std::string_view::npos;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s0x%02X", out.empty() ? "" : " ", c);
        out += hex;
    }
    return out;
}

// The parser's words after its own position ("syntax error while parsing value - invalid
// literal; last read: 'tru'"), with the text it quotes kept only when it is plain printable
// ASCII.
std::string Reason(const std::string& what) {
    std::string reason = what;
    if (const size_t colon = reason.find(": ", reason.find("parse error"));
        colon != std::string::npos) {
        reason = reason.substr(colon + 2);
    }
    // "syntax error while parsing object key - unexpected end of input; ..." reads better
    // as "unexpected end of input; ... (reading the object key)".
    const std::string syntax = "syntax error while parsing ";
    if (reason.rfind(syntax, 0) == 0) {
        const size_t dash = reason.find(" - ");
        if (dash != std::string::npos) {
            const std::string what = reason.substr(syntax.size(), dash - syntax.size());
            reason =
                reason.substr(dash + 3) + (what == "value" ? "" : " (reading the " + what + ")");
        }
    }
    const size_t quote = reason.find("; last read: '");
    if (quote != std::string::npos) {
        const size_t start = quote + 14;
        const size_t end = reason.find('\'', start);
        const std::string quoted =
            reason.substr(start, end == std::string::npos ? end : end - start);
        const bool plain = std::all_of(quoted.begin(), quoted.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
        });
        const std::string rest = end == std::string::npos ? "" : reason.substr(end + 1);
        reason = reason.substr(0, quote) + (plain ? "; last read: '" + quoted + "'" : "") + rest;
    }
    return reason;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the bytes read, the offending one included. The parser stops at the
        // first bytes that are not UTF-8 (in a string or not); it may notice a cut-short
        // character only at the byte after it, so those are found and named here.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        size_t length = 0;
        const size_t bad = FirstIllFormed(text, length);
        if (bad != std::string_view::npos && bad <= at) {
            const std::string bytes = Hex(text.substr(bad, length));
            error = Position(text, bad) + ": " +
                    (Reason(e.what()).find("UTF-8") != std::string::npos
                         ? "invalid string: ill-formed UTF-8 (" + bytes + ")"
                         : "a byte that is not UTF-8 text (" + bytes + ")");
        } else {
            error = Position(text, at) + ": " + Reason(e.what());
        }
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double (1e400): the parser names the number, not where it is.
        error = e.what();
        if (const size_t end = error.find("] "); end != std::string::npos) {
            error = error.substr(end + 2);
        }
    }
    return std::nullopt;
}

}  // namespace bh
