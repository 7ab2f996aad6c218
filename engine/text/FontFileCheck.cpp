#include "engine/text/FontFileCheck.h"

#include "engine/text/detail/FontBytes.h"

namespace bh {

namespace font {

Table Face::Find(const char* tag) const {
    for (int i = 0; i < tableCount; ++i) {
        const uint64_t entry = uint64_t{start} + 12 + 16 * static_cast<uint64_t>(i);
        if (bytes->Tag(entry, tag)) return {bytes->U32(entry + 8), bytes->U32(entry + 12)};
    }
    return {};
}

std::string Describe(const char* tag, const Table& t) {
    return std::string("table '") + tag + "' (bytes " + std::to_string(t.offset) + " to " +
           std::to_string(t.end()) + ")";
}

}  // namespace font

namespace {

using font::Bytes;
using font::Face;
using font::Table;

constexpr size_t kMaxFileBytes = size_t{1} << 30;

// A face's first four bytes, as stb_truetype recognises a font.
bool IsFontTag(const Bytes& b, uint64_t at) {
    // Version 1.0 as a number (00 01 00 00), and an old "1" with three zero bytes.
    static const char kVersion1[] = {'\0', '\1', '\0', '\0'};
    static const char kOne[] = {'1', '\0', '\0', '\0'};
    return b.Tag(at, kVersion1) || b.Tag(at, kOne) || b.Tag(at, "OTTO") || b.Tag(at, "true") ||
           b.Tag(at, "typ1");
}

bool IsCollection(const Bytes& b) {
    const uint32_t version = b.U32(4);
    return b.Tag(0, "ttcf") && (version == 0x00010000 || version == 0x00020000);
}

std::string Bytes4(const Bytes& b) {
    std::string s;
    for (int i = 0; i < 4 && b.Has(static_cast<uint64_t>(i), 1); ++i) {
        const uint8_t c = b.U8(static_cast<uint64_t>(i));
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            s += "\\x";
            s += kHex[c >> 4];
            s += kHex[c & 15];
        }
    }
    return s;
}

// Where face `index` starts, or why it cannot be found.
bool FaceStart(const Bytes& b, int index, uint32_t& start, std::string& problem) {
    if (b.size() < 12) {
        problem = "the file is " + std::to_string(b.size()) + " bytes, too short for a font";
        return false;
    }
    // stb_truetype adds offsets in ints.
    if (b.size() >= kMaxFileBytes) {
        problem = "the file is " + std::to_string(b.size()) + " bytes, more than a font may be";
        return false;
    }
    if (IsFontTag(b, 0)) {
        if (index != 0) {
            problem = "a single font has no face " + std::to_string(index);
            return false;
        }
        start = 0;
        return true;
    }
    if (!IsCollection(b)) {
        problem = "not a TrueType or OpenType font (it starts with '" + Bytes4(b) + "')";
        return false;
    }
    const uint32_t count = b.U32(8);
    if (count == 0 || count > 0x7FFFFFFF || !b.Has(12, 4 * uint64_t{count})) {
        problem = "the collection header lists " + std::to_string(count) +
                  " faces, more than the file holds";
        return false;
    }
    if (index < 0 || static_cast<uint32_t>(index) >= count) {
        problem = "the collection has no face " + std::to_string(index);
        return false;
    }
    start = b.U32(12 + 4 * static_cast<uint64_t>(index));
    if (!b.Has(start, 12)) {
        problem = "face " + std::to_string(index) + " starts at byte " + std::to_string(start) +
                  ", beyond the end of the file";
        return false;
    }
    if (!IsFontTag(b, start)) {
        problem = "face " + std::to_string(index) + " is not a TrueType or OpenType font";
        return false;
    }
    return true;
}

std::string Past(const char* tag, const Table& t, const Bytes& b) {
    return font::Describe(tag, t) + " runs past the end of the file (" + std::to_string(b.size()) +
           " bytes)";
}

// A table stb_truetype needs: present, inside the file, at least `least` bytes long.
bool Required(const Face& face, const char* tag, uint32_t least, Table& t, std::string& problem) {
    t = face.Find(tag);
    if (!t.present()) {
        problem = std::string("has no '") + tag + "' table";
        return false;
    }
    if (!face.bytes->Has(t.offset, t.length)) {
        problem = Past(tag, t, *face.bytes);
        return false;
    }
    if (t.length < least) {
        problem = std::string("table '") + tag + "' is " + std::to_string(t.length) +
                  " bytes, shorter than the " + std::to_string(least) + " it must hold";
        return false;
    }
    return true;
}

// head, hhea, maxp and hmtx: the figures every other check needs.
bool FixedTables(Face& face, std::string& problem) {
    const Bytes& b = *face.bytes;
    Table head, hhea, maxp, hmtx;
    if (!Required(face, "head", 54, head, problem) || !Required(face, "hhea", 36, hhea, problem) ||
        !Required(face, "maxp", 6, maxp, problem) || !Required(face, "hmtx", 0, hmtx, problem)) {
        return false;
    }
    const uint16_t unitsPerEm = b.U16(head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        problem =
            "'head' gives " + std::to_string(unitsPerEm) + " units per em (a font has 16 to 16384)";
        return false;
    }
    face.locaFormat = b.S16(head.offset + 50);
    const int ascent = b.S16(hhea.offset + 4), descent = b.S16(hhea.offset + 6);
    if (ascent <= descent) {
        problem = "'hhea' gives a line with no height (ascent " + std::to_string(ascent) +
                  ", descent " + std::to_string(descent) + ")";
        return false;
    }
    face.glyphCount = b.U16(maxp.offset + 4);
    if (face.glyphCount == 0) {
        problem = "'maxp' counts no glyphs";
        return false;
    }
    // Glyph g's advance is long metric min(g, n - 1); its side bearing follows the n long
    // metrics for g >= n.
    const uint64_t longMetrics = b.U16(hhea.offset + 34);
    if (longMetrics == 0) {
        problem = "'hhea' gives no horizontal metrics";
        return false;
    }
    const uint64_t glyphs = face.glyphCount;
    const uint64_t need =
        glyphs <= longMetrics ? 4 * glyphs : 4 * longMetrics + 2 * (glyphs - longMetrics);
    if (hmtx.length < need) {
        problem = "table 'hmtx' is " + std::to_string(hmtx.length) + " bytes; the metrics of " +
                  std::to_string(glyphs) + " glyphs need " + std::to_string(need);
        return false;
    }
    return true;
}

}  // namespace

int CountFontFaces(std::string_view file, std::string* problem) {
    const Bytes b(file);
    std::string why;
    uint32_t start = 0;
    int faces = 0;
    if (b.size() >= 12 && IsCollection(b)) {
        const uint32_t count = b.U32(8);
        if (count > 0 && count <= 0x7FFFFFFF && b.Has(12, 4 * uint64_t{count})) {
            faces = static_cast<int>(count);
        } else {
            why = "the collection header lists " + std::to_string(count) +
                  " faces, more than the file holds";
        }
    } else if (FaceStart(b, 0, start, why)) {
        faces = 1;
    }
    if (problem) *problem = faces > 0 ? std::string() : why;
    return faces;
}

FontFaceCheck CheckFontFace(std::string_view file, int index) {
    FontFaceCheck result;
    const Bytes b(file);
    Face face;
    face.bytes = &b;
    std::string& problem = result.problem;
    if (!FaceStart(b, index, face.start, problem)) return result;
    face.tableCount = b.U16(uint64_t{face.start} + 4);
    if (face.tableCount == 0 ||
        !b.Has(uint64_t{face.start} + 12, 16 * static_cast<uint64_t>(face.tableCount))) {
        problem = "the table directory (" + std::to_string(face.tableCount) +
                  " tables) runs past the end of the file";
        return result;
    }
    if (!FixedTables(face, problem)) return result;
    Table cmap, glyf, loca, cff;
    if (!Required(face, "cmap", 4, cmap, problem)) return result;
    face.cff = !face.Find("glyf").present();
    if (face.cff) {
        if (!Required(face, "CFF ", 4, cff, problem)) return result;
        result.cffOffset = cff.offset;
        result.cffLength = cff.length;
    } else {
        if (!Required(face, "glyf", 0, glyf, problem) ||
            !Required(face, "loca", 0, loca, problem)) {
            return result;
        }
        if (face.locaFormat != 0 && face.locaFormat != 1) {
            problem = "'head' names glyph offsets of format " + std::to_string(face.locaFormat) +
                      " (0 or 1 expected)";
            return result;
        }
    }
    problem = font::CheckCmap(face);
    if (problem.empty()) problem = face.cff ? font::CheckCff(face) : font::CheckGlyf(face);
    if (!problem.empty()) return result;
    result.glyphCount = static_cast<int>(face.glyphCount);

    for (const char* tag : {"kern", "GPOS"}) {
        const Table t = face.Find(tag);
        if (!t.present()) continue;
        std::string why = !b.Has(t.offset, t.length) ? Past(tag, t, b)
                          : tag[0] == 'k'            ? font::CheckKern(face)
                                                     : font::CheckGpos(face);
        if (why.empty()) continue;
        (tag[0] == 'k' ? result.dropKern : result.dropGpos) = true;
        if (!result.kerningProblem.empty()) result.kerningProblem += "; ";
        result.kerningProblem += why;
    }
    return result;
}

}  // namespace bh
