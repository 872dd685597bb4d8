/*
 * Turns a marked-up string into positioned glyph quads. ParseMarkup reduces the string to styled
 * characters, LayoutText breaks those into lines and places them in a box, and Populate emits
 * quads from the result. Layout, Fits and Populate share one cached layout through LayoutFor,
 * which also does the shrinking, while Measure lays the text out afresh and leaves the cache
 * alone. The y axis points up, so lines are placed from the top downwards.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace swish {

namespace {

// Characters that allow a line break before them without a space; the ranges take in kana, Hangul
// syllables and full-width forms besides ideographs.
bool IsCjk(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Styled {
    std::uint32_t cp;
    glm::vec4 color;
    bool hasColor;
    bool bold;
    int size;
};

// Splits markup from characters. Unknown or malformed tags are shown as typed.
std::vector<Styled> ParseMarkup(const std::string& text, int baseSize, bool rich) {
    std::vector<Styled> out;
    // Open tags stack, so a closing tag brings back the enclosing colour or size. Bold is a count,
    // so nested bold needs as many closes.
    std::vector<glm::vec4> colors;
    std::vector<int> sizes;
    int bold = 0;
    const std::vector<std::uint32_t> cps = DecodeUtf8(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == '<') {
            std::size_t j = i + 1;
            std::string tag;
            while (j < cps.size() && cps[j] != '>' && cps[j] < 0x80 && tag.size() < 32) tag += static_cast<char>(cps[j++]);
            if (j < cps.size() && cps[j] == '>') {
                bool known = true;
                glm::vec4 c;
                if (tag.rfind("color=", 0) == 0 && ParseHexColor(tag.substr(6), c))
                    colors.push_back(c);
                else if (tag == "/color")
                    colors.empty() ? void() : colors.pop_back();
                else if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag.rfind("size=", 0) == 0 && std::atoi(tag.c_str() + 5) > 0)
                    sizes.push_back(std::atoi(tag.c_str() + 5));
                else if (tag == "/size")
                    sizes.empty() ? void() : sizes.pop_back();
                else
                    known = false;
                if (known) {
                    i = j;
                    continue;
                }
            }
        }
        out.push_back(Styled{cps[i], colors.empty() ? glm::vec4(1.0f) : colors.back(), !colors.empty(), bold > 0,
                             sizes.empty() ? baseSize : sizes.back()});
    }
    return out;
}

struct Line {
    std::size_t begin, end;  // into the styled characters
    float width;
    float height;
    float ascent;
};

}  // namespace

// Writes out only on success, so a caller's colour survives a bad string. Alpha stays 255 for the
// six-digit form. Digits "80" give 8, then 8 * 16 + 0 = 128, about 0.5 after the division.
bool ParseHexColor(const std::string& t, glm::vec4& out) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < t.size(); ++k) {
        unsigned x = 0;
        for (int d = 0; d < 2; ++d) {
            const char ch = t[1 + k * 2 + d];
            x <<= 4;
            if (ch >= '0' && ch <= '9') x |= ch - '0';
            else if (ch >= 'a' && ch <= 'f') x |= ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') x |= ch - 'A' + 10;
            else return false;
        }
        v[k] = x;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.0f;
    return true;
}

std::string FormatN0(long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic is defined even for the lowest long long, whose magnitude
    // does not fit the signed type.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        // A comma goes where the digits still to come are a multiple of three: in 1234567 after
        // the 1 (six left) and the 4 (three left).
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
    }
    return negative ? "-" + out : out;
}

std::string FormatD(long long value, int width) {
    const bool negative = value < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    // The width counts digits, not the sign: -5 at width 3 gives -005.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

TextLayoutResult Text::LayoutText(const std::string& text, int fontSize, FontStyle style, TextAnchor anchor,
                                  float lineSpacing, bool wrap, bool richText, const UiRect& box) {
    TextLayoutResult result;
    result.fontSize = fontSize;
    const std::vector<Styled> chars = ParseMarkup(text, fontSize, richText);
    auto atlasOf = [&](const Styled& s) -> FontAtlas& {
        return FontAtlas::Get(s.bold && style == FontStyle::Regular ? FontStyle::Bold : style, s.size);
    };
    // Kerning applies only between neighbours of the same size. It is part of the advance, so
    // wrapping, trimming and placing must all use this function to agree on widths.
    auto advanceOf = [&](std::size_t i) {
        float a = atlasOf(chars[i]).GetGlyph(chars[i].cp).advance;
        if (i + 1 < chars.size() && chars[i + 1].size == chars[i].size && chars[i + 1].cp != '\n')
            a += atlasOf(chars[i]).Kerning(chars[i].cp, chars[i + 1].cp);
        return a;
    };

    // Break into lines.
    std::vector<Line> lines;
    const float maxWidth = wrap && box.size.x > 0.0f ? box.size.x : 1e9f;
    std::size_t start = 0;
    // The bound includes the end so that empty text, or text ending in a newline, still yields a
    // line there.
    while (start <= chars.size()) {
        float width = 0.0f;
        std::size_t i = start, lastBreak = std::string::npos;
        float widthAtBreak = 0.0f;
        bool hard = false;
        for (; i < chars.size(); ++i) {
            if (chars[i].cp == '\n') {
                hard = true;
                break;
            }
            const float adv = advanceOf(i);
            // The i > start test lets the first character in however narrow the box is, so each
            // line consumes something and the loop ends.
            if (width + adv > maxWidth && i > start) {
                if (chars[i].cp == ' ') {
                    lastBreak = i;
                    widthAtBreak = width;
                } else if (IsCjk(chars[i].cp)) {
                    lastBreak = i;
                    widthAtBreak = width;
                } else if (lastBreak == std::string::npos) {
                    lastBreak = i;  // a word longer than the line breaks anywhere
                    widthAtBreak = width;
                }
                break;
            }
            // Remember the latest break and the width before it. With 10-pixel advances and a
            // 50-pixel box, "ab cdef" overflows at e, so the line goes back to the space: it is
            // "ab", 20 wide, and the next one starts at c.
            if (chars[i].cp == ' ') {
                lastBreak = i;
                widthAtBreak = width;
            } else if (IsCjk(chars[i].cp) && i > start) {
                lastBreak = i;
                widthAtBreak = width;
            }
            width += adv;
        }
        Line line{start, i, width, 0.0f, 0.0f};
        std::size_t next = i + 1;
        if (!hard && i < chars.size()) {
            line.end = lastBreak;
            line.width = widthAtBreak;
            next = (chars[lastBreak].cp == ' ') ? lastBreak + 1 : lastBreak;
        }
        float asc = 0.0f, h = 0.0f;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            asc = std::max(asc, atlasOf(chars[k]).ascent());
            h = std::max(h, atlasOf(chars[k]).lineHeight());
        }
        // A line without characters takes the height of the text's own font, so blank lines keep
        // their room.
        if (h == 0.0f) {
            FontAtlas& a = FontAtlas::Get(style, fontSize);
            asc = a.ascent();
            h = a.lineHeight();
        }
        line.ascent = asc;
        line.height = h * lineSpacing;
        // Trailing spaces take no room when aligning.
        while (line.end > line.begin && chars[line.end - 1].cp == ' ') {
            --line.end;
            line.width -= advanceOf(line.end);
        }
        lines.push_back(line);
        if (next > chars.size()) break;
        start = next;
        // A wrap that drops the last space ends the text here with no extra empty line; after a
        // newline the loop runs once more to add one.
        if (start == chars.size() && !hard) break;
    }

    float total = 0.0f, widest = 0.0f;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
        result.lineWidths.push_back(l.width);
    }
    result.size = {widest, total};

    // Relies on the enumerators' order, three columns per row: MiddleRight is 5, giving column 2
    // and row 1.
    const int col = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    float top = box.max().y;
    if (row == 1) top = box.center().y + total / 2.0f;
    if (row == 2) top = box.min.y + total;
    float y = top;
    for (const Line& l : lines) {
        float x = box.min.x;
        if (col == 1) x = box.center().x - l.width / 2.0f;
        if (col == 2) x = box.max().x - l.width;
        // Half of the room added by line spacing goes above the glyphs. A 30-pixel line at spacing
        // 1.5 is 45 tall, so its baseline drops 7.5 further.
        const float baseline = y - l.ascent - (l.height - l.height / lineSpacing) / 2.0f;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Glyph& g = atlasOf(chars[k]).GetGlyph(chars[k].cp);
            TextGlyph tg;
            tg.codepoint = chars[k].cp;
            // Only the picture is snapped to whole pixels; the pen x keeps its fraction, so
            // rounding does not build up along the line.
            tg.box = UiRect{glm::vec2(std::round(x + g.offset.x), std::round(baseline + g.offset.y)), g.size};
            tg.color = chars[k].color;
            tg.hasColor = chars[k].hasColor;
            tg.glyph = &g;
            result.glyphs.push_back(tg);
            x += advanceOf(k);
        }
        y -= l.height;
    }
    return result;
}

const TextLayoutResult& Text::LayoutFor(const UiRect& rect) {
    // The key holds each input of the layout, so a new field that moves glyphs must join it. The
    // text's own colours, shadow and outline stay out because Populate applies them afterwards.
    // The next miss overwrites the layout returned here.
    Key key{text, fontSize, fontStyle, alignment, lineSpacing, wrap, richText, bestFit, minFontSize, rect.min, rect.size};
    if (_cached && key == _key) return _layout;
    _key = key;
    _cached = true;
    int size = fontSize;
    _layout = LayoutText(text, size, fontStyle, alignment, lineSpacing, wrap, richText, rect);
    while (bestFit && size > minFontSize && (_layout.size.x > rect.size.x + 0.5f || _layout.size.y > rect.size.y + 0.5f)) {
        // Steps down by a twelfth, at least one pixel: 36, 33, 31, 29. The minimum ends the loop
        // even if the text still overflows, and spans with a size tag keep their size throughout.
        size = std::max(minFontSize, size - std::max(1, size / 12));
        _layout = LayoutText(text, size, fontStyle, alignment, lineSpacing, wrap, richText, rect);
    }
    return _layout;
}

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->rect() : UiRect{});
}

std::string Text::Shown() const {
    std::string out;
    for (const Styled& c : ParseMarkup(text, fontSize, richText)) AppendUtf8(c.cp, out);
    return out;
}

bool Text::Fits() {
    RectTransform* rt = rectTransform();
    const UiRect box = rt ? rt->rect() : UiRect{};
    const TextLayoutResult& layout = LayoutFor(box);
    // Half a pixel either way is rounding, as the shrinking allows; the space a line keeps below
    // its descenders may overhang the box, as it holds no ink.
    const float leading = std::max(0.0f, FontAtlas::Get(fontStyle, layout.fontSize).lineHeight() * lineSpacing -
                                             static_cast<float>(layout.fontSize));
    // The leading comes off once, not per line. With a line height of 30, spacing 1 and font size
    // 24, two lines total 60 yet pass in a box 54 tall.
    return layout.size.x <= box.size.x + 0.5f && layout.size.y - leading <= box.size.y + 0.5f;
}

glm::vec2 Text::Measure(float width) const {
    const UiRect box{{0.0f, 0.0f}, {width, 0.0f}};
    // Measures at the full font size, even when bestFit would shrink the text in its box.
    return LayoutText(text, fontSize, fontStyle, TextAnchor::UpperLeft, lineSpacing, wrap && width > 0.0f, richText, box).size;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    return Measure(rt ? rt->rect().size.x : 0.0f).y;
}

void Text::Populate(UiGeometry& out, const UiRect& rect, float alpha) {
    const TextLayoutResult& layout = LayoutFor(rect);
    const glm::vec4 base = EffectiveColor(alpha);
    // Shadow, outline and faces go out in separate passes over the glyphs, so that no glyph's edge
    // is added after a neighbour's face.
    if (dropShadow) {
        glm::vec4 sc = shadowColor;
        sc.a *= base.a;
        for (const TextGlyph& g : layout.glyphs) {
            if (!g.glyph || !g.glyph->page) continue;
            UiRect b = g.box;
            b.min += glm::vec2(1.5f, -1.5f);
            out.Quad(b, sc, g.glyph->page, g.glyph->uv);
        }
    }
    if (outlineWidth > 0.0f) {
        glm::vec4 oc = outlineColor;
        oc.a *= base.a;
        static const glm::vec2 k_Around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const TextGlyph& g : layout.glyphs) {
            if (!g.glyph || !g.glyph->page) continue;
            for (const glm::vec2 d : k_Around) {
                UiRect b = g.box;
                b.min += d * outlineWidth;
                out.Quad(b, oc, g.glyph->page, g.glyph->uv);
            }
        }
    }
    for (const TextGlyph& g : layout.glyphs) {
        if (!g.glyph || !g.glyph->page) continue;
        glm::vec4 c = base;
        // A markup colour replaces the rgb of base and takes the state tint directly. Its alpha is
        // multiplied by that of base, so coloured spans fade with the rest.
        if (g.hasColor) c = glm::vec4(g.color.r * stateTint.r, g.color.g * stateTint.g, g.color.b * stateTint.b, g.color.a * base.a);
        out.Quad(g.box, c, g.glyph->page, g.glyph->uv);
    }
}

}  // namespace swish
