#pragma once
// PNG files from RGBA pixels (screenshots, test output).
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

class ImageWriter {
public:
    // `rgba` holds width * height * 4 bytes, row 0 at the top. False when encoding or
    // writing fails.
    static bool WritePng(const std::string& file, int width, int height,
                         const std::vector<uint8_t>& rgba);
    // Turns an image upside down in place (GL reads rows from the bottom).
    static void FlipRows(int width, int height, std::vector<uint8_t>& rgba);
};

}  // namespace bh
