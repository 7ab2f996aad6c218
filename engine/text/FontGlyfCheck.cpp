// TrueType outlines: stb_truetype finds glyph g between loca entries g and g + 1 and then
// reads the outline without looking at where it ends, follows composite glyphs without a
// depth limit, and writes the points of a composite through 16-bit coordinates. So every
// outline is walked here as stb_truetype will walk it: its points inside its own bytes,
// composites naming glyphs that exist, no composite made of itself, and coordinates that
// stay in 16 bits however the parts are moved and scaled.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/detail/FontBytes.h"

namespace bh::font {
namespace {

// Deeper than any real font nests its composites (accents on accented letters reach 3).
constexpr int kMaxComponentDepth = 16;
constexpr double kCoordinateLimit = 32767;

struct Component {
    uint32_t glyph;
    double matrix[6];  // a b c d e f as stb_truetype reads them
};

struct Outline {
    bool composite = false;
    std::vector<Component> parts;
    double maxX = 0, maxY = 0;  // largest |x| and |y| of the points
};

class GlyfCheck {
public:
    explicit GlyfCheck(const Face& face)
        : b_(*face.bytes),
          glyf_(face.Find("glyf")),
          loca_(face.Find("loca")),
          glyphs_(face.glyphCount),
          longOffsets_(face.locaFormat == 1) {}

    std::string Run() {
        const uint64_t entry = longOffsets_ ? 4 : 2;
        if (loca_.length < entry * (glyphs_ + 1)) {
            return "table 'loca' is " + std::to_string(loca_.length) + " bytes; the offsets of " +
                   std::to_string(glyphs_) + " glyphs need " +
                   std::to_string(entry * (glyphs_ + 1));
        }
        outlines_.resize(glyphs_);
        for (uint32_t g = 0; g < glyphs_; ++g) {
            const uint64_t from = Offset(g), to = Offset(g + 1);
            if (from > to || to > glyf_.length) {
                return "glyph " + std::to_string(g) + " lies at bytes " + std::to_string(from) +
                       " to " + std::to_string(to) + " of 'glyf', which holds " +
                       std::to_string(glyf_.length);
            }
            if (from == to) continue;  // no outline
            std::string problem = ReadOutline(g, glyf_.offset + from, to - from);
            if (!problem.empty()) return "glyph " + std::to_string(g) + ": " + problem;
        }
        return CheckComposites();
    }

private:
    uint64_t Offset(uint32_t g) const {
        return longOffsets_ ? uint64_t{b_.U32(loca_.offset + 4 * uint64_t{g})}
                            : 2 * uint64_t{b_.U16(loca_.offset + 2 * uint64_t{g})};
    }

    std::string ReadOutline(uint32_t g, uint64_t at, uint64_t length) {
        if (length < 10) return "its outline is " + std::to_string(length) + " bytes, too short";
        const int contours = b_.S16(at);
        if (contours > 0) return ReadSimple(outlines_[g], at, length, contours);
        if (contours < 0) return ReadComposite(outlines_[g], at, length);
        return {};
    }

    std::string ReadSimple(Outline& out, uint64_t at, uint64_t length, int contours) {
        const uint64_t end = at + length;
        uint64_t p = at + 10;
        if (p + 2 * uint64_t(contours) + 2 > end) return "its contour ends run past its bytes";
        std::vector<int> ends(static_cast<size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            ends[size_t(c)] = b_.U16(p + 2 * uint64_t(c));
            if (c > 0 && ends[size_t(c)] < ends[size_t(c) - 1]) {
                return "its contours end out of order";
            }
        }
        const int last = ends.back();
        // Whether the last point begins a contour: the first one, or the one after an end.
        const bool lastBegins =
            last == 0 || std::find(ends.begin(), ends.end() - 1, last - 1) != ends.end() - 1;
        const uint64_t points = uint64_t(last) + 1;
        p += 2 * uint64_t(contours);
        p += 2 + uint64_t{b_.U16(p)};  // instructions
        if (p > end) return "its instructions run past its bytes";
        // Flags, with repeats, as stb_truetype counts them.
        std::vector<uint8_t> flags(points);
        uint8_t flag = 0, repeat = 0;
        for (uint64_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (p >= end) return "its point flags run past its bytes";
                flag = b_.U8(p++);
                if (flag & 8) {
                    if (p >= end) return "its point flags run past its bytes";
                    repeat = b_.U8(p++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // stb_truetype looks one point ahead when a contour starts off the curve; after the
        // last point there is none.
        if (lastBegins && !(flags[points - 1] & 1)) {
            return "its last contour is a single point off the curve";
        }
        for (int axis = 0; axis < 2; ++axis) {
            const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
            int32_t value = 0;
            double& largest = axis == 0 ? out.maxX : out.maxY;
            for (uint64_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    if (p + 1 > end) return "its coordinates run past its bytes";
                    const int32_t d = b_.U8(p++);
                    value += (flags[i] & sameBit) ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    if (p + 2 > end) return "its coordinates run past its bytes";
                    value += b_.S16(p);
                    p += 2;
                }
                // Kept as a 16-bit number, as stb_truetype keeps it.
                const int16_t kept = static_cast<int16_t>(value);
                largest = std::max(largest, std::fabs(double(kept)));
            }
        }
        return {};
    }

    std::string ReadComposite(Outline& out, uint64_t at, uint64_t length) {
        const uint64_t end = at + length;
        uint64_t p = at + 10;
        out.composite = true;
        for (bool more = true; more;) {
            if (p + 4 > end) return "its parts run past its bytes";
            const uint16_t flags = b_.U16(p);
            Component part{b_.U16(p + 2), {1, 0, 0, 1, 0, 0}};
            p += 4;
            // Offsets as numbers; stb_truetype reads no arguments for a part placed by
            // matching points (flag 2 clear).
            if (flags & 2) {
                const uint64_t size = (flags & 1) ? 2 : 1;
                if (p + 2 * size > end) return "its parts run past its bytes";
                part.matrix[4] = size == 2 ? b_.S16(p) : static_cast<int8_t>(b_.U8(p));
                part.matrix[5] = size == 2 ? b_.S16(p + 2) : static_cast<int8_t>(b_.U8(p + 1));
                p += 2 * size;
            }
            const auto f2dot14 = [&](uint64_t q) { return b_.S16(q) / 16384.0; };
            if (flags & 8) {
                if (p + 2 > end) return "its parts run past its bytes";
                part.matrix[0] = part.matrix[3] = f2dot14(p);
                p += 2;
            } else if (flags & 64) {
                if (p + 4 > end) return "its parts run past its bytes";
                part.matrix[0] = f2dot14(p);
                part.matrix[3] = f2dot14(p + 2);
                p += 4;
            } else if (flags & 128) {
                if (p + 8 > end) return "its parts run past its bytes";
                for (int i = 0; i < 4; ++i) part.matrix[i] = f2dot14(p + 2 * uint64_t(i));
                p += 8;
            }
            // A part that is no glyph draws nothing.
            if (part.glyph < glyphs_) out.parts.push_back(part);
            more = (flags & 32) != 0;
        }
        return {};
    }

    // Depth first without recursion: a composite is finished once its parts are, so its
    // extent follows from theirs.
    std::string CheckComposites() {
        enum : uint8_t { kNew, kOpen, kDone };
        std::vector<uint8_t> state(glyphs_, kNew);
        std::vector<int> depth(glyphs_, 0);
        struct Frame {
            uint32_t glyph;
            size_t next;
        };
        std::vector<Frame> stack;
        for (uint32_t root = 0; root < glyphs_; ++root) {
            if (state[root] != kNew || !outlines_[root].composite) continue;
            stack.push_back({root, 0});
            state[root] = kOpen;
            while (!stack.empty()) {
                Frame& top = stack.back();
                Outline& o = outlines_[top.glyph];
                if (top.next < o.parts.size()) {
                    const uint32_t part = o.parts[top.next++].glyph;
                    if (state[part] == kOpen) {
                        return "glyph " + std::to_string(top.glyph) + " is made of glyph " +
                               std::to_string(part) + ", which is made of it in turn";
                    }
                    if (state[part] == kNew && outlines_[part].composite) {
                        if (stack.size() >= kMaxComponentDepth) {
                            return "glyph " + std::to_string(root) + " nests its parts more than " +
                                   std::to_string(kMaxComponentDepth) + " deep";
                        }
                        state[part] = kOpen;
                        stack.push_back({part, 0});
                    }
                    continue;
                }
                std::string problem = Extent(top.glyph, o);
                if (!problem.empty()) return problem;
                state[top.glyph] = kDone;
                stack.pop_back();
            }
        }
        return {};
    }

    // Where stb_truetype moves a part's points: x' = m (a x + c y + e), y' = n (b x + d y + f),
    // m and n the lengths of (a, b) and (c, d).
    std::string Extent(uint32_t g, Outline& o) {
        o.maxX = o.maxY = 0;
        for (const Component& part : o.parts) {
            const double* t = part.matrix;
            const Outline& p = outlines_[part.glyph];
            const double m = std::sqrt(t[0] * t[0] + t[1] * t[1]);
            const double n = std::sqrt(t[2] * t[2] + t[3] * t[3]);
            const double x =
                m * (std::fabs(t[0]) * p.maxX + std::fabs(t[2]) * p.maxY + std::fabs(t[4]));
            const double y =
                n * (std::fabs(t[1]) * p.maxX + std::fabs(t[3]) * p.maxY + std::fabs(t[5]));
            if (x > kCoordinateLimit || y > kCoordinateLimit) {
                return "glyph " + std::to_string(g) + " moves part " + std::to_string(part.glyph) +
                       " beyond 16-bit coordinates";
            }
            o.maxX = std::max(o.maxX, x);
            o.maxY = std::max(o.maxY, y);
        }
        return {};
    }

    const Bytes& b_;
    const Table glyf_, loca_;
    const uint32_t glyphs_;
    const bool longOffsets_;
    std::vector<Outline> outlines_;
};

}  // namespace

std::string CheckGlyf(const Face& face) {
    return GlyfCheck(face).Run();
}

}  // namespace bh::font
