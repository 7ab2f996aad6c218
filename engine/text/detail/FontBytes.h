#pragma once
// What the font checks share: big-endian reads that answer 0 past the end of the file
// instead of reading on, the table directory of one face, and what the face's fixed tables
// say (glyph count, units per em, outline kind) once they passed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bh::font {

class Bytes {
public:
    explicit Bytes(std::string_view file)
        : p_(reinterpret_cast<const uint8_t*>(file.data())), n_(file.size()) {}

    size_t size() const { return n_; }
    // Whether bytes [offset, offset + length) are all inside the file.
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= n_ && length <= n_ - offset;
    }
    uint8_t U8(uint64_t at) const { return Has(at, 1) ? p_[at] : 0; }
    uint16_t U16(uint64_t at) const {
        return Has(at, 2) ? static_cast<uint16_t>(p_[at] << 8 | p_[at + 1]) : 0;
    }
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const {
        return Has(at, 4) ? (uint32_t{p_[at]} << 24 | uint32_t{p_[at + 1]} << 16 |
                             uint32_t{p_[at + 2]} << 8 | uint32_t{p_[at + 3]})
                          : 0;
    }
    bool Tag(uint64_t at, const char* tag) const {
        return Has(at, 4) && p_[at] == static_cast<uint8_t>(tag[0]) &&
               p_[at + 1] == static_cast<uint8_t>(tag[1]) &&
               p_[at + 2] == static_cast<uint8_t>(tag[2]) &&
               p_[at + 3] == static_cast<uint8_t>(tag[3]);
    }

private:
    const uint8_t* p_;
    size_t n_;
};

// Where a table lies in the file. stb_truetype takes an offset of 0 for "no such table".
struct Table {
    uint32_t offset = 0;
    uint32_t length = 0;
    bool present() const { return offset != 0; }
    uint64_t end() const { return uint64_t{offset} + length; }
};

// One face: where its table directory starts, and the figures the checks of the other
// tables need.
struct Face {
    const Bytes* bytes = nullptr;
    uint32_t start = 0;
    int tableCount = 0;
    uint32_t glyphCount = 0;  // maxp
    int locaFormat = 0;       // head: 0 short offsets, 1 long
    bool cff = false;         // outlines in 'CFF ' rather than 'glyf'

    // The first directory entry with this tag, as stb_truetype finds it; absent when none.
    Table Find(const char* tag) const;
};

// "table 'glyf' (bytes 1024 to 600000)".
std::string Describe(const char* tag, const Table& t);

// Each answers an empty string when stb_truetype's reads of that part stay in the file,
// else what is wrong.
std::string CheckCmap(const Face& face);
std::string CheckGlyf(const Face& face);
std::string CheckCff(const Face& face);
// Kerning is optional: a damaged table is left out rather than the face.
std::string CheckKern(const Face& face);
std::string CheckGpos(const Face& face);

}  // namespace bh::font
