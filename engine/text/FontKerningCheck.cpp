// The kerning stb_truetype reads: the first subtable of 'kern', and the pair adjustments of
// 'GPOS' (lookup type 2, formats 1 and 2, with their coverage and class tables). Both are
// optional; the face keeps its glyphs when one of them is damaged.
#include <algorithm>
#include <set>

#include "engine/text/detail/FontBytes.h"

namespace bh::font {
namespace {

// Reads a GPOS check may make before it gives up: a real font's pair tables take a small
// part of this, a crafted one could otherwise make the check itself the slow part.
constexpr uint64_t kGposBudget = uint64_t{1} << 22;

class GposCheck {
public:
    explicit GposCheck(const Face& face) : b_(*face.bytes), t_(face.Find("GPOS")) {}

    std::string Run() {
        if (!In(0, 4)) return Cut();
        if (b_.U16(t_.offset) != 1 || b_.U16(t_.offset + 2) != 0) return {};  // not read
        if (!In(0, 10)) return Cut();
        const uint64_t list = U16(8);
        if (!In(list, 2)) return Cut();
        const uint64_t lookups = U16(list);
        if (!In(list + 2, 2 * lookups)) return Cut();
        for (uint64_t i = 0; i < lookups; ++i) {
            const uint64_t lookup = list + U16(list + 2 + 2 * i);
            if (!seenLookups_.insert(lookup).second) continue;
            if (!In(lookup, 6)) return Cut();
            if (U16(lookup) != 2) continue;  // only pair adjustments are read
            const uint64_t subtables = U16(lookup + 4);
            if (!In(lookup + 6, 2 * subtables)) return Cut();
            for (uint64_t s = 0; s < subtables; ++s) {
                const uint64_t sub = lookup + U16(lookup + 6 + 2 * s);
                if (!seenSubtables_.insert(sub).second) continue;
                std::string problem = PairSubtable(sub);
                if (!problem.empty()) return problem;
            }
        }
        return {};
    }

private:
    // Offsets are relative to the start of the table.
    bool In(uint64_t at, uint64_t length) const {
        return at <= t_.length && length <= t_.length - at;
    }
    uint64_t U16(uint64_t at) const { return b_.U16(t_.offset + at); }
    static std::string Cut() { return "'GPOS' points past the end of the table"; }
    bool Spend(uint64_t reads) {
        spent_ += reads;
        return spent_ <= kGposBudget;
    }

    std::string PairSubtable(uint64_t sub) {
        if (!In(sub, 4)) return Cut();
        const uint64_t format = U16(sub);
        uint64_t highestIndex = 0;
        bool covers = false;
        std::string problem = Coverage(sub + U16(sub + 2), covers, highestIndex);
        if (!problem.empty() || !covers) return problem;
        if (format != 1 && format != 2) return {};
        if (!In(sub, 8)) return Cut();
        if (U16(sub + 4) != 4 || U16(sub + 6) != 0) return {};  // value formats not read
        if (format == 1) {
            const uint64_t sets = In(sub, 10) ? U16(sub + 8) : 0;
            // stb_truetype reads the pair set of a coverage index before it compares the
            // index with the count, so every index the coverage can give must lead inside.
            if (!In(sub + 10, 2 * (highestIndex + 1))) return Cut();
            if (!Spend(highestIndex + 1)) return TooLarge();
            for (uint64_t i = 0; i <= highestIndex; ++i) {
                const uint64_t set = sub + U16(sub + 10 + 2 * i);
                if (!In(set, 2)) return Cut();
                if (i < sets && !In(set + 2, 4 * U16(set))) return Cut();
            }
            return {};
        }
        if (!In(sub, 16)) return Cut();
        for (const uint64_t def : {sub + U16(sub + 8), sub + U16(sub + 10)}) {
            problem = ClassDef(def);
            if (!problem.empty()) return problem;
        }
        if (!In(sub + 16, 2 * U16(sub + 12) * U16(sub + 14))) return Cut();
        return {};
    }

    std::string Coverage(uint64_t at, bool& covers, uint64_t& highest) {
        if (!In(at, 2)) return Cut();
        const uint64_t format = U16(at);
        if (format != 1 && format != 2) return {};  // never matches
        if (!In(at, 4)) return Cut();
        const uint64_t count = U16(at + 2);
        if (count == 0) return {};
        if (format == 1) {
            if (!In(at + 4, 2 * count)) return Cut();
            covers = true;
            highest = count - 1;
            return {};
        }
        if (!In(at + 4, 6 * count)) return Cut();
        if (!Spend(count)) return TooLarge();
        for (uint64_t r = 0; r < count; ++r) {
            const uint64_t rec = at + 4 + 6 * r;
            const uint64_t first = U16(rec), last = U16(rec + 2), index = U16(rec + 4);
            if (first > last) continue;
            covers = true;
            highest = std::max(highest, index + (last - first));
        }
        return {};
    }

    std::string ClassDef(uint64_t at) const {
        if (!In(at, 2)) return Cut();
        const uint64_t format = U16(at);
        if (format == 1) return In(at, 6) && In(at + 6, 2 * U16(at + 4)) ? "" : Cut();
        if (format == 2) return In(at, 4) && In(at + 4, 6 * U16(at + 2)) ? "" : Cut();
        return {};
    }

    static std::string TooLarge() { return "'GPOS' has more pair tables than are checked"; }

    const Bytes& b_;
    const Table t_;
    std::set<uint64_t> seenLookups_, seenSubtables_;
    uint64_t spent_ = 0;
};

}  // namespace

std::string CheckKern(const Face& face) {
    const Bytes& b = *face.bytes;
    const Table t = face.Find("kern");
    if (t.length < 12) return "table 'kern' is too short for its header";
    if (b.U16(t.offset + 2) < 1 || b.U16(t.offset + 8) != 1) return {};  // not read
    const uint64_t pairs = b.U16(t.offset + 10);
    if (18 + 6 * pairs > t.length) return "table 'kern' lists more pairs than it holds";
    return {};
}

std::string CheckGpos(const Face& face) {
    return GposCheck(face).Run();
}

}  // namespace bh::font
