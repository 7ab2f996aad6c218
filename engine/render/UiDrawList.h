#pragma once
// What the interface hands the renderer each frame: textured, coloured triangles in window
// pixels (origin bottom-left, y up), drawn in order after every 3D camera, with alpha
// blending and no depth test. The interface fills it in AfterUpdate; the renderer draws it
// in Render and leaves it for the next fill.
#include <cstdint>
#include <vector>

namespace bh {

class Texture2D;

struct UiVertex {
    float x, y;     // window pixels
    float u, v;     // texture coordinates, v = 0 at the top row of the image
    uint32_t rgba;  // colour (r in the low byte), multiplied with the texture
};

struct UiDrawCommand {
    Texture2D* texture;  // nullptr: plain colour
    uint32_t firstIndex;
    uint32_t indexCount;
    // Scissor in window pixels (x, y from bottom-left, width, height); width < 0: none.
    int clipX = 0, clipY = 0, clipW = -1, clipH = -1;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool empty() const { return commands.empty(); }
};

// The renderer draws whatever list is installed here (one per world; null draws nothing).
class UiDrawTarget {
public:
    static void Install(const UiDrawList* list);
    static const UiDrawList* Current();
};

}  // namespace bh
