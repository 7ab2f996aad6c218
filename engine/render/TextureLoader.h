#pragma once
// PNG images from the content folder as textures. Loaded once per world and kept in the
// resource cache under their path (extension included), like every other asset.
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
};

}  // namespace bh
