#pragma once
// What a mesh file must be before tinygltf sees it: JSON, every buffer embedded as a base64
// data URI that decodes to exactly its byteLength, every buffer view inside its buffer, and
// no extension required. tinygltf would try to open external buffers itself and decodes bad
// base64 quietly into fewer bytes; we refuse both with the reason.
#include <string>

namespace bh::gltf {

// False with `why` set when the text is outside what we load.
bool CheckEmbedded(const std::string& text, std::string& why);

}  // namespace bh::gltf
