#pragma once
// A label. Set `text` and the look fields from code as you would on any label; the layout is
// rebuilt only when one of them changes. fontSize is the em size in canvas units.
//
// The label also answers the material-style colour names content and game code use on text:
// "_FaceColor" (multiplies the label's colour, white by default) and "_OutlineColor" with
// "_OutlineWidth" (an outline around the letters, 0 wide by default).
//
// Outline and shadow sizes are pixels of a screen 1080 pixels across its short side, scaled
// to the real screen (Screen::referenceScale): an outline of 6.5 is 0.6 % of the width on
// every phone, on a HUD title and on a count standing in the world alike, however far the
// label is scaled or however far off it stands.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace bh {

class Text : public Graphic {
    BH_TYPE(Text, Graphic)
public:
    Text();

    std::string text;
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextBoxAlignment alignment = TextBoxAlignment::MiddleCenter;
    bool wrapping = true;
    float lineSpacing = 1;
    // Shrinks the text (down to minFontSize) until it fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    // The language whose glyph forms to use ("ja", "zh-Hant"); empty: the system language.
    std::string language;
    Color faceColor = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;
    // Above 0: the outline is the label's own colour at this lightness (Color::WithLightness),
    // a darker shade of whatever colour the label is given (a theme's); outlineColor then
    // gives only the outline's alpha.
    float outlineShade = 0;
    // A soft shadow of the letters and their outline, shadowOffset below them; none while
    // its alpha is 0.
    Color shadowColor = Color(0, 0, 0, 0);
    float shadowOffset = 4;
    // Characters the label will show later, such as a counter's digits: rastered with its
    // layout, so a number changing in play does not raster glyphs then.
    std::string preloadCharacters;
    // Raster size in pixels per em for a label whose size on screen keeps changing (one in
    // the world that the camera comes up to); 0 follows its size on screen.
    float rasterPixels = 0;

    bool SetMaterialColor(std::string_view property, const Color& value);
    bool GetMaterialColor(std::string_view property, Color& value) const;
    bool SetMaterialFloat(std::string_view property, float value);

    // Width of the text on one line, and the height of the text wrapped in the current
    // rectangle, in canvas units.
    float preferredWidth();
    float preferredHeight();
    // The outline's colour as drawn (before tint and fades).
    Color outlineDrawn() const;
    // The size actually drawn after best fit (the last layout's).
    float fontSizeUsed() const { return layout_.fontSize(); }
    const TextLayout& layout() const { return layout_; }

    // For input fields: a caret after the last character.
    void SetCaret(bool visible, const Color& color, float width);

    void Emit(const UiEmitContext& ctx) override;

private:
    void Refresh(float width, float height, float pixelsPerUnit, const Canvas* canvas);
    // The label's scale relative to `canvas`, its nearest canvas (the smaller of x and y).
    float OwnScale(const Canvas* canvas) const;

    TextLayout layout_;
    std::u32string decoded_;
    std::string cachedText_;
    std::string cachedLanguage_;
    TextSettings cachedSettings_;
    bool laidOut_ = false;
    int preloadedBucket_ = -1;
    bool caretVisible_ = false;
    Color caretColor_ = Color::black();
    float caretWidth_ = 2;
};

}  // namespace bh
