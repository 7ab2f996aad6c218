#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/FontFace.h"

namespace bh {
namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

constexpr char32_t kPhraseMark = 0x200B;  // zero-width space

bool IsSpace(char32_t c) {
    return c == ' ' || c == 0x3000 || c == '\t' || c == kPhraseMark;
}

bool IsHyphen(char32_t c) {
    return c == '-' || c == 0x2010 || c == 0x2013 || c == 0x2014;
}

// Characters that may not begin a line (closing marks, small kana, prolonged sound mark).
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"!%),.:;?]}\u00BB\u2019\u201D\u2026\u2025\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
        U"\u3011\u3015\u3017\u3019\u301F\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u308E\u3095\u3096\u309B\u309C\u309D\u309E\u30A0\u30A1\u30A3\u30A5\u30A7"
        U"\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01"
        U"\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF5E\u301C";
    return kSet.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line (opening marks).
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D"
        U"\uFF08\uFF3B\uFF5B\uFF5F";
    return kSet.find(c) != std::u32string_view::npos;
}

}  // namespace

void TextLayout::Shape(std::u32string_view text, const TextSettings& settings) {
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* primary = fonts.PrimaryFace(settings.style);
    if (primary) {
        ascent_ = primary->ascent();
        descent_ = primary->descent();
        gap_ = primary->lineGap();
    }
    items_.clear();
    phrasesMarked_ = text.find(kPhraseMark) != std::u32string_view::npos;
    const FontFace* previousFace = nullptr;
    int previousGlyph = 0;
    for (char32_t cp : text) {
        Item item{nullptr, 0, 0, 0, cp};
        if (cp == '\n' || cp == '\r') {
            item.cp = '\n';
            items_.push_back(item);
            previousFace = nullptr;
            continue;
        }
        if (cp == '\t') {
            if (primary) item.advance = primary->Advance(primary->GlyphIndex(' ')) * 4;
            items_.push_back(item);
            previousFace = nullptr;
            continue;
        }
        if (cp < 0x20 || cp == 0x200B || cp == 0xFEFF) {  // controls and zero-width marks
            items_.push_back(item);
            previousFace = nullptr;
            continue;
        }
        const FontFace* face = fonts.FaceFor(cp, settings.style, settings.language);
        int glyph = 0;
        if (face) {
            glyph = face->GlyphIndex(cp);
        } else {
            face = primary;  // its missing-glyph box
        }
        if (face) {
            item.face = face;
            item.glyph = glyph;
            item.advance = face->Advance(glyph);
            if (face == previousFace) item.kern = face->Kerning(previousGlyph, glyph);
            item.advance += item.kern;
        } else {
            item.advance = 0.5f;
        }
        items_.push_back(item);
        previousFace = face;
        previousGlyph = glyph;
    }
}

bool TextLayout::CanBreakBefore(int i) const {
    if (i <= 0) return false;
    const char32_t prev = items_[i - 1].cp;
    const char32_t cur = items_[i].cp;
    if (IsSpace(cur)) return false;  // spaces hang at the end of the line
    if (IsSpace(prev)) return true;
    if (NoLineStart(cur) || NoLineEnd(prev)) return false;
    if (IsHyphen(prev)) return true;
    // Marked phrases break only at their marks (a space, above).
    return !phrasesMarked_ && (IsCjk(prev) || IsCjk(cur));
}

void TextLayout::Break(float maxWidthEm) {
    lines_.clear();
    brokeWord_ = false;
    const int n = static_cast<int>(items_.size());
    const auto width = [&](int start, int end) {
        while (end > start && IsSpace(items_[end - 1].cp)) --end;
        float w = 0;
        for (int i = start; i < end; ++i)
            w += i == start ? items_[i].advance - items_[i].kern : items_[i].advance;
        return w;
    };
    int start = 0;
    while (start <= n) {
        float x = 0;
        int lastBreak = -1;
        int i = start;
        bool ended = false;
        for (; i < n; ++i) {
            const Item& it = items_[i];
            if (it.cp == '\n') {
                lines_.push_back({start, i, width(start, i)});
                start = i + 1;
                ended = true;
                break;
            }
            const float advance = i == start ? it.advance - it.kern : it.advance;
            if (maxWidthEm > 0 && i > start && !IsSpace(it.cp) &&
                x + advance > maxWidthEm * 1.0001f) {
                // Break right here when allowed, else at the last chance on the line, else
                // (one long word) mid-word.
                const bool here = CanBreakBefore(i);
                if (!here && lastBreak <= start) brokeWord_ = true;
                const int end = here ? i : (lastBreak > start ? lastBreak : i);
                lines_.push_back({start, end, width(start, end)});
                start = end;
                ended = true;
                break;
            }
            if (CanBreakBefore(i)) lastBreak = i;
            x += advance;
        }
        if (!ended) {
            lines_.push_back({start, n, width(start, n)});
            break;
        }
        if (start == n && !items_.empty() && items_[n - 1].cp == '\n') {
            lines_.push_back({n, n, 0});  // a trailing line break opens an empty line
            break;
        }
    }
}

float TextLayout::PreferredWidth(std::u32string_view text, const TextSettings& settings) {
    TextLayout layout;
    layout.Shape(text, settings);
    layout.Break(0);
    float w = 0;
    for (const Line& l : layout.lines_) w = std::max(w, l.width);
    return w * settings.fontSize;
}

void TextLayout::Build(std::u32string_view text, const TextSettings& s, FontAtlas& atlas) {
    Shape(text, s);
    const float lineEm = (ascent_ - descent_ + gap_) * s.lineSpacing;
    const auto blockHeight = [&](float size, int lines) {
        return ((ascent_ - descent_) + static_cast<float>(std::max(lines, 1) - 1) * lineEm) * size;
    };
    const auto fits = [&](float size) {
        Break(s.wrap && s.width > 0 ? s.width / size : 0);
        float widest = 0;
        for (const Line& l : lines_) widest = std::max(widest, l.width);
        const bool wide = !s.wrap && widest * size > s.width * 1.0001f;
        const bool tall = blockHeight(size, static_cast<int>(lines_.size())) > s.height * 1.0001f;
        return !wide && !tall && !brokeWord_;
    };

    float size = std::max(s.fontSize, 0.01f);
    if (s.bestFit && s.width > 0 && s.height > 0 && s.minFontSize < size && !fits(size)) {
        float lo = std::max(s.minFontSize, 0.01f), hi = size;
        if (fits(lo)) {
            for (int k = 0; k < 10 && hi - lo > 0.25f; ++k) {
                const float mid = (lo + hi) * 0.5f;
                (fits(mid) ? lo : hi) = mid;
            }
        }
        size = lo;
    }
    Break(s.wrap && s.width > 0 ? s.width / size : 0);
    fontSize_ = size;

    const int lines = static_cast<int>(lines_.size());
    const float blockH = blockHeight(size, lines);
    float top = s.height;
    switch (s.alignment) {
        case TextBoxAlignment::MiddleLeft:
        case TextBoxAlignment::MiddleCenter:
        case TextBoxAlignment::MiddleRight:
            top = s.height * 0.5f + blockH * 0.5f;
            break;
        case TextBoxAlignment::LowerLeft:
        case TextBoxAlignment::LowerCenter:
        case TextBoxAlignment::LowerRight:
            top = blockH;
            break;
        default:
            break;
    }
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right

    const int bucket = FontAtlas::BucketFor(size * s.pixelsPerUnit);
    glyphs_.clear();
    width_ = 0;
    float baseline = top - ascent_ * size;
    caretX_ = 0;
    caretBaseline_ = baseline;
    for (int li = 0; li < lines; ++li) {
        const Line& line = lines_[li];
        const float lineWidth = line.width * size;
        width_ = std::max(width_, lineWidth);
        float pen =
            column == 0 ? 0 : (column == 1 ? (s.width - lineWidth) * 0.5f : s.width - lineWidth);
        for (int i = line.start; i < line.end; ++i) {
            const Item& it = items_[i];
            pen += (i == line.start ? 0.0f : it.kern) * size;
            if (it.face && !FontLibrary::IsInvisible(it.cp)) {
                const AtlasGlyph& g = atlas.Get(*it.face, it.glyph, bucket);
                if (g.page >= 0) {
                    const float k = size / g.pixelsPerEm;
                    LaidGlyph lg;
                    lg.x0 = pen + static_cast<float>(g.left) * k;
                    lg.y1 = baseline - static_cast<float>(g.top) * k;
                    lg.x1 = lg.x0 + static_cast<float>(g.w) * k;
                    lg.y0 = lg.y1 - static_cast<float>(g.h) * k;
                    lg.glyph = &g;
                    glyphs_.push_back(lg);
                }
            }
            pen += (it.advance - it.kern) * size;
        }
        caretX_ = pen;
        caretBaseline_ = baseline;
        if (li + 1 < lines) baseline -= lineEm * size;
    }
    if (lines == 0) caretX_ = column == 0 ? 0 : (column == 1 ? s.width * 0.5f : s.width);
    height_ = blockH;
    lineCount_ = lines;
    caretHeight_ = (ascent_ - descent_) * size;
}

}  // namespace bh
