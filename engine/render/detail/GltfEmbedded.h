#pragma once
// What a mesh file must be before tinygltf sees it: JSON, every buffer embedded as a base64
// data URI that decodes to exactly its byteLength, every buffer view inside its buffer, and
// no extension required. tinygltf would try to open external buffers itself and decodes bad
// base64 quietly into fewer bytes; we refuse both with the reason.
//
// The embedded data is most of a mesh file's text. Lifted out before any JSON is read, it is
// decoded once by a table, and the JSON left to read (twice: for these checks and by
// tinygltf) is the small part that describes the mesh.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bh::gltf {

// A mesh file with its embedded data lifted out: every string that is a base64 data URI of a
// buffer's kind stands as "bh-embedded:K" in `json`, payload K being the text after its
// comma (still base64, not yet checked).
struct Lifted {
    std::string json;
    std::vector<std::string_view> payloads;  // into the original text
};
Lifted LiftEmbedded(const std::string& text);

// The name a lifted payload goes by in the JSON, and back; -1 for any other URI.
std::string LiftedName(size_t index);
long LiftedIndex(std::string_view uri);

// False with `why` set when the (lifted) text is outside what we load.
bool CheckEmbedded(const Lifted& file, std::string& why);

// Decodes checked base64 (whole groups of four, '=' only at the end) into bytes.
std::vector<unsigned char> DecodeBase64(std::string_view payload);

}  // namespace bh::gltf
