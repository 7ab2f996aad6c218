#pragma once
// An RGBA8 image kept on the CPU. The GL backend uploads it on first use and again whenever
// `version` changes (a glyph atlas that grew, a generated icon), so code that fills pixels
// never touches GL.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GpuSlot.h"
#include "engine/scene/Asset.h"

namespace bh {

class Texture2D : public Asset {
    BH_TYPE(Texture2D, Asset)
public:
    Texture2D() = default;
    Texture2D(int w, int h) { Resize(w, h); }
    // Hands its GPU copy (if any) back to the backend that made it.
    ~Texture2D() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top row of the image, as PNG files store it. An image from a file is
    // decoded here, the first time its pixels are asked for.
    std::vector<uint8_t>& pixels() {
        if (!encoded_.empty()) DecodeNow();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        if (!encoded_.empty()) DecodeNow();
        return pixels_;
    }
    void Resize(int w, int h) {
        encoded_.clear();
        width_ = w;
        height_ = h;
        pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        MarkChanged();
    }
    // A w x h image kept as the file's bytes (already checked by the loader) until its pixels
    // are first asked for: most pictures a scene references (the shop's, every look) are
    // never drawn in a run.
    void SetEncoded(int w, int h, std::string bytes) {
        width_ = w;
        height_ = h;
        pixels_.clear();
        encoded_ = std::move(bytes);
        MarkChanged();
    }
    bool decoded() const { return encoded_.empty(); }
    // Call after writing pixels.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }

    bool linearFilter = true;
    bool mipmaps = false;
    // Single-channel content (a glyph atlas) may be uploaded as alpha only.
    bool alphaOnly = false;

    // Backend bookkeeping, owned by the renderer.
    GpuSlot gpu;

private:
    void DecodeNow() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string encoded_;
    uint32_t version_ = 1;
};

}  // namespace bh
