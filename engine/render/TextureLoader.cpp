#include "engine/render/TextureLoader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

// The one place stb_image's implementation is compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace bh {
namespace {

uint32_t ReadBig32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The checksum PNG chunks carry (CRC-32, polynomial 0xEDB88320), four bytes a round.
uint32_t Crc32(const unsigned char* data, size_t n, uint32_t crc) {
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 4> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i) {
            for (int k = 1; k < 4; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        }
        return t;
    }();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        crc ^= uint32_t{data[i]} | (uint32_t{data[i + 1]} << 8) | (uint32_t{data[i + 2]} << 16) |
               (uint32_t{data[i + 3]} << 24);
        crc = tables[3][crc & 0xFF] ^ tables[2][(crc >> 8) & 0xFF] ^ tables[1][(crc >> 16) & 0xFF] ^
              tables[0][crc >> 24];
    }
    for (; i < n; ++i) crc = tables[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Walks the chunks: signature, IHDR first, at least one IDAT, IEND last, every checksum
// right. Empty on success, else what is wrong.
std::string CheckPng(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 8 || std::memcmp(p, kSignature, 8) != 0) return "not a PNG file";
    size_t at = 8;
    bool header = false, data = false;
    while (at + 12 <= n) {
        const uint32_t length = ReadBig32(p + at);
        if (length > n - at - 12) return "a chunk runs past the end of the file";
        const unsigned char* type = p + at + 4;
        const uint32_t crc = Crc32(type, 4 + size_t{length}, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
        if (crc != ReadBig32(type + 4 + length)) return "a chunk's checksum is wrong";
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        if (isHeader != !header) return "the header chunk is not first";
        header = true;
        if (std::memcmp(type, "IDAT", 4) == 0) data = true;
        if (std::memcmp(type, "IEND", 4) == 0) return data ? "" : "no image data";
        at += 12 + size_t{length};
    }
    return "the file ends before its end chunk";
}

}  // namespace

Texture2D* TextureLoader::DecodeLater(std::string bytes, std::string& error) {
    if (const std::string why = CheckPng(bytes); !why.empty()) {
        error = "not a readable PNG image (" + why + ")";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0) {
        error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto* tex = new Texture2D();
    tex->SetEncoded(w, h, std::move(bytes));
    return tex;
}

namespace {

// stb_image's RGBA pixels of PNG bytes, freed with the result; empty with the reason on failure.
struct StbPixels {
    std::unique_ptr<stbi_uc, void (*)(void*)> data{nullptr, stbi_image_free};
    int w = 0, h = 0;
};

StbPixels DecodeStb(const std::string& bytes, std::string& error) {
    StbPixels out;
    int channels = 0;
    out.data.reset(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &out.w, &out.h, &channels,
                                         4));
    if (!out.data) error = std::string("not a readable PNG image (") + stbi_failure_reason() + ")";
    return out;
}

}  // namespace

bool TextureLoader::DecodeInto(const std::string& bytes, int w, int h, uint8_t* rgba,
                               std::string& error) {
    const StbPixels px = DecodeStb(bytes, error);
    if (!px.data) return false;
    if (px.w != w || px.h != h) {
        error = "the image's size changed between its header and its pixels";
        return false;
    }
    std::memcpy(rgba, px.data.get(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return true;
}

Texture2D* TextureLoader::Decode(const std::string& bytes, std::string& error) {
    const StbPixels px = DecodeStb(bytes, error);
    if (!px.data) return nullptr;
    auto* tex = new Texture2D(px.w, px.h);
    std::memcpy(tex->pixels().data(), px.data.get(),
                static_cast<size_t>(px.w) * static_cast<size_t>(px.h) * 4);
    tex->MarkChanged();
    return tex;
}

Texture2D* TextureLoader::Load(const std::string& path, std::string& error) {
    ResourceCache* cache = World::Get().GetOrAddSystem<ResourceCache>();
    if (Object* hit = cache->Find(path)) {
        if (auto* t = dynamic_cast<Texture2D*>(hit)) return t;
        error = "'" + path + "' is not a texture";
        return nullptr;
    }
    std::string why;
    const std::string file = Resources::FileFor(path, why, "");
    if (file.empty()) {
        error = "refused content path '" + path + "': " + why;
        return nullptr;
    }
    auto bytes = fs::ReadFile(file);
    if (!bytes) {
        error = "no image at '" + path + "' (" + file + ")";
        return nullptr;
    }
    Texture2D* tex = DecodeLater(std::move(*bytes), error);
    if (!tex) {
        error = file + ": " + error;
        return nullptr;
    }
    tex->assetPath = path;
    cache->Put(path, tex, true);
    return tex;
}

Texture2D* TextureLoader::Load(const std::string& path) {
    std::string error;
    Texture2D* t = Load(path, error);
    if (!t) Log::Error(error);
    return t;
}

}  // namespace bh
