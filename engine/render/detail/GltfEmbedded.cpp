#include "engine/render/detail/GltfEmbedded.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/JsonText.h"

namespace bh::gltf {
namespace {

using nlohmann::json;

constexpr std::string_view kDataPrefixes[] = {"data:application/octet-stream;base64,",
                                              "data:application/gltf-buffer;base64,"};

// The value of each base64 digit, 0xFF for anything else.
const std::array<uint8_t, 256>& Base64Values() {
    static const auto table = [] {
        std::array<uint8_t, 256> t{};
        t.fill(0xFF);
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(digits[i])] = i;
        return t;
    }();
    return table;
}

bool IsBase64Char(char c) {
    return Base64Values()[static_cast<unsigned char>(c)] != 0xFF;
}

// Bytes the payload decodes to, or false with the reason.
bool Base64Size(std::string_view payload, uint64_t& bytes, std::string& why) {
    if (payload.size() % 4 != 0) {
        why = "base64 data is truncated (" + std::to_string(payload.size()) +
              " characters, not a multiple of 4)";
        return false;
    }
    size_t padding = 0;
    while (padding < 2 && padding < payload.size() &&
           payload[payload.size() - 1 - padding] == '=') {
        ++padding;
    }
    // Or-ing the values finds a bad digit in one pass; only then is it looked for.
    const std::array<uint8_t, 256>& values = Base64Values();
    uint8_t seen = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    for (size_t i = 0; i + padding < payload.size(); ++i) seen |= values[p[i]];
    if (seen == 0xFF || (seen & 0xC0) != 0) {
        for (size_t i = 0; i + padding < payload.size(); ++i) {
            if (!IsBase64Char(payload[i])) {
                why = "invalid base64 character at offset " + std::to_string(i);
                return false;
            }
        }
    }
    bytes = payload.size() / 4 * 3 - padding;
    return true;
}

bool UnsignedField(const json& o, const char* name, uint64_t fallback, uint64_t& out) {
    auto it = o.find(name);
    if (it == o.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number_unsigned()) return false;
    out = it->get<uint64_t>();
    return true;
}

constexpr std::string_view kLiftedPrefix = "bh-embedded:";

bool CheckBuffers(const json& j, const std::vector<std::string_view>& lifted,
                  std::vector<uint64_t>& lengths, std::string& why) {
    auto it = j.find("buffers");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        why = "'buffers' is not a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& b = (*it)[i];
        const std::string where = "buffer " + std::to_string(i) + ": ";
        uint64_t length = 0;
        if (!b.is_object() || !b.contains("byteLength") ||
            !UnsignedField(b, "byteLength", 0, length)) {
            why = where + "needs a byteLength";
            return false;
        }
        if (!b.contains("uri") || !b["uri"].is_string()) {
            why = where +
                  "has no uri (binary .glb buffers are not supported; embed the data as a "
                  "base64 data URI)";
            return false;
        }
        const std::string& uri = b["uri"].get_ref<const std::string&>();
        std::string_view payload;
        if (const long k = LiftedIndex(uri); k >= 0 && static_cast<size_t>(k) < lifted.size())
            payload = lifted[static_cast<size_t>(k)];
        for (std::string_view prefix : kDataPrefixes) {
            if (payload.data() != nullptr) break;
            if (uri.compare(0, prefix.size(), prefix) == 0) {
                payload = std::string_view(uri).substr(prefix.size());
                break;
            }
        }
        if (payload.data() == nullptr) {
            if (uri.compare(0, 5, "data:") == 0) {
                why =
                    where + "unsupported data URI (expected " + std::string(kDataPrefixes[0]) + ")";
            } else {
                why = where + "external buffer URIs are refused ('" + uri.substr(0, 64) +
                      "'); embed the buffer as a base64 data URI";
            }
            return false;
        }
        uint64_t decoded = 0;
        if (!Base64Size(payload, decoded, why)) {
            why = where + why;
            return false;
        }
        if (decoded != length) {
            why = where + "base64 data holds " + std::to_string(decoded) +
                  " bytes but byteLength is " + std::to_string(length);
            return false;
        }
        lengths.push_back(length);
    }
    return true;
}

bool CheckBufferViews(const json& j, const std::vector<uint64_t>& lengths, std::string& why) {
    auto it = j.find("bufferViews");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        why = "'bufferViews' is not a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        const std::string where = "bufferView " + std::to_string(i) + ": ";
        uint64_t buffer = 0, offset = 0, length = 0;
        if (!v.is_object() || !v.contains("buffer") || !UnsignedField(v, "buffer", 0, buffer) ||
            !v.contains("byteLength") || !UnsignedField(v, "byteLength", 0, length) ||
            !UnsignedField(v, "byteOffset", 0, offset)) {
            why = where + "needs a buffer and a byteLength (and byteOffset, if any, >= 0)";
            return false;
        }
        if (buffer >= lengths.size()) {
            why = where + "names buffer " + std::to_string(buffer) + " of " +
                  std::to_string(lengths.size());
            return false;
        }
        // Both are at most the size of the file, so the sum cannot wrap.
        if (offset > lengths[buffer] || length > lengths[buffer] - offset) {
            why = where + "bytes " + std::to_string(offset) + " to " +
                  std::to_string(offset + length) + " lie beyond buffer " + std::to_string(buffer) +
                  " (" + std::to_string(lengths[buffer]) + " bytes)";
            return false;
        }
    }
    return true;
}

}  // namespace

Lifted LiftEmbedded(const std::string& text) {
    Lifted out;
    out.json.reserve(text.size() / 8 + 64);
    size_t copied = 0;
    for (size_t at = text.find("\"data:"); at != std::string::npos;
         at = text.find("\"data:", at + 1)) {
        // A quote that opens a string: not one escaped inside another string.
        size_t slashes = 0;
        while (slashes < at && text[at - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 != 0) continue;
        const std::string_view rest = std::string_view(text).substr(at + 1);
        size_t prefix = 0;
        for (std::string_view p : kDataPrefixes) {
            if (rest.substr(0, p.size()) == p) prefix = p.size();
        }
        if (prefix == 0) continue;
        // Base64 holds neither quotes nor backslashes: the string ends at the next quote. One
        // with an escape in it is left for the JSON reader (and refused there).
        const size_t end = text.find('"', at + 1 + prefix);
        if (end == std::string::npos) break;
        const std::string_view payload(text.data() + at + 1 + prefix, end - (at + 1 + prefix));
        if (payload.empty() || payload.find('\\') != std::string_view::npos) continue;
        out.json.append(text, copied, at - copied);
        out.json.append("\"").append(LiftedName(out.payloads.size())).append("\"");
        out.payloads.push_back(payload);
        copied = end + 1;
        at = end;
    }
    out.json.append(text, copied, std::string::npos);
    return out;
}

std::string LiftedName(size_t index) {
    return std::string(kLiftedPrefix) + std::to_string(index);
}

long LiftedIndex(std::string_view uri) {
    if (uri.substr(0, kLiftedPrefix.size()) != kLiftedPrefix) return -1;
    const std::string_view digits = uri.substr(kLiftedPrefix.size());
    if (digits.empty() || digits.size() > 9) return -1;
    long k = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        k = k * 10 + (c - '0');
    }
    return k;
}

std::vector<unsigned char> DecodeBase64(std::string_view payload) {
    const std::array<uint8_t, 256>& values = Base64Values();
    // '=' (and only '=' in checked data) reads as 0.
    auto table = [&](unsigned char c) -> uint32_t { return values[c] & 0x3F; };
    size_t padding = 0;
    while (padding < 2 && padding < payload.size() &&
           payload[payload.size() - 1 - padding] == '=') {
        ++padding;
    }
    // Written in place rather than pushed: the meshes' data is most of a start-up's bytes.
    const size_t groups = payload.size() / 4;
    std::vector<unsigned char> out(groups * 3);
    unsigned char* w = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    for (size_t g = 0; g < groups; ++g, p += 4, w += 3) {
        const uint32_t v =
            (table(p[0]) << 18) | (table(p[1]) << 12) | (table(p[2]) << 6) | table(p[3]);
        w[0] = static_cast<unsigned char>(v >> 16);
        w[1] = static_cast<unsigned char>(v >> 8);
        w[2] = static_cast<unsigned char>(v);
    }
    out.resize(out.size() - std::min(padding, out.size()));
    return out;
}

bool CheckEmbedded(const Lifted& file, std::string& why) {
    std::string parseError;
    const std::optional<json> parsed = ParseJsonText(file.json, parseError);
    if (!parsed) {
        why = "not valid JSON (" + parseError + ")";
        return false;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        why = "not a glTF document (the JSON is not an object)";
        return false;
    }
    if (auto req = j.find("extensionsRequired"); req != j.end()) {
        if (!req->is_array() || !req->empty()) {
            why =
                "requires extensions (" + req->dump().substr(0, 120) + "), which are not supported";
            return false;
        }
    }
    std::vector<uint64_t> lengths;
    return CheckBuffers(j, file.payloads, lengths, why) && CheckBufferViews(j, lengths, why);
}

}  // namespace bh::gltf
