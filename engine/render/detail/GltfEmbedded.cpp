#include "engine/render/detail/GltfEmbedded.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/JsonText.h"

namespace bh::gltf {
namespace {

using nlohmann::json;

constexpr std::string_view kDataPrefixes[] = {"data:application/octet-stream;base64,",
                                              "data:application/gltf-buffer;base64,"};

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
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
    for (size_t i = 0; i + padding < payload.size(); ++i) {
        if (!IsBase64Char(payload[i])) {
            why = "invalid base64 character at offset " + std::to_string(i);
            return false;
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

bool CheckBuffers(const json& j, std::vector<uint64_t>& lengths, std::string& why) {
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
        for (std::string_view prefix : kDataPrefixes) {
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

bool CheckEmbedded(const std::string& text, std::string& why) {
    std::string parseError;
    const std::optional<json> parsed = ParseJsonText(text, parseError);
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
    return CheckBuffers(j, lengths, why) && CheckBufferViews(j, lengths, why);
}

}  // namespace bh::gltf
