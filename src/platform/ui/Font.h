// Fonts for UI text: DejaVu Sans (regular and bold), the icon font, and a CJK face for the few
// Chinese texts, rasterised on demand into glyph atlases (coverage Images the renderer draws from,
// shared by every face and size).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish {

enum class FontStyle { Regular, Bold, Icon };

struct Glyph {
    std::shared_ptr<const Image> page;  // nullptr for blank glyphs (space)
    glm::vec4 uv{0.0f};                 // u0, v0, u1, v1 (v from the top)
    glm::vec2 offset{0.0f};             // lower-left corner relative to the pen on the baseline
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

// One face at one pixel size (the em square in design pixels).
class FontAtlas {
public:
    static FontAtlas& Get(FontStyle style, int pixelSize);
    // Points a style at another font file (before its first use), e.g. a bundled copy.
    static void SetFontFile(FontStyle style, const std::string& path);

    // The glyph of `codepoint`, from this face or the CJK fallback; a box-less blank glyph of
    // half an em when no face has it (or no font file could be read).
    const Glyph& GetGlyph(std::uint32_t codepoint);
    float Kerning(std::uint32_t a, std::uint32_t b) const;
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }  // negative
    float lineHeight() const { return _lineHeight; }
    int pixelSize() const { return _size; }
    // The coverage pages all atlases' glyphs are packed into so far.
    static std::size_t PageCount();

    struct Face;

private:
    FontAtlas(FontStyle style, int pixelSize);
    bool Rasterise(Face& face, std::uint32_t codepoint, Glyph& out);

    FontStyle _style;
    int _size;
    float _ascent = 0.0f, _descent = 0.0f, _lineHeight = 0.0f;
    std::map<std::uint32_t, Glyph> _glyphs;
};

// One glyph drawn alone, as coverage from 0 to 255, for pictures made from a font's glyphs.
struct GlyphMask {
    int width = 0, height = 0;              // 0 x 0 for a blank glyph
    std::vector<unsigned char> coverage;    // width x height, the top row first
};

// The glyph of `codepoint` in the face of `style`, scaled so the face's full height is
// `pixelHeight` pixels; none when the font file cannot be read.
std::optional<GlyphMask> RasteriseGlyph(FontStyle style, std::uint32_t codepoint, float pixelHeight);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::vector<std::uint32_t> DecodeUtf8(const std::string& s);
// Appends code point `cp` to `out` as UTF-8.
void AppendUtf8(std::uint32_t cp, std::string& out);

}  // namespace swish
