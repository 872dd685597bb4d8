/*
 * Turns code points into placed, measured glyphs: an atlas for one style and size looks a glyph up
 * in its own cache and, on a miss, rasterises it from its face, then from the fallback, into a
 * coverage page. Faces are kept by path, and the pages with their pen position are shared by every
 * atlas, so filling one atlas moves the pen for all. A face that failed to load is kept as well,
 * marked unusable, and its users fall back to estimated metrics or blank glyphs. Separate from the
 * atlases, single glyph masks can be drawn alone, and UTF-8 is converted both ways.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb/stb_truetype.h>

#include "core/Log.h"

namespace swish {

// One loaded font file, or the record of a failed load. `info` points into `data`, so the bytes
// must stay in place for as long as the face is used.
struct FontAtlas::Face {
    // The font file, mapped rather than read: the rasteriser touches only the tables and the
    // outlines of the glyphs a game draws, a small part of a face with thousands of glyphs, and
    // only those pages are ever in memory.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::vector<unsigned char> copy;  // where a file cannot be mapped
    stbtt_fontinfo info{};
    // Set only once stb_truetype has accepted the file; `info` must not be handed to the library
    // while this is false.
    bool ok = false;

    Face() = default;
    // A copied face would unmap the same memory a second time.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        // With bytes in `copy` the vector frees them; otherwise a non-null `data` is a mapping of
        // exactly `size` bytes.
        if (data && copy.empty()) munmap(const_cast<unsigned char*>(data), size);
    }
};

namespace {

constexpr int kPageSize = 512;
// The largest face the game maps (the fallback's many-script collection is about 5 MB), and the
// largest glyph box it draws for a height: a damaged face asks for no more than this.
constexpr std::size_t kMaxFontBytes = 64u << 20;
constexpr int kMaxGlyphSide = 2048;
// Empty pixels kept between glyphs and along the page's edges, so that sampling at one glyph's
// border does not pick up its neighbour.
constexpr int kPadding = 1;

std::map<FontStyle, std::string>& FontFiles() {
    static std::map<FontStyle, std::string> files = {
        {FontStyle::Regular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {FontStyle::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {FontStyle::Icon, "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
    };
    return files;
}

const char* kFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Never returns null: on failure the face comes back with `ok` false, and since FaceFor keeps it,
// the file is not tried again and the log line is written once.
std::unique_ptr<FontAtlas::Face> LoadFace(const std::string& path) {
    auto face = std::make_unique<FontAtlas::Face>();
    // Never waiting on a FIFO put in a font's place, and only a plain file of a font's size.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxFontBytes) {
        if (fd >= 0) close(fd);
        LogLine("font: cannot read ", path, " as a font file of at most ", kMaxFontBytes >> 20, " MiB; texts in it show as blanks");
        return face;
    }
    face->size = static_cast<std::size_t>(st.st_size);
    void* mapped = mmap(nullptr, face->size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
        face->data = static_cast<const unsigned char*>(mapped);
    } else {
        face->copy.resize(face->size);
        const ssize_t got = pread(fd, face->copy.data(), face->size, 0);
        // A short read leaves only the bytes that arrived, and a failed one leaves none, which the
        // null check on `data` below turns into a failed face.
        face->copy.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        face->size = face->copy.size();
        face->data = face->copy.empty() ? nullptr : face->copy.data();
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (!face->data) {
        LogLine("font: cannot read ", path, "; texts in it show as blanks");
        return face;
    }
    // Index 0 is the first font of a collection, or the sole font of a plain file; a negative
    // offset means the data is neither.
    const int offset = stbtt_GetFontOffsetForIndex(face->data, 0);
    face->ok = offset >= 0 && stbtt_InitFont(&face->info, face->data, offset) != 0;
    if (!face->ok) LogLine("font: ", path, " is not a font file this game can read");
    return face;
}

// Every atlas's glyphs share one set of coverage pages: a text at a new size adds a few glyphs
// to the page in hand rather than opening a page of its own, and the UI draws most of its texts
// from one texture.
struct GlyphPages {
    std::vector<std::shared_ptr<Image>> pages;
    int penX = 0, penY = 0, rowHeight = 0;

    // Room for a w x h glyph: the page it goes on and its top-left corner there.
    Image& Place(int w, int h, int& x, int& y) {
        // The row is full: the next starts below the tallest glyph of this one. At pen 505 a glyph
        // 10 wide needs 505 + 10 + 1 = 516 of 512 pixels, so it wraps.
        if (pages.empty() || penX + w + kPadding > kPageSize) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        // Checked after the wrap, since a new row may itself fall off the page. The space left on
        // the old page is given up, because glyphs are only added to the last one.
        if (pages.empty() || penY + h + kPadding > kPageSize) {
            auto page = std::make_shared<Image>();
            page->width = page->height = kPageSize;
            page->channels = 1;
            page->rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
            pages.push_back(page);
            penX = penY = kPadding;
            rowHeight = 0;
        }
        x = penX;
        y = penY;
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        return *pages.back();
    }
};

GlyphPages& Pages() {
    static GlyphPages pages;
    return pages;
}

// Faces are held by pointer, so a returned reference stays good as more are added, and two styles
// set to one path share a face.
FontAtlas::Face& FaceFor(const std::string& path) {
    static std::map<std::string, std::unique_ptr<FontAtlas::Face>> faces;
    auto& f = faces[path];
    if (!f) f = LoadFace(path);
    return *f;
}

}  // namespace

// Looks only in the style's own face, without the fallback. No value means an unusable face or a
// height that is not positive (NaN included); an empty mask means there is nothing to draw.
std::optional<GlyphMask> RasteriseGlyph(FontStyle style, std::uint32_t codepoint, float pixelHeight) {
    FontAtlas::Face& face = FaceFor(FontFiles()[style]);
    if (!face.ok || !(pixelHeight > 0.0f)) return std::nullopt;
    const float scale = stbtt_ScaleForPixelHeight(&face.info, pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    GlyphMask mask;
    if (x1 <= x0 || y1 <= y0) return mask;
    // A height of 32 allows boxes up to 32 * 4 + 16 = 144 pixels a side; from 508 upwards the
    // fixed maximum applies.
    const int limit = std::min(kMaxGlyphSide, static_cast<int>(std::ceil(pixelHeight)) * 4 + 16);
    if (x1 - x0 > limit || y1 - y0 > limit) return mask;
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    stbtt_MakeCodepointBitmap(&face.info, mask.coverage.data(), mask.width, mask.height, mask.width, scale, scale,
                              static_cast<int>(codepoint));
    return mask;
}

std::size_t FontAtlas::PageCount() { return Pages().pages.size(); }

// Glyphs and line metrics an atlas already holds stay as they were made, so this has to come
// before the style's first use.
void FontAtlas::SetFontFile(FontStyle style, const std::string& path) { FontFiles()[style] = path; }

FontAtlas& FontAtlas::Get(FontStyle style, int pixelSize) {
    static std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases;
    // Clamped before the lookup, so requests for 300 and 256 share one atlas, whose pixelSize()
    // reads 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& a = atlases[{static_cast<int>(style), pixelSize}];
    // The constructor is private, which rules out make_unique here.
    if (!a) a.reset(new FontAtlas(style, pixelSize));
    return *a;
}

// Icon atlases take their line metrics from the regular text face, so icons sit on the same lines
// as text of that size.
FontAtlas::FontAtlas(FontStyle style, int pixelSize) : _style(style), _size(pixelSize) {
    Face& face = FaceFor(FontFiles()[style == FontStyle::Icon ? FontStyle::Regular : style]);
    if (face.ok) {
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&face.info, &asc, &desc, &gap);
        const float k = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelSize));
        _ascent = asc * k;
        _descent = desc * k;
        // The descent is negative, so subtracting it adds to the height; the estimates below
        // follow suit, with 0.93 + 0.24 = 1.17.
        _lineHeight = (asc - desc + gap) * k;
    } else {
        _ascent = pixelSize * 0.93f;
        _descent = -pixelSize * 0.24f;
        _lineHeight = pixelSize * 1.17f;
    }
}

// False means this face lacks the glyph and GetGlyph should try the next one; true ends the
// search, even where the glyph has an advance but no picture.
bool FontAtlas::Rasterise(Face& face, std::uint32_t cp, Glyph& out) {
    if (!face.ok) return false;
    const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
    // Index 0 is the font's own missing-glyph shape, refused here so that another face gets its
    // chance.
    if (index == 0) return false;
    const float k = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(_size));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &adv, &lsb);
    out.advance = adv * k;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, index, k, k, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;  // blank (space)
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return true;

    int px = 0, py = 0;
    Image& page = Pages().Place(w, h, px, py);
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, k, k, index);
    // The bitmap's rows are packed tightly while the page's are kPageSize apart, hence a copy row
    // by row.
    for (int y = 0; y < h; ++y)
        std::copy_n(bitmap.data() + static_cast<std::size_t>(y) * w, w,
                    page.rgba.data() + static_cast<std::size_t>(py + y) * kPageSize + px);
    // Glyphs handed out earlier share this page, whose pixels have just changed in place; the
    // version marks the change.
    ++page.version;
    const float s = 1.0f / kPageSize;
    out.page = Pages().pages.back();
    out.uv = {px * s, py * s, (px + w) * s, (py + h) * s};
    // The library measures y downwards from the baseline, the UI upwards. A box from y0 = -12 to
    // y1 = 3 gets an offset of -3 and a height of 15, so its top stands 12 above the baseline.
    out.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// The outcome is cached even when no face has the glyph, so the faces are searched once per code
// point. Map entries do not move, so the returned reference outlasts later additions.
const Glyph& FontAtlas::GetGlyph(std::uint32_t cp) {
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return it->second;
    Glyph g;
    bool found = Rasterise(FaceFor(FontFiles()[_style]), cp, g);
    if (!found && _style == FontStyle::Icon) found = Rasterise(FaceFor(FontFiles()[FontStyle::Regular]), cp, g);
    if (!found) found = Rasterise(FaceFor(kFallbackFile), cp, g);
    if (!found) g.advance = _size * 0.5f;
    return _glyphs.emplace(cp, g).first->second;
}

// Uses the same scale as the advances, so the result can be added to them directly.
float FontAtlas::Kerning(std::uint32_t a, std::uint32_t b) const {
    Face& face = FaceFor(FontFiles()[_style]);
    if (!face.ok) return 0.0f;
    const float k = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(_size));
    return stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(a), static_cast<int>(b)) * k;
}

// The lead byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC.
void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A byte that starts no sequence, or whose sequence would run past the end, yields one U+FFFD and
// advances one byte, so a string ending in E2 82 gives two of them.
std::vector<std::uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace swish
