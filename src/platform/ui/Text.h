// A text in the UI. Supports the markup the game's texts use — <color=#rrggbb>…</color>, <b>…</b>,
// <size=N>…</size> — line breaks, word wrap (CJK breaks between any two characters), nine
// alignments, and shrinking to fit. Layout is cached until something that affects it changes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace swish {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One laid-out glyph, in the text's own frame.
struct TextGlyph {
    std::uint32_t codepoint = 0;
    UiRect box;  // the glyph's picture
    glm::vec4 color{1.0f};
    bool hasColor = false;  // coloured by markup rather than by the text's colour
    const Glyph* glyph = nullptr;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};  // width of the longest line, height of all lines
    int fontSize = 0;      // after shrinking to fit
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;        // break lines at the box's width
    bool richText = true;    // read markup; off shows it as typed
    bool bestFit = false;    // shrink (down to minFontSize) until the text fits the box
    int minFontSize = 10;
    bool dropShadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    // A dark edge around every glyph, for text over a bright picture.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

    Text() { raycastTarget = false; }

    // Size the text takes laid out in a box `width` wide (no wrapping when width <= 0).
    glm::vec2 Measure(float width) const;
    float preferredWidth() const { return Measure(0.0f).x; }
    float preferredHeight() const;
    // The layout for the current box (cached).
    const TextLayoutResult& Layout();

    void Populate(UiGeometry& out, const UiRect& rect, float alpha) override;

    // The characters a player sees: the text without the markup it reads (all of it when
    // `richText` is off, so markup typed into such a text shows as typed).
    std::string Shown() const;
    // Whether the laid-out text (after shrinking, when it may) fits its box.
    bool Fits();

    // Lays out `text` in a box: shared by Text and its tests.
    static TextLayoutResult LayoutText(const std::string& text, int fontSize, FontStyle style, TextAnchor anchor,
                                       float lineSpacing, bool wrap, bool richText, const UiRect& box);

private:
    struct Key {
        std::string text;
        int fontSize;
        FontStyle style;
        TextAnchor alignment;
        float lineSpacing;
        bool wrap, richText, bestFit;
        int minFontSize;
        glm::vec2 min, size;
        bool operator==(const Key&) const = default;
    };
    const TextLayoutResult& LayoutFor(const UiRect& rect);
    Key _key{};
    bool _cached = false;
    TextLayoutResult _layout;
};

// "1234567" -> "1,234,567" (the "N0" format); negative numbers keep their sign.
std::string FormatN0(long long value);
// Zero-padded to `width` digits (the "D3" format for width 3).
std::string FormatD(long long value, int width);
// Parses "#rrggbb" or "#rrggbbaa"; false when it is neither.
bool ParseHexColor(const std::string& text, glm::vec4& out);

}  // namespace swish
