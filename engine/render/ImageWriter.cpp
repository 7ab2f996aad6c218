#include "engine/render/ImageWriter.h"

#include <algorithm>

#include "engine/platform/FileSystem.h"

// The one place stb_image_write's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace bh {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool ImageWriter::WritePng(const std::string& file, int width, int height,
                           const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4)) {
        return false;
    }
    return fs::WriteFileAtomic(file, png);
}

void ImageWriter::FlipRows(int width, int height, std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<long>(row * y),
                         rgba.begin() + static_cast<long>(row * (y + 1)),
                         rgba.begin() + static_cast<long>(row * (height - 1 - y)));
    }
}

}  // namespace bh
