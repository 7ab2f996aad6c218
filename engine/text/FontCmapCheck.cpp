// The character map stb_truetype reads: the subtable it picks (the last Unicode one) and
// every glyph number that subtable can answer, which must name a glyph of the face, since
// the metrics and outlines of a glyph past the count lie outside their tables.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/text/detail/FontBytes.h"

namespace bh::font {
namespace {

class CmapCheck {
public:
    explicit CmapCheck(const Face& face)
        : b_(*face.bytes), cmap_(face.Find("cmap")), glyphs_(face.glyphCount) {}

    std::string Run() {
        const uint64_t records = b_.U16(cmap_.offset + 2);
        if (!Inside(cmap_.offset, 4 + 8 * records)) {
            return "'cmap' lists " + std::to_string(records) +
                   " encodings, more than the table holds";
        }
        uint64_t sub = 0;
        for (uint64_t i = 0; i < records; ++i) {
            const uint64_t record = cmap_.offset + 4 + 8 * i;
            const uint16_t platform = b_.U16(record), encoding = b_.U16(record + 2);
            // Windows Unicode (BMP or full) or the Unicode platform; the last one counts.
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
                sub = cmap_.offset + uint64_t{b_.U32(record + 4)};
            }
        }
        if (sub == 0) return "'cmap' has no Unicode character map";
        if (!Inside(sub, 2)) return "the Unicode map of 'cmap' lies outside the table";
        sub_ = sub;
        const uint16_t format = b_.U16(sub);
        switch (format) {
            case 0:
                return Format0();
            case 4:
                return Format4();
            case 6:
                return Format6();
            case 12:
            case 13:
                return Format12(format == 12);
            default:
                return "'cmap' maps characters in format " + std::to_string(format) +
                       ", which is not read (0, 4, 6, 12 and 13 are)";
        }
    }

private:
    bool Inside(uint64_t at, uint64_t length) const {
        return at >= cmap_.offset && at <= cmap_.end() && length <= cmap_.end() - at;
    }
    std::string Cut() const { return "the Unicode map of 'cmap' runs past the end of the table"; }
    std::string Beyond(uint64_t glyph) const {
        return "'cmap' names glyph " + std::to_string(glyph) + " of a face with " +
               std::to_string(glyphs_);
    }

    std::string Format0() {
        const uint16_t length = b_.U16(sub_ + 2);
        if (!Inside(sub_, std::max<uint64_t>(6, length))) return Cut();
        for (uint64_t at = sub_ + 6; at < sub_ + length; ++at) {
            if (b_.U8(at) >= glyphs_) return Beyond(b_.U8(at));
        }
        return {};
    }

    std::string Format6() {
        if (!Inside(sub_, 10)) return Cut();
        const uint64_t count = b_.U16(sub_ + 8);
        if (!Inside(sub_, 10 + 2 * count)) return Cut();
        for (uint64_t i = 0; i < count; ++i) {
            if (b_.U16(sub_ + 10 + 2 * i) >= glyphs_) return Beyond(b_.U16(sub_ + 10 + 2 * i));
        }
        return {};
    }

    std::string Format4() {
        if (!Inside(sub_, 14)) return Cut();
        const uint64_t segments = b_.U16(sub_ + 6) >> 1;
        const uint64_t searchRange = b_.U16(sub_ + 8) >> 1;
        const uint64_t rangeShift = b_.U16(sub_ + 12) >> 1;
        if (segments == 0) return "the Unicode map of 'cmap' has no segments";
        if (!Inside(sub_, 16 + 8 * segments)) return Cut();
        // stb_truetype's binary search steps by searchRange and rangeShift as the file gives
        // them; only when they add up to at most the segment count does it stay in the arrays.
        if (searchRange + rangeShift > segments) {
            return "the Unicode map of 'cmap' gives a search range and shift (" +
                   std::to_string(searchRange) + " + " + std::to_string(rangeShift) +
                   ") beyond its " + std::to_string(segments) + " segments";
        }
        // Glyph arrays several segments share are read once: [first byte, end) in the file.
        std::vector<std::pair<uint64_t, uint64_t>> arrays;
        for (uint64_t k = 0; k < segments; ++k) {
            const uint64_t last = b_.U16(sub_ + 14 + 2 * k);
            const uint64_t first = b_.U16(sub_ + 16 + 2 * segments + 2 * k);
            const int delta = b_.S16(sub_ + 16 + 4 * segments + 2 * k);
            const uint64_t rangeAt = sub_ + 16 + 6 * segments + 2 * k;
            const uint64_t rangeOffset = b_.U16(rangeAt);
            if (first > last) continue;  // no character falls in it
            const uint64_t count = last - first + 1;
            if (rangeOffset == 0) {
                // Characters map to (c + delta) mod 65536, a run that cannot wrap below the
                // glyph count (at most 65535).
                const uint64_t low = (first + static_cast<uint64_t>(delta + 65536)) & 0xFFFF;
                if (low + count - 1 >= glyphs_) return Beyond(low + count - 1);
                continue;
            }
            const uint64_t at = rangeAt + rangeOffset;
            if (!Inside(at, 2 * count)) return Cut();
            arrays.emplace_back(at, at + 2 * count);
        }
        std::sort(arrays.begin(), arrays.end());
        uint64_t done = 0;  // everything before this byte is checked
        for (const auto& [from, to] : arrays) {
            for (uint64_t at = std::max(from, done); at < to; at += 2) {
                if (b_.U16(at) >= glyphs_) return Beyond(b_.U16(at));
            }
            done = std::max(done, to);
        }
        return {};
    }

    std::string Format12(bool ranges) {
        if (!Inside(sub_, 16)) return Cut();
        const uint64_t groups = b_.U32(sub_ + 12);
        if (!Inside(sub_, 16 + 12 * groups)) return Cut();
        for (uint64_t i = 0; i < groups; ++i) {
            const uint64_t at = sub_ + 16 + 12 * i;
            const uint64_t first = b_.U32(at), last = b_.U32(at + 4), glyph = b_.U32(at + 8);
            if (first > last) continue;
            const uint64_t highest = ranges ? glyph + (last - first) : glyph;
            if (highest >= glyphs_) return Beyond(highest);
        }
        return {};
    }

    const Bytes& b_;
    const Table cmap_;
    const uint64_t glyphs_;
    uint64_t sub_ = 0;
};

}  // namespace

std::string CheckCmap(const Face& face) {
    return CmapCheck(face).Run();
}

}  // namespace bh::font
