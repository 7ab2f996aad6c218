#pragma once
// A colour picker with a colour-code text field. While its object is active and the game
// runs in a window, the developer overlay draws it (hue wheel, swatch, "RRGGBB" code) over
// the element's rectangle; headless it keeps its value and events all the same. The code
// text reads as Color::ToHex writes it ("RRGGBB", or "RRGGBBAA" when not opaque).
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace bh {

class ColorPicker final : public Component {
    BH_TYPE(ColorPicker, Component)
public:
    std::string title = "Colour";
    bool showAlpha = false;
    UiEvent<Color> onValueChanged;

    const Color& color() const { return color_; }
    // Both fire onValueChanged when the colour changes.
    void SetColor(const Color& c);
    // False (colour unchanged) when the text is not a colour code; "#" is optional.
    bool SetHexText(const std::string& hex);
    const std::string& hexText() const { return hex_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawOverlay();
    Color color_ = Color::white();
    std::string hex_ = "FFFFFF";
    int panel_ = 0;
};

}  // namespace bh
