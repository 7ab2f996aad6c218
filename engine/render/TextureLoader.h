#pragma once
// PNG images from the content folder as textures. Loaded once per world and kept in the
// resource cache under their path (extension included), like every other asset.
#include <cstdint>
#include <string>

namespace bh {

class Texture2D;

class TextureLoader {
public:
    // "Sprites/Star.png" names assets/Sprites/Star.png. nullptr (with the reason in the log)
    // when the path is refused, the file is missing or it is not an image.
    static Texture2D* Load(const std::string& path);
    static Texture2D* Load(const std::string& path, std::string& error);
    // Decodes PNG (or any format stb_image reads) bytes into a new texture; nullptr on failure.
    static Texture2D* Decode(const std::string& bytes, std::string& error);
    // Checks PNG bytes (signature, chunk layout, every chunk's checksum, the header's size)
    // and makes a texture that decodes them when its pixels are first used; nullptr with the
    // reason when they are not a PNG image we can read.
    static Texture2D* DecodeLater(std::string bytes, std::string& error);
    // Decodes PNG bytes of a w x h image into `rgba` (w * h * 4 bytes).
    static bool DecodeInto(const std::string& bytes, int w, int h, uint8_t* rgba,
                           std::string& error);
};

}  // namespace bh
