#pragma once
// Glyph bitmaps of the characters actually shown, packed into texture pages. Glyphs are
// rasterised at a ladder of pixel sizes (steps of at most 1.25x) and drawn scaled down to the
// size asked for, so a text that pops in with a scale animation reuses a handful of bitmaps
// instead of one per frame. A page grows (doubling, up to maxPageSize) and a new page starts
// when one is full; every change bumps the page texture's version so the renderer uploads it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/text/FontLibrary.h"

namespace bh {

class FontFace;

struct AtlasGlyph {
    int page = -1;     // -1: nothing to draw (a space)
    int x = 0, y = 0;  // top-left of the bitmap in the page, pixels
    int w = 0, h = 0;
    // Bitmap box relative to the pen on the baseline, pixels at `pixelsPerEm`, y down.
    int left = 0, top = 0;
    float pixelsPerEm = 0;
};

class FontAtlas {
public:
    explicit FontAtlas(int initialPageSize = 512, int maxPageSize = 2048);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The atlas every text of the game draws from (a process resource, like the fonts).
    static FontAtlas& Shared();

    // The rasterising size for a glyph wanted at `pixelsPerEm`: the smallest rung at least
    // that large (the largest rung beyond the top).
    static int BucketFor(float pixelsPerEm);
    static float BucketPixels(int bucket);
    static int bucketCount();

    // The glyph at a rung, rasterised on first request.
    const AtlasGlyph& Get(const FontFace& face, int glyph, int bucket);
    bool Contains(const FontFace& face, int glyph, int bucket) const;

    // Rasterises the characters of `text` ahead of use (a language record at load): at the
    // rung for `pixelsPerEm`, or, when it is 0, at every rung texts have used so far (a
    // middle rung when none has). Returns how many glyphs were added.
    int Prepare(std::u32string_view text, float pixelsPerEm = 0,
                FontStyle style = FontStyle::Normal, std::string_view language = {});

    // A few opaque white texels on the first page, so plain-coloured quads can share a draw
    // call with the text around them. Returns the page and the texels' centre.
    Texture2D* WhiteTexel(float& u, float& v);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    Texture2D* page(int i) const { return pages_[i]->texture.get(); }

    struct Stats {
        int glyphs = 0;
        int pages = 0;
        size_t textureBytes = 0;  // CPU copies of the pages (RGBA8)
        size_t usedPixels = 0;    // pixels covered by packed glyphs, padding included
        double rasterSeconds = 0;
        int growths = 0;
    };
    Stats stats() const;
    // Times a page grew (texture coordinates of earlier quads are stale after one).
    int growthCount() const { return growths_; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::unique_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    bool Grow(Page& page);
    Page& NewPage();
    uint64_t Key(const FontFace& face, int glyph, int bucket) const;
    int FaceId(const FontFace& face) const;

    int initialSize_;
    int maxSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    mutable std::vector<const FontFace*> faces_;
    std::vector<uint8_t> scratch_;
    uint32_t usedBuckets_ = 0;
    size_t usedPixels_ = 0;
    double rasterSeconds_ = 0;
    int growths_ = 0;
    int whiteX_ = -1, whiteY_ = -1;
};

}  // namespace bh
