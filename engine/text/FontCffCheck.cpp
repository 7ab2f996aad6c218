// CFF outlines (OpenType fonts such as Noto Sans CJK). stb_truetype sets the CFF table up as
// if it were 512 MiB long, whatever the file says, and follows the offsets of its header,
// top dictionary, private dictionaries and FD arrays into that span. Each of those is read
// here as stb_truetype reads it, and must lie inside the table; FontFace then bounds the
// table to its real length, so the glyph programs (read through bounded buffers) stay in it.
#include <optional>

#include "engine/text/detail/FontBytes.h"

namespace bh::font {
namespace {

// A span of the CFF table, offsets relative to the table's start.
struct Span {
    uint64_t from = 0, to = 0;
    bool empty() const { return to <= from; }
};

class CffCheck {
public:
    explicit CffCheck(const Face& face)
        : b_(*face.bytes), table_(face.Find("CFF ")), glyphs_(face.glyphCount) {}

    std::string Run() {
        const uint64_t header = U8(2);
        if (header > table_.length) return Cut("header");
        std::optional<Span> names = Index(header);
        if (!names) return Cut("name index");
        std::optional<Span> tops = Index(names->to);
        if (!tops) return Cut("top dictionary index");
        std::optional<Span> strings = Index(tops->to);
        if (!strings) return Cut("string index");
        if (!Index(strings->to)) return Cut("global subroutine index");

        const Span top = Entry(*tops, 0);
        uint64_t charStrings = 0, type = 2, fdArray = 0, fdSelect = 0;
        DictInts(top, 17, &charStrings, 1);
        DictInts(top, 0x100 | 6, &type, 1);
        DictInts(top, 0x100 | 36, &fdArray, 1);
        DictInts(top, 0x100 | 37, &fdSelect, 1);
        std::string problem = Private(top, "the top dictionary");
        if (!problem.empty()) return problem;
        if (type != 2) return "its CFF glyphs are of type " + std::to_string(type) + ", not 2";
        if (charStrings == 0) return "its CFF table has no glyph programs";
        if (fdArray) {
            if (!fdSelect) return "its CFF table has font dictionaries but no FDSelect";
            std::optional<Span> dicts = IndexAt(fdArray);
            if (!dicts) return Cut("font dictionary index");
            const uint64_t count = Count(dicts->from);
            for (uint64_t i = 0; i < count; ++i) {
                problem = Private(Entry(*dicts, i), "font dictionary " + std::to_string(i));
                if (!problem.empty()) return problem;
            }
            problem = FdSelect(fdSelect);
            if (!problem.empty()) return problem;
        }
        if (!IndexAt(charStrings)) return Cut("glyph program index");
        return {};
    }

private:
    uint64_t U8(uint64_t at) const { return at < table_.length ? b_.U8(table_.offset + at) : 0; }
    uint64_t Get(uint64_t at, int n) const {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | U8(at + uint64_t(i));
        return v;
    }
    uint64_t Count(uint64_t at) const { return Get(at, 2); }
    std::string Cut(const char* what) const {
        return std::string("its CFF ") + what + " runs past the end of the CFF table";
    }

    // An INDEX at `at`: count, offset size, offsets, data, as stb_truetype skips over it.
    std::optional<Span> Index(uint64_t at) const {
        if (at + 2 > table_.length) return std::nullopt;
        const uint64_t count = Count(at);
        if (count == 0) return Span{at, at + 2};
        const int size = static_cast<int>(U8(at + 2));
        if (size < 1 || size > 4) return std::nullopt;
        const uint64_t lastAt = at + 3 + uint64_t(size) * count;
        if (lastAt + uint64_t(size) > table_.length) return std::nullopt;
        const uint64_t last = Get(lastAt, size);
        if (last == 0) return std::nullopt;
        const uint64_t end = lastAt + uint64_t(size) + last - 1;
        if (end > table_.length) return std::nullopt;
        return Span{at, end};
    }
    // An INDEX at an offset a dictionary gives (stb_truetype takes it as an int).
    std::optional<Span> IndexAt(uint64_t at) const {
        if (at > 0x7FFFFFFF) return std::nullopt;
        return Index(at);
    }

    // Entry i of an INDEX, or empty where stb_truetype's range check would give it none.
    Span Entry(const Span& index, uint64_t i) const {
        const uint64_t count = Count(index.from);
        if (i >= count) return {};
        const int size = static_cast<int>(U8(index.from + 2));
        const uint64_t offsets = index.from + 3;
        const uint64_t start = Get(offsets + i * uint64_t(size), size);
        const uint64_t end = Get(offsets + (i + 1) * uint64_t(size), size);
        const uint64_t data = index.from + 2 + (count + 1) * uint64_t(size);
        if (end < start || data + end > index.to) return {};
        return {data + start, data + end};
    }

    // stb_truetype's reading of a dictionary operand.
    uint64_t Operand(uint64_t& at, uint64_t to) const {
        const auto get = [&]() { return at < to ? U8(at++) : 0; };
        const uint64_t b0 = get();
        if (b0 >= 32 && b0 <= 246) return static_cast<uint32_t>(int(b0) - 139);
        if (b0 >= 247 && b0 <= 250) return (b0 - 247) * 256 + get() + 108;
        if (b0 >= 251 && b0 <= 254) {
            const int b1 = static_cast<int>(get());
            return static_cast<uint32_t>(-(int(b0) - 251) * 256 - b1 - 108);
        }
        uint64_t v = 0;
        const int n = b0 == 28 ? 2 : b0 == 29 ? 4 : 0;
        for (int i = 0; i < n; ++i) v = v << 8 | get();
        return v;
    }

    // The operands of the first entry for `key`, as stb_truetype's dict_get_ints finds it.
    void DictInts(const Span& dict, int key, uint64_t* out, int count) const {
        uint64_t at = dict.from;
        const auto peek = [&]() { return at < dict.to ? U8(at) : 0; };
        while (at < dict.to) {
            const uint64_t start = at;
            while (peek() >= 28) {
                if (peek() == 30) {
                    ++at;  // a real number: nibbles up to one of 0xF
                    while (at < dict.to) {
                        const uint64_t v = U8(at++);
                        if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
                    }
                } else {
                    Operand(at, dict.to);
                }
            }
            const uint64_t end = at;
            int op = at < dict.to ? static_cast<int>(U8(at++)) : 0;
            if (op == 12) op = (at < dict.to ? static_cast<int>(U8(at++)) : 0) | 0x100;
            if (op == key) {
                uint64_t p = start;
                for (int i = 0; i < count && p < end; ++i) out[i] = Operand(p, end);
                return;
            }
        }
    }

    // A dictionary's private dictionary and its local subroutines.
    std::string Private(const Span& dict, const std::string& owner) const {
        uint64_t loc[2] = {0, 0};
        DictInts(dict, 18, loc, 2);
        if (!loc[0] || !loc[1]) return {};
        const uint64_t size = loc[0] & 0xFFFFFFFF, at = loc[1] & 0xFFFFFFFF;
        if (size > 0x7FFFFFFF || at > 0x7FFFFFFF) return {};  // stb_truetype finds none
        if (at + size > table_.length) {
            return "the private dictionary of " + owner + " runs past the end of the CFF table";
        }
        uint64_t subrs = 0;
        DictInts({at, at + size}, 19, &subrs, 1);
        if (!subrs) return {};
        if (!IndexAt((at + (subrs & 0xFFFFFFFF)) & 0xFFFFFFFF)) {
            return "the local subroutines of " + owner + " run past the end of the CFF table";
        }
        return {};
    }

    std::string FdSelect(uint64_t at) const {
        if (at > 0x7FFFFFFF || at >= table_.length) return Cut("FDSelect");
        const uint64_t format = U8(at);
        uint64_t need = 1;
        if (format == 0) need = 1 + glyphs_;
        if (format == 3) need = 5 + 3 * Count(at + 1);
        if (at + need > table_.length) return Cut("FDSelect");
        return {};
    }

    const Bytes& b_;
    const Table table_;
    const uint64_t glyphs_;
};

}  // namespace

std::string CheckCff(const Face& face) {
    return CffCheck(face).Run();
}

}  // namespace bh::font
