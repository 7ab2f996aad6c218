#pragma once
// Fills a UiDrawList: quads and fans in window pixels, merged into one draw command for as
// long as the texture and the clip stay the same. Storage is kept between frames.
#include <cstdint>

#include "engine/render/UiDrawList.h"
#include "engine/scene/Color.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/UiRect.h"

namespace bh {

class Texture2D;

class UiDrawBuilder {
public:
    void Begin(UiDrawList& list);
    // Scissor in window pixels for what follows; an empty optional rect (width < 0): none.
    void SetClip(const UiRect* clip);

    // Corners in order lower-left, upper-left, upper-right, lower-right.
    void Quad(Texture2D* texture, const Vector2 pos[4], const Vector2 uv[4], uint32_t rgba);
    // A fan around pos[0] through pos[1..n-1].
    void Fan(Texture2D* texture, const Vector2* pos, const Vector2* uv, int n, uint32_t rgba);

    int quadCount() const { return quads_; }
    static uint32_t Pack(const Color& c);

private:
    void Use(Texture2D* texture);

    UiDrawList* list_ = nullptr;
    int clipX_ = 0, clipY_ = 0, clipW_ = -1, clipH_ = -1;
    int quads_ = 0;
};

}  // namespace bh
