#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/EngineContext.h"
#include "engine/platform/Log.h"
#include "engine/text/FontFace.h"

namespace bh {
namespace {

// Each rung at most 1.25x the one below: drawn at 80% or more of their size, bitmaps stay
// sharp under linear filtering.
constexpr float kBuckets[] = {8,  10, 12, 14, 16,  20,  24,  28,  32,  40, 48,
                              56, 64, 80, 96, 112, 128, 160, 192, 240, 300};
constexpr int kBucketCount = static_cast<int>(sizeof(kBuckets) / sizeof(kBuckets[0]));
constexpr int kDefaultBucket = 8;  // 32 px: a label on a phone-sized window
// Empty pixels around each bitmap, so filtering never pulls in a neighbour.
constexpr int kPadding = 2;

}  // namespace

FontAtlas::FontAtlas(int initialPageSize, int maxPageSize)
    : initialSize_(std::max(64, initialPageSize)), maxSize_(std::max(initialSize_, maxPageSize)) {}

FontAtlas::~FontAtlas() = default;

namespace {

// After the font library in the context's order: its glyphs come from the library's faces.
struct SharedAtlas : ContextState {
    static constexpr ContextPart kPart = ContextPart::FontAtlas;
    FontAtlas atlas;
};

}  // namespace

FontAtlas& FontAtlas::Shared() {
    return EngineContext::Current().Get<SharedAtlas>().atlas;
}

int FontAtlas::bucketCount() {
    return kBucketCount;
}

float FontAtlas::BucketPixels(int bucket) {
    return kBuckets[std::clamp(bucket, 0, kBucketCount - 1)];
}

int FontAtlas::BucketFor(float pixelsPerEm) {
    for (int i = 0; i < kBucketCount; ++i) {
        // A hair of tolerance so 32.0001 px does not jump to the next rung.
        if (kBuckets[i] >= pixelsPerEm * 0.995f) return i;
    }
    return kBucketCount - 1;
}

int FontAtlas::FaceId(const FontFace& face) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i] == &face) return static_cast<int>(i);
    }
    faces_.push_back(&face);
    return static_cast<int>(faces_.size() - 1);
}

uint64_t FontAtlas::Key(const FontFace& face, int glyph, int bucket) const {
    return (static_cast<uint64_t>(FaceId(face)) << 40) | (static_cast<uint64_t>(bucket) << 32) |
           static_cast<uint32_t>(glyph);
}

bool FontAtlas::Contains(const FontFace& face, int glyph, int bucket) const {
    return glyphs_.count(Key(face, glyph, bucket)) != 0;
}

FontAtlas::Page& FontAtlas::NewPage() {
    auto page = std::make_unique<Page>();
    page->texture = std::make_unique<Texture2D>(initialSize_, initialSize_);
    page->texture->alphaOnly = true;
    page->texture->linearFilter = true;
    page->texture->assetPath = "FontAtlas#" + std::to_string(pages_.size());
    // White with coverage in alpha: correct whether the renderer uploads RGBA or alpha only.
    auto& px = page->texture->pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    pages_.push_back(std::move(page));
    return *pages_.back();
}

bool FontAtlas::Grow(Page& page) {
    Texture2D& tex = *page.texture;
    const int w = tex.width(), h = tex.height();
    int nw = w, nh = h;
    if (w <= h && w < maxSize_) {
        nw = std::min(w * 2, maxSize_);
    } else if (h < maxSize_) {
        nh = std::min(h * 2, maxSize_);
    } else if (w < maxSize_) {
        nw = std::min(w * 2, maxSize_);
    } else {
        return false;
    }
    std::vector<uint8_t> old = std::move(tex.pixels());
    tex.Resize(nw, nh);
    auto& px = tex.pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    for (int row = 0; row < h; ++row) {
        std::memcpy(&px[static_cast<size_t>(row) * nw * 4], &old[static_cast<size_t>(row) * w * 4],
                    static_cast<size_t>(w) * 4);
    }
    tex.MarkChanged();
    ++growths_;
    return true;
}

bool FontAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    const int width = page.texture->width();
    const int height = page.texture->height();
    // The lowest shelf that fits without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= width) {
            if (!best || s.height < best->height) best = &s;
        }
    }
    if (!best && page.nextY + h <= height && w <= width) {
        page.shelves.push_back({page.nextY, h, 0});
        page.nextY += h;
        best = &page.shelves.back();
    }
    if (!best) return false;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const AtlasGlyph& FontAtlas::Get(const FontFace& face, int glyph, int bucket) {
    bucket = std::clamp(bucket, 0, kBucketCount - 1);
    usedBuckets_ |= 1u << bucket;
    const uint64_t key = Key(face, glyph, bucket);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const auto start = std::chrono::steady_clock::now();
    AtlasGlyph g;
    g.pixelsPerEm = kBuckets[bucket];
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    face.BitmapBox(glyph, g.pixelsPerEm, x0, y0, x1, y1);
    g.left = x0;
    g.top = y0;
    g.w = std::max(0, x1 - x0);
    g.h = std::max(0, y1 - y0);
    if (g.w > 0 && g.h > 0) {
        const int pw = g.w + 2 * kPadding, ph = g.h + 2 * kPadding;
        if (pages_.empty()) NewPage();
        Page* page = pages_.back().get();
        int px = 0, py = 0;
        while (!Place(*page, pw, ph, px, py)) {
            if (!Grow(*page)) {
                if (pw > maxSize_ || ph > maxSize_) {
                    Log::Warning("Glyph ", glyph, " at ", g.pixelsPerEm,
                                 " px is larger than a page");
                    g.w = g.h = 0;
                    return glyphs_[key] = g;
                }
                page = &NewPage();
            }
        }
        g.page = static_cast<int>(pages_.size() - 1);
        g.x = px + kPadding;
        g.y = py + kPadding;
        scratch_.assign(static_cast<size_t>(g.w) * g.h, 0);
        face.Rasterize(glyph, g.pixelsPerEm, scratch_.data(), g.w, g.h, g.w);
        Texture2D& tex = *page->texture;
        auto& pixels = tex.pixels();
        for (int row = 0; row < g.h; ++row) {
            uint8_t* dst = &pixels[(static_cast<size_t>(g.y + row) * tex.width() + g.x) * 4];
            const uint8_t* src = &scratch_[static_cast<size_t>(row) * g.w];
            for (int col = 0; col < g.w; ++col) dst[col * 4 + 3] = src[col];
        }
        tex.MarkChanged();
        usedPixels_ += static_cast<size_t>(pw) * ph;
    }
    rasterSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return glyphs_[key] = g;
}

Texture2D* FontAtlas::WhiteTexel(float& u, float& v) {
    constexpr int kSize = 4;
    if (pages_.empty()) NewPage();
    Page& first = *pages_.front();
    if (whiteX_ < 0) {
        int x = 0, y = 0;
        while (!Place(first, kSize + 2 * kPadding, kSize + 2 * kPadding, x, y)) {
            if (!Grow(first)) return nullptr;
        }
        whiteX_ = x + kPadding;
        whiteY_ = y + kPadding;
        Texture2D& tex = *first.texture;
        for (int row = 0; row < kSize; ++row) {
            for (int col = 0; col < kSize; ++col) {
                tex.pixels()[(static_cast<size_t>(whiteY_ + row) * tex.width() + whiteX_ + col) *
                                 4 +
                             3] = 255;
            }
        }
        tex.MarkChanged();
    }
    const Texture2D& tex = *first.texture;
    u = (static_cast<float>(whiteX_) + kSize * 0.5f) / static_cast<float>(tex.width());
    v = (static_cast<float>(whiteY_) + kSize * 0.5f) / static_cast<float>(tex.height());
    return first.texture.get();
}

int FontAtlas::Prepare(std::u32string_view text, float pixelsPerEm, FontStyle style,
                       std::string_view language) {
    uint32_t buckets = 0;
    if (pixelsPerEm > 0) {
        buckets = 1u << BucketFor(pixelsPerEm);
    } else {
        buckets = usedBuckets_ ? usedBuckets_ : (1u << kDefaultBucket);
    }
    FontLibrary& fonts = FontLibrary::Get();
    const size_t before = glyphs_.size();
    for (char32_t cp : text) {
        if (FontLibrary::IsInvisible(cp)) continue;
        const FontFace* face = fonts.FaceFor(cp, style, language);
        if (!face) continue;
        const int glyph = face->GlyphIndex(cp);
        for (int b = 0; b < kBucketCount; ++b) {
            if (buckets & (1u << b)) Get(*face, glyph, b);
        }
    }
    return static_cast<int>(glyphs_.size() - before);
}

FontAtlas::Stats FontAtlas::stats() const {
    Stats s;
    s.glyphs = static_cast<int>(glyphs_.size());
    s.pages = pageCount();
    for (const auto& p : pages_) s.textureBytes += p->texture->pixels().size();
    s.usedPixels = usedPixels_;
    s.rasterSeconds = rasterSeconds_;
    s.growths = growths_;
    return s;
}

}  // namespace bh
