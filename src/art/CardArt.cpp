/*
 * Paints card pictures, item icons, achievement badges and the journey page as functions from a
 * pixel's u, v to a colour, which PaintCached runs. A painter turns u, v into a point with y up,
 * measures signed distances to shapes, lets Cover turn a distance into a soft edge and lays the
 * colour down with Put or Layer. Later calls cover earlier ones, so the order of the calls is the
 * stacking order. CardPicture starts from a court where the card has one, lets CardSubject paint
 * the subject over it, then shades the bottom and rounds the corners. RegisterCardSprites runs
 * once and files the cards, icons and badges under the names built here; journey pages are painted
 * on request from their nodes.
 */
#include "art/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/BallArt.h"
#include "art/ChestArt.h"
#include "art/CourtArt.h"
#include "art/Painting.h"
#include "art/UiArt.h"
#include "platform/ui/Sprite.h"

namespace swish::art {

namespace {

constexpr float kPi = 3.14159265f;

// Signed distances (negative inside), in the units of `p`.
float RoundBox(glm::vec2 p, glm::vec2 half, float radius) {
    // `half` includes the rounding: with half 0.5 and radius 0.1, the point (0.5, 0) gives q.x =
    // 0.1 and a distance of 0.1 - 0.1 = 0, so the side stays at 0.5. The first term measures
    // outside the inner box, the second inside it.
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(glm::vec2 p, float r) { return glm::length(p) - r; }
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping h keeps the nearest point between the two ends, which also gives round caps. The
    // floor under the divisor covers a = b: h becomes 0 and the result is the plain distance to a.
    const float h = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
// A five-pointed star of outer radius r, its inner corners at `inner` × r.
float Star(glm::vec2 p, float r, float inner = 0.45f) {
    const float a = std::atan2(p.x, p.y);
    const float sector = 2.0f * kPi / 5.0f;
    // atan2 gives negative angles on one half and fmod keeps the sign, so the sector is added and
    // the remainder taken again. The result runs from -36 to 36 degrees, and abs() then folds all
    // five points onto one half-point with a single edge to test.
    const float local = std::fmod(std::fmod(a, sector) + sector, sector) - sector * 0.5f;
    const glm::vec2 q = glm::length(p) * glm::vec2(std::sin(std::abs(local)), std::cos(local));
    // The edge from the tip (0, r) to the inner corner.
    const glm::vec2 tip(0.0f, r), corner(std::sin(sector * 0.5f) * r * inner, std::cos(sector * 0.5f) * r * inner);
    const glm::vec2 e = corner - tip, w = q - tip;
    // The cross product tells which side of the edge q lies on. For the centre, w = (0, -r) and
    // e.x is positive, so side is negative and the centre counts as inside.
    const float side = e.x * w.y - e.y * w.x;
    return Segment(q, tip, corner) * (side < 0.0f ? -1.0f : 1.0f);
}
// A closed polygon: distance to its edges, negative inside (even-odd).
template <std::size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the edge that closes the shape is tested as
    // well. The corners may run either way round.
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        d = std::min(d, Segment(p, v[j], v[i]));
        // One strict comparison on both ends counts a corner shared by two edges consistently. It
        // is also false for a level edge, and && then skips the division, which would otherwise be
        // by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}
// Coverage of a shape at distance d for a pixel `px` wide: smooth edges at any size.
float Cover(float d, float px) { return glm::clamp(0.5f - d / px, 0.0f, 1.0f); }
// `cover` serves as the alpha of the colour, so callers multiply it by a factor below 1 for a
// translucent layer. Zero cover leaves the pixel untouched.
void Put(glm::vec4& c, glm::vec3 colour, float cover) {
    if (cover > 0.0f) c = Over(c, glm::vec4(colour, cover));
}

// A picture's pixel at u, v (0…1, rows from the top), blended between neighbours.
glm::vec4 Sample(const Image& img, float u, float v) {
    // An image without its full pixels, or without four channels, reads as transparent instead of
    // being read out of bounds. For cards this is why CardInputs::Ensure runs before the sampling.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < img.ByteCount() || img.channels != 4) return glm::vec4(0.0f);
    // The half pixel puts sample points at pixel centres: in a picture 4 wide, u = 0.5 gives x =
    // 1.5, an even blend of pixels 1 and 2. Clamping repeats the border pixels at the edges.
    const float x = glm::clamp(u * img.width - 0.5f, 0.0f, img.width - 1.0f), y = glm::clamp(v * img.height - 0.5f, 0.0f, img.height - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        const std::uint8_t* q = img.rgba.data() + (static_cast<std::size_t>(py) * img.width + px) * 4;
        return glm::vec4(q[0], q[1], q[2], q[3]) / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x1, y0), fx), glm::mix(at(x0, y1), at(x1, y1), fx), fy);
}
// `img` laid over `c` in the box of centre `centre` and half-size `half` (picture pixels, y up).
void Layer(glm::vec4& c, const Image& img, glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    // The box becomes -1…1 on both axes, so neither side of `half` may be zero. Points outside
    // leave `c` alone, and v is flipped below because p counts upwards while image rows count
    // downwards.
    const glm::vec2 q = (p - centre) / half;
    if (std::abs(q.x) > 1.0f || std::abs(q.y) > 1.0f) return;
    c = Over(c, Sample(img, q.x * 0.5f + 0.5f, 0.5f - q.y * 0.5f));
}

// Chooses the court behind a card. CardSubject begins Arcade and LuckySpin by overwriting the
// whole pixel with a gradient, so those two need no court. The return after the switch catches
// values outside the listed kinds.
const char* SceneOf(CardKind k) {
    switch (k) {
    case CardKind::Journey: return "S1";
    case CardKind::Versus: return "S3";
    case CardKind::Championship: return "S5";
    case CardKind::Training: return "S2";
    case CardKind::ChallengeLadder: return "S4";
    case CardKind::TimeAttack: return "S1";
    case CardKind::NotMiss: return "S2";
    case CardKind::FreeThrow: return "S3";
    case CardKind::ThreePoint: return "S5";
    case CardKind::Arcade:
    case CardKind::LuckySpin: return "";
    }
    return "S1";
}

// What the pictures a card paints over need: painted (or read) once, on the first pixel.
struct CardInputs {
    // Shared ownership: the copy of this struct captured by the painter keeps the pictures alive
    // for as long as the painter exists. `court` may be null; CardSubject dereferences the balls
    // without a test, so CardPicture sets both.
    std::shared_ptr<Image> court, ballA, ballB;
    void Ensure() const {
        for (const auto& i : {court, ballA, ballB})
            if (i) i->EnsurePixels();
    }
};

// Shared palette. Some tints are multiplied above 1 further down and are then cut back with
// glm::min before they are painted.
const glm::vec3 kGold = Hex3(0xFFC93C), kGoldDark = Hex3(0xB07A10), kOrange = Hex3(0xF28C28), kNavy = Hex3(0x14213D);
const glm::vec3 kWhite{1.0f}, kLime = Hex3(0xC3FF55), kCyan = Hex3(0x3FDDFF), kViolet = Hex3(0x9B6DFF);

// The subject of each card over its court; p in picture pixels from the bottom left, s the
// picture's height (shapes are sized by it), px one pixel.
void CardSubject(CardKind kind, glm::vec4& c, glm::vec2 p, glm::vec2 size, const CardInputs& in) {
    // Distances here are in picture pixels, so px is 1. A branch that measures in fractions of the
    // height has to multiply its distances by s before Cover, or its edges would blur across the
    // whole card.
    const float s = size.y, px = 1.0f;
    const glm::vec2 hoop(size.x * 0.5f, s * 0.555f);
    switch (kind) {
    case CardKind::Journey: {
        // Stepping stones winding up to the hoop, a flag on the last.
        glm::vec2 prev;
        // The path is finished before the first stone is painted; in a single loop the next
        // stretch of path would run over the stone before it.
        for (int i = 0; i <= 6; ++i) {
            const float t = i / 6.0f;
            const glm::vec2 at(size.x * (0.16f + 0.5f * t) + std::sin(t * kPi * 2.2f) * size.x * 0.1f, s * (0.1f + 0.34f * t));
            if (i > 0) Put(c, Hex3(0xF6E7C8), 0.8f * Cover(Segment(p, prev, at) - s * 0.018f, px));
            prev = at;
        }
        // The position formula must stay the same as in the loop above, or the stones leave the
        // path. They shrink with distance: on a card 130 high the radius goes from 130 × 0.055 =
        // 7.15 pixels to 130 × 0.035 = 4.55.
        for (int i = 0; i <= 6; ++i) {
            const float t = i / 6.0f;
            const glm::vec2 at(size.x * (0.16f + 0.5f * t) + std::sin(t * kPi * 2.2f) * size.x * 0.1f, s * (0.1f + 0.34f * t));
            const float r = s * (0.055f - 0.02f * t);
            Put(c, kWhite, Cover(Circle(p - at, r + s * 0.012f), px));
            Put(c, i == 6 ? kGold : kOrange, Cover(Circle(p - at, r), px));
            if (i == 6) {
                // Pole and flag belong to the last stone and are painted after it, so the pole's
                // foot stands on the stone instead of behind it.
                Put(c, Hex3(0x3B2418), Cover(Segment(p, at, at + glm::vec2(0, s * 0.2f)) - s * 0.008f, px));
                const std::array<glm::vec2, 3> flag = {at + glm::vec2(s * 0.008f, s * 0.2f), at + glm::vec2(s * 0.12f, s * 0.165f),
                                                      at + glm::vec2(s * 0.008f, s * 0.13f)};
                Put(c, Hex3(0xE63946), Cover(Polygon(p, flag), px));
            }
        }
        break;
    }
    case CardKind::Versus: {
        Layer(c, *in.ballA, p, {size.x * 0.24f, s * 0.3f}, glm::vec2(s * 0.24f));
        Layer(c, *in.ballB, p, {size.x * 0.76f, s * 0.3f}, glm::vec2(s * 0.24f));
        const glm::vec2 o(size.x * 0.5f, s * 0.3f);
        const float k = s * 0.22f;
        // Corners are given around o in units of k, so the bolt can be moved or resized through
        // those two alone. Their order matters, as Polygon joins neighbours.
        const std::array<glm::vec2, 6> bolt = {o + glm::vec2(0.15f, 1.0f) * k,  o + glm::vec2(-0.5f, -0.1f) * k,
                                               o + glm::vec2(-0.05f, -0.1f) * k, o + glm::vec2(-0.2f, -1.0f) * k,
                                               o + glm::vec2(0.55f, 0.15f) * k,  o + glm::vec2(0.08f, 0.15f) * k};
        // The outline is the same polygon grown by 2% of the height and painted first; the gold
        // bolt then leaves just that margin showing.
        Put(c, kNavy, Cover(Polygon(p, bolt) - s * 0.02f, px));
        Put(c, kGold, Cover(Polygon(p, bolt), px));
        break;
    }
    case CardKind::Championship: {
        // A gold cup: bowl, handles, stem and a plinth, lit from the left.
        const glm::vec2 o(size.x * 0.5f, s * 0.22f);
        // From here the cup is measured in fractions of the card's height from a point near its
        // foot, which is why its distances are multiplied by s when painted.
        const glm::vec2 q = (p - o) / s;
        // An ellipse cut flat at the top: max() keeps what lies inside both shapes. Dividing by
        // the half-axes gives a value that is exact at the outline but not a true distance away
        // from it; it grows about five times too fast sideways.
        const float bowl = std::max(glm::length(glm::vec2(q.x / 0.2f, (q.y - 0.42f) / 0.26f)) - 1.0f, q.y - 0.44f);
        const float rim = RoundBox(q - glm::vec2(0.0f, 0.44f), {0.21f, 0.018f}, 0.01f);
        // abs(distance) - w turns an outline into a band of half-width w, here two rings of radius
        // 0.075 and half-width 0.016. The same trick draws the other rings and frames below.
        const float handles = std::min(std::abs(glm::length(glm::vec2((q.x + 0.2f) / 0.9f, q.y - 0.33f)) - 0.075f),
                                       std::abs(glm::length(glm::vec2((q.x - 0.2f) / 0.9f, q.y - 0.33f)) - 0.075f)) - 0.016f;
        const float stem = RoundBox(q - glm::vec2(0.0f, 0.13f), {0.03f, 0.06f}, 0.01f);
        const float plinth = std::min(RoundBox(q - glm::vec2(0.0f, 0.05f), {0.12f, 0.035f}, 0.01f),
                                      RoundBox(q - glm::vec2(0.0f, -0.01f), {0.16f, 0.03f}, 0.01f));
        // min() joins the parts into one shape, so the dark outline runs round the whole cup and
        // not round each part where they overlap.
        const float cup = std::min({bowl, rim, handles, stem, plinth});
        Put(c, Hex3(0x3A1020), Cover(cup * s - s * 0.012f, px));
        // The blend goes from bright at q.x = -0.2 to dark at q.x = 0.2, the width of the bowl.
        // The brightened gold exceeds 1 in red and is capped on the next line.
        const glm::vec3 gold = glm::mix(kGold * 1.15f, kGoldDark, glm::clamp(q.x * 2.5f + 0.5f, 0.0f, 1.0f));
        Put(c, glm::min(gold, glm::vec3(1.0f)), Cover(cup * s, px));
        Put(c, Hex3(0x7A1020), Cover(RoundBox(q - glm::vec2(0.0f, -0.01f), {0.1f, 0.012f}, 0.004f) * s, px));
        Put(c, kWhite, 0.6f * Cover(Star(q - glm::vec2(0.0f, 0.33f), 0.07f) * s, px));
        break;
    }
    case CardKind::Arcade: {
        // The cabinet: neon posts, the three-window display, a board and ring, the ramp of balls.
        const glm::vec2 q = p - glm::vec2(size.x * 0.5f, 0.0f);
        // Replaces the pixel outright, so this must stay ahead of the other layers of the cabinet.
        c = glm::vec4(glm::mix(Hex3(0x2A1A5E), Hex3(0x0E0A24), p.y / s), 1.0f);
        for (float side : {-1.0f, 1.0f})
            Put(c, side < 0 ? Hex3(0xFF7BE5) : Hex3(0x6FFFF5), Cover(std::abs(q.x - side * s * 0.5f) - s * 0.012f, px));
        const glm::vec2 d(0.0f, s * 0.86f);
        Put(c, Hex3(0x101018), Cover(RoundBox(q - d, {s * 0.42f, s * 0.09f}, s * 0.02f), px));
        const unsigned windows[] = {0xFFB020, 0xFF3B30, 0x3FFF7F};
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 w = d + glm::vec2((i - 1) * s * 0.27f, 0.0f);
            Put(c, Hex3(windows[i]) * 0.25f, Cover(RoundBox(q - w, {s * 0.12f, s * 0.06f}, s * 0.01f), px));
            // A dim plate goes down first, then a hollow frame in the full colour over it, like a
            // lit figure on a dark display.
            Put(c, Hex3(windows[i]), Cover(std::abs(RoundBox(q - w, {s * 0.06f, s * 0.035f}, s * 0.008f)) - s * 0.008f, px));
        }
        Put(c, glm::vec3(0.95f), Cover(RoundBox(q - glm::vec2(0, s * 0.6f), {s * 0.22f, s * 0.12f}, s * 0.01f), px));
        // Multiplying y by 3 before taking the length flattens the ring: it reaches 0.1 s sideways
        // but about 0.033 s up and down, as a hoop seen from slightly above or below.
        const float ring = std::abs(glm::length(glm::vec2(q.x, (q.y - s * 0.5f) * 3.0f)) - s * 0.1f);
        Put(c, kOrange, Cover(ring - s * 0.012f, px));
        // Net strings run from the ring inwards: the outermost start at 0.09 s from the middle and
        // end at 0.05 s, which narrows the net towards the bottom.
        for (int i = -2; i <= 2; ++i)
            Put(c, glm::vec3(0.9f, 0.8f, 1.0f),
                0.8f * Cover(Segment(q, {i * s * 0.045f, s * 0.49f}, {i * s * 0.025f, s * 0.36f}) - s * 0.004f, px));
        // The corners go round the outline in order, wide at the floor and narrower at the top.
        // The ball is layered last so that it lies on the ramp.
        const std::array<glm::vec2, 4> ramp = {glm::vec2(-s * 0.5f, 0.0f), glm::vec2(s * 0.5f, 0.0f), glm::vec2(s * 0.3f, s * 0.2f),
                                               glm::vec2(-s * 0.3f, s * 0.2f)};
        Put(c, Hex3(0x4040C8), Cover(Polygon(q, ramp), px));
        Layer(c, *in.ballA, p, {size.x * 0.5f, s * 0.18f}, glm::vec2(s * 0.13f));
        break;
    }
    case CardKind::Training: {
        // A dashed flight from the ball to the ring, and cones on the floor.
        const glm::vec2 a(size.x * 0.3f, s * 0.2f), b = hoop + glm::vec2(0.0f, s * 0.02f);
        float best = 1e9f, along = 0.0f;
        glm::vec2 prev = a;
        // The curve is approximated by 24 straight pieces and the nearest one wins. The sine lifts
        // the line by up to 0.28 s halfway and adds nothing at the ends, so the flight still
        // starts at a and finishes at b.
        for (int i = 1; i <= 24; ++i) {
            const float t = i / 24.0f;
            const glm::vec2 at = glm::mix(a, b, t) + glm::vec2(0.0f, std::sin(t * kPi) * s * 0.28f);
            const float d = Segment(p, prev, at);
            if (d < best) {
                best = d;
                along = t;
            }
            prev = at;
        }
        if (std::fmod(along * 12.0f, 1.0f) < 0.55f) Put(c, kLime, Cover(best - s * 0.012f, px));
        for (float x : {0.62f, 0.8f}) {
            const glm::vec2 o(size.x * x, s * 0.12f);
            const std::array<glm::vec2, 3> cone = {o + glm::vec2(-s * 0.05f, 0.0f), o + glm::vec2(s * 0.05f, 0.0f), o + glm::vec2(0.0f, s * 0.14f)};
            Put(c, kOrange, Cover(Polygon(p, cone), px));
            // Multiplying two coverages keeps what both shapes cover, which trims the endless
            // horizontal stripe to the cone's outline.
            Put(c, kWhite, Cover(std::abs(p.y - o.y - s * 0.06f) - s * 0.012f, px) * Cover(Polygon(p, cone), px));
        }
        // Painted last, over the start of the flight, with the same centre `a` that the flight
        // leaves from.
        Layer(c, *in.ballA, p, a, glm::vec2(s * 0.12f));
        break;
    }
    case CardKind::LuckySpin: {
        // Fills the whole pixel, so it has to come before the wheel.
        c = glm::vec4(glm::mix(Hex3(0x1C2B4F), kNavy, p.y / s), 1.0f);
        const glm::vec2 o(size.x * 0.5f, s * 0.47f);
        const glm::vec2 q = p - o;
        const float r = s * 0.4f;
        const unsigned segments[] = {0xFFC93C, 0xF28C28, 0x9B6DFF, 0x3FDDFF, 0x3FDD7F, 0xF28C28, 0xFFC93C, 0x9B6DFF};
        // Adding pi moves the angle to 0…2 pi, starting on the left and turning anticlockwise.
        // Straight up is 3 pi / 2, and 3/4 of 8 gives segment 6.
        const float a = std::atan2(q.y, q.x) + kPi;
        // An angle of exactly 2 pi would give 8, one past the table, hence the cap at 7.
        const int seg = std::min(7, static_cast<int>(a / (2.0f * kPi) * 8.0f));
        Put(c, kWhite, Cover(Circle(q, r + s * 0.03f), px));
        Put(c, Hex3(segments[seg]), Cover(Circle(q, r), px));
        // The segments change colour abruptly from pixel to pixel. The spokes fall on those
        // borders, at multiples of 45 degrees, and hide the hard edge; a different number of
        // segments needs the same change here and in the division above.
        for (int i = 0; i < 8; ++i) {
            const float t = i * kPi / 4.0f;
            Put(c, kWhite, Cover(Segment(q, {0, 0}, glm::vec2(std::cos(t), std::sin(t)) * r) - s * 0.006f, px));
        }
        Put(c, kNavy, Cover(Circle(q, s * 0.07f), px));
        Put(c, kGold, Cover(Circle(q, s * 0.045f), px));
        // The tip reaches 0.03 s inside the wheel, so the pointer is painted after it and overlaps
        // the rim.
        const std::array<glm::vec2, 3> pointer = {o + glm::vec2(-s * 0.06f, r + s * 0.09f), o + glm::vec2(s * 0.06f, r + s * 0.09f),
                                                  o + glm::vec2(0.0f, r - s * 0.03f)};
        Put(c, Hex3(0xE63946), Cover(Polygon(p, pointer), px));
        break;
    }
    case CardKind::ChallengeLadder: {
        for (int i = 0; i < 4; ++i) {
            // Centre and half-height both grow by 0.07 a step, so the bottoms stay level at 0.04 s
            // while the tops climb: 0.14, 0.28, 0.42 and 0.56 of the height.
            const glm::vec2 o(size.x * (0.2f + 0.17f * i), s * (0.09f + 0.07f * i));
            const float d = RoundBox(p - o, {size.x * 0.075f, s * (0.05f + 0.07f * i)}, s * 0.01f);
            Put(c, kNavy, Cover(d - s * 0.012f, px));
            Put(c, glm::mix(kGoldDark, kGold, i / 3.0f), Cover(d, px));
        }
        Layer(c, *in.ballA, p, {size.x * 0.71f, s * 0.44f}, glm::vec2(s * 0.11f));
        break;
    }
    case CardKind::TimeAttack: {
        const glm::vec2 o(size.x * 0.5f, s * 0.3f);
        const glm::vec2 q = p - o;
        const float r = s * 0.22f;
        Put(c, kNavy, Cover(RoundBox(q - glm::vec2(0, r + s * 0.05f), {s * 0.04f, s * 0.04f}, s * 0.01f), px));
        Put(c, kNavy, Cover(Circle(q, r + s * 0.03f), px));
        Put(c, kWhite, Cover(Circle(q, r), px));
        // The seconds gone: a warm wedge from twelve o'clock.
        const float a = std::atan2(q.x, q.y);
        // The wedge ends at 2.2 radians, about 126 degrees or 21 seconds on a dial. The hand below
        // uses the same angle and covers the wedge's hard edge, so the two have to change
        // together.
        if (a > 0.0f && a < 2.2f) Put(c, kOrange, 0.85f * Cover(Circle(q, r * 0.88f), px));
        for (int i = 0; i < 12; ++i) {
            const float t = i * kPi / 6.0f;
            const glm::vec2 dir(std::sin(t), std::cos(t));
            Put(c, kNavy, Cover(Segment(q, dir * r * 0.8f, dir * r * 0.92f) - s * 0.006f, px));
        }
        Put(c, kNavy, Cover(Segment(q, {0, 0}, glm::vec2(std::sin(2.2f), std::cos(2.2f)) * r * 0.78f) - s * 0.012f, px));
        Put(c, kNavy, Cover(Circle(q, s * 0.02f), px));
        break;
    }
    case CardKind::NotMiss: {
        const glm::vec2 q = p - glm::vec2(size.x * 0.5f, s * 0.3f);
        const float d = glm::length(q) / (s * 0.24f);
        if (d < 1.0f) {
            // d runs from 0 at the centre to just under 1 at the rim, giving rings 0 to 3. At 0.6
            // of the radius, 2.4 becomes ring 2, which is even and so orange.
            const int ring = static_cast<int>(d * 4.0f);
            Put(c, ring % 2 == 0 ? kOrange : kWhite, Cover(Circle(q, s * 0.24f), px));
        }
        // The navy band lies across the target's outer edge and hides where the test on d stops
        // the rings.
        Put(c, kNavy, Cover(std::abs(Circle(q, s * 0.24f)) - s * 0.01f, px));
        Layer(c, *in.ballA, p, glm::vec2(size.x * 0.5f, s * 0.3f), glm::vec2(s * 0.07f));
        break;
    }
    case CardKind::FreeThrow: {
        // The line glowing across the key, the ball waiting on it.
        const float y = s * 0.2f;
        Put(c, kLime, 0.9f * Cover(std::abs(p.y - y) - s * 0.01f, px) * Cover(std::abs(p.x - size.x * 0.5f) - size.x * 0.22f, px));
        // A second, wider and fainter band over the first makes the glow. Each band is a strip in
        // y multiplied by a strip in x, which gives a rectangle.
        Put(c, kLime, 0.25f * Cover(std::abs(p.y - y) - s * 0.04f, px) * Cover(std::abs(p.x - size.x * 0.5f) - size.x * 0.24f, px));
        // The centre is raised by the same 0.1 s as the half-size, so the bottom of the ball's
        // picture rests on the line's middle.
        Layer(c, *in.ballA, p, {size.x * 0.5f, y + s * 0.1f}, glm::vec2(s * 0.1f));
        break;
    }
    case CardKind::ThreePoint: {
        // Balls round the three-point arc.
        const glm::vec2 o(size.x * 0.5f, s * 0.62f);
        // Dividing by the half-axes makes the arc a unit circle. The factor s × 0.5 below brings
        // the distance back to roughly pixels, and the test on q.y keeps the lower half alone.
        const glm::vec2 q = (p - o) / glm::vec2(size.x * 0.42f, s * 0.52f);
        Put(c, kLime, 0.8f * Cover(std::abs(glm::length(q) - 1.0f) * s * 0.5f - s * 0.008f, px) * (q.y < 0.0f ? 1.0f : 0.0f));
        for (int i = 0; i < 5; ++i) {
            // The angles run from 1.15 pi to 1.85 pi (207 to 333 degrees) with the middle ball
            // straight down at 1.5 pi. Their half-axes must match those of q, or the balls leave
            // the line.
            const float t = kPi * (1.15f + 0.175f * i);
            const glm::vec2 at = o + glm::vec2(std::cos(t) * size.x * 0.42f, std::sin(t) * s * 0.52f);
            Layer(c, i % 2 ? *in.ballB : *in.ballA, p, at, glm::vec2(s * 0.075f));
        }
        break;
    }
    }
}

}  // namespace

// Journey gives "Card/Journey". The table is indexed by the enum's value, so its order must follow
// CardKind, and a new kind needs an entry here before RegisterCardSprites loops over it.
std::string CardSpriteName(CardKind kind) {
    static const char* names[] = {"Journey", "Versus",    "Championship", "Arcade",     "Training",   "LuckySpin",
                                  "CHALLENGE", "TIME_ATTACK", "NOT_MISS",   "FREE_THROW", "THREE_POINT"};
    return std::string("Card/") + names[static_cast<int>(kind)];
}

// A suffix on the normal name, such as "Card/Journey/Wide". RegisterCardSprites files wide
// pictures for four kinds, so other kinds get no sprite from it under this name.
std::string WideCardSpriteName(CardKind kind) { return CardSpriteName(kind) + "/Wide"; }

std::shared_ptr<Image> CardPicture(CardKind kind, int width, int height, bool fadeLeft) {
    CardInputs in;
    const std::string scene = SceneOf(kind);
    if (!scene.empty()) in.court = art::CourtPicture(scene, width, height);
    // The balls are drawn at half the card's height, but never below 16 pixels, so tiny cards
    // still have something to sample.
    const int ball = std::max(16, height / 2);
    in.ballA = BallPicture(kind == CardKind::Versus ? 1 : kind == CardKind::Arcade ? 2 : 1, ball);
    in.ballB = BallPicture(9, ball);
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    // The painter captures by value, so it doesn't depend on this function's locals. `fadeLeft` is
    // part of the key because the same kind is painted both with and without the fade.
    return PaintCached(CacheKey("card", static_cast<int>(kind), fadeLeft), width, height, [kind, in, size, fadeLeft](float u, float v) {
        in.Ensure();
        // v counts rows from the top while the shapes count upwards, so v is turned over here;
        // Sample below still takes the original u, v.
        const glm::vec2 p(u * size.x, (1.0f - v) * size.y);
        glm::vec4 c = in.court ? Sample(*in.court, u, v) : glm::vec4(Hex3(0x14213D), 1.0f);
        // Makes the backdrop solid, whatever alpha the court's pixel had. Transparency is added
        // again further down, after the subject, so corners and fade cut through the subject too.
        c.a = 1.0f;
        CardSubject(kind, c, p, size, in);
        // A soft shade along the bottom for the card's words, and rounded corners.
        c = glm::vec4(glm::vec3(c) * (0.78f + 0.22f * glm::clamp(p.y / (size.y * 0.35f), 0.0f, 1.0f)), c.a);
        c.a *= Cover(RoundBox(p - size * 0.5f, size * 0.5f, size.y * 0.09f), 1.0f);
        // Clear at the left edge, half visible at u = 0.2 and full from u = 0.4 on. It multiplies
        // the alpha, so the rounded corners are kept.
        if (fadeLeft) c.a *= glm::smoothstep(0.0f, 0.4f, u);
        return c;
    });
}

// Coin gives "Item/Coin". As with the cards, the table must list the kinds in the order of the
// enum.
std::string ItemIconSpriteName(ItemIconKind kind) {
    static const char* names[] = {"Coin", "Chest", "Gift", "Energy"};
    return std::string("Item/") + names[static_cast<int>(kind)];
}

std::shared_ptr<Image> ItemIconPicture(ItemIconKind kind, int size) {
    // The chest has its own painter, so it leaves before the cache key and the shapes below; the
    // final else there then serves the energy bolt.
    if (kind == ItemIconKind::Chest) return ChestPicture(ChestPart::Closed, size, size);
    // The icon is drawn in coordinates from -1 to 1, so one pixel is 2 / size units: 0.015625 at
    // 128 pixels. The floor of 1 keeps a size of 0 from dividing by zero.
    const float px = 2.0f / static_cast<float>(std::max(size, 1));
    return PaintCached(CacheKey("item-icon", static_cast<int>(kind)), size, size, [kind, px](float u, float v) {
        const glm::vec2 p(u * 2.0f - 1.0f, 1.0f - v * 2.0f);
        glm::vec4 c(0.0f);
        if (kind == ItemIconKind::Coin) {
            // Rim, face lit from the top left, an inner ring and a raised star.
            Put(c, Hex3(0x8A5A08), Cover(Circle(p, 0.92f), px));
            Put(c, kGoldDark, Cover(Circle(p - glm::vec2(0.0f, 0.03f), 0.88f), px));
            // p.y - p.x is largest at the top left, where the blend reaches 0 and gives the pale
            // tint; towards the bottom right it turns to full gold.
            const glm::vec3 face = glm::mix(Hex3(0xFFE38A), kGold, glm::clamp(0.5f - (p.y - p.x) * 0.45f, 0.0f, 1.0f));
            Put(c, face, Cover(Circle(p - glm::vec2(0.0f, 0.05f), 0.76f), px));
            Put(c, kGoldDark, Cover(std::abs(Circle(p - glm::vec2(0.0f, 0.05f), 0.6f)) - 0.03f, px));
            // The dark copy sits a little lower and to the right of the light star that follows,
            // and the sliver left showing makes the star look raised.
            Put(c, kGoldDark, Cover(Star(p - glm::vec2(0.02f, 0.02f), 0.42f), px));
            Put(c, Hex3(0xFFF2C2), Cover(Star(p - glm::vec2(0.0f, 0.05f), 0.42f), px));
            Put(c, kWhite, 0.5f * Cover(Circle(p - glm::vec2(-0.38f, 0.42f), 0.12f), px));
        } else if (kind == ItemIconKind::Gift) {
            // The body reaches up to y = 0.15 and the lid down to 0.09. The overlap closes the
            // joint, and the shared outline behind them is taken from their union.
            const float body = RoundBox(p - glm::vec2(0.0f, -0.35f), {0.66f, 0.5f}, 0.06f);
            const float lid = RoundBox(p - glm::vec2(0.0f, 0.25f), {0.78f, 0.16f}, 0.06f);
            Put(c, Hex3(0x8A2A10), Cover(std::min(body, lid) - 0.05f, px));
            Put(c, glm::mix(Hex3(0xF7A04A), kOrange, glm::clamp(p.x * 0.7f + 0.5f, 0.0f, 1.0f)), Cover(body, px));
            Put(c, Hex3(0xFF9F3C), Cover(lid, px));
            const float ribbon = std::abs(p.x) - 0.13f;
            // max() cuts the endless vertical ribbon to the outline of body and lid, so it ends
            // where the box does.
            Put(c, kGold, Cover(std::max(ribbon, std::min(body, lid)), px));
            // The bow: two loops and a knot.
            for (float side : {-1.0f, 1.0f}) {
                // Dividing y by 0.75 squashes the loops to three quarters of their height. The
                // wider dark ring goes under the gold one as its outline, and the knot is painted
                // later to cover where they meet.
                const glm::vec2 q = (p - glm::vec2(side * 0.26f, 0.58f)) / glm::vec2(1.0f, 0.75f);
                Put(c, kGoldDark, Cover(std::abs(Circle(q, 0.2f)) - 0.09f, px));
                Put(c, kGold, Cover(std::abs(Circle(q, 0.2f)) - 0.06f, px));
            }
            Put(c, kGoldDark, Cover(Circle(p - glm::vec2(0.0f, 0.48f), 0.14f), px));
        } else {
            const std::array<glm::vec2, 6> bolt = {glm::vec2(0.2f, 0.95f),  glm::vec2(-0.5f, -0.08f), glm::vec2(-0.04f, -0.08f),
                                                   glm::vec2(-0.22f, -0.95f), glm::vec2(0.52f, 0.12f), glm::vec2(0.06f, 0.12f)};
            const float d = Polygon(p, bolt);
            Put(c, Hex3(0x1C2B4F), Cover(d - 0.09f, px));
            Put(c, glm::mix(Hex3(0xE4FF9A), Hex3(0x7BC81A), glm::clamp(0.5f - p.y * 0.5f, 0.0f, 1.0f)), Cover(d, px));
            // The highlight is the same bolt shifted up and to the left, shrunk by adding 0.14 to
            // its distance, and kept to the part above y = 0.1.
            Put(c, kWhite, 0.45f * Cover(Polygon(p - glm::vec2(-0.04f, 0.05f), bolt) + 0.14f, px) * (p.y > 0.1f ? 1.0f : 0.0f));
        }
        return c;
    });
}

std::shared_ptr<Image> AchievementBadgePicture(int type, int size) {
    const float px = 2.0f / static_cast<float>(std::max(size, 1));
    return PaintCached(CacheKey("badge", type), size, size, [type, px](float u, float v) {
        const glm::vec2 p(u * 2.0f - 1.0f, 1.0f - v * 2.0f);
        glm::vec4 c(0.0f);
        // One colour for each badge type. k_BadgeCount may not exceed the length of this table; a
        // new badge also needs its own emblem case below, or it shows the default star.
        static const unsigned colours[] = {0x2BB673, 0xF28C28, 0x3FDDFF, 0xFFC93C, 0xE63946,
                                           0x9B6DFF, 0x4A7BF0, 0xFF5A1F, 0xFF7BE5, 0x6FFFF5};
        // Types out of range are still painted: a grey-blue round medal with a star. This test
        // also guards the table lookup on the next line.
        const bool known = type >= 0 && type < k_BadgeCount;
        const glm::vec3 base = known ? Hex3(colours[type]) : Hex3(0xB8C4D9);
        // The outlines repeat every four types: 0, 4 and 8 are medals, 1, 5 and 9 shields, 2 and 6
        // hexagons, 3 and 7 star bursts.
        const int shape = known ? type % 4 : 0;
        // The ribbon's two tails behind a round medal.
        if (shape == 0)
            for (float side : {-1.0f, 1.0f}) {
                // Painted before the medal, whose disc reaches down to y = -0.64 and so hides the
                // tails' straight tops at -0.2.
                const std::array<glm::vec2, 4> tail = {glm::vec2(side * 0.1f, -0.2f), glm::vec2(side * 0.5f, -0.2f),
                                                       glm::vec2(side * 0.62f, -0.98f), glm::vec2(side * 0.3f, -0.8f)};
                Put(c, base * 0.6f, Cover(Polygon(p, tail), px));
            }
        float outer;
        switch (shape) {
        case 1: {  // a shield
            // Folding x means one slanted line serves both sides of the point. The line passes
            // through (0, -0.95), and the normalised direction makes the dot product a true
            // distance.
            const glm::vec2 q(std::abs(p.x), p.y);
            const float top = RoundBox(p - glm::vec2(0.0f, 0.25f), {0.78f, 0.6f}, 0.12f);
            const float point = glm::dot(q - glm::vec2(0.0f, -0.95f), glm::normalize(glm::vec2(1.35f, -1.0f)));
            // Above y = 0.3 the slanted sides would go on widening, so the point is cut there and
            // the rounded box alone forms the top.
            outer = std::min(top, std::max(point, p.y - 0.3f));
            outer = std::max(outer, -p.y - 0.95f);
            break;
        }
        case 2: {  // a hexagon
            const glm::vec2 q = glm::abs(p);
            // With both axes folded, two edges describe all six. The flat top lies at y = 0.82 and
            // the side corners at x = 0.82 / 0.866, about 0.95.
            outer = std::max(q.x * 0.866f + q.y * 0.5f, q.y) - 0.82f;
            break;
        }
        case 3: outer = Star(p, 0.98f, 0.62f); break;  // a star burst
        default: outer = Circle(p - glm::vec2(0.0f, 0.12f), 0.76f); break;
        }
        // The full outline goes down dark and the face below is shrunk by 0.09, which leaves a rim
        // of the same width round whichever outline was chosen.
        Put(c, base * 0.45f, Cover(outer, px));
        Put(c, glm::mix(glm::min(base * 1.25f, glm::vec3(1.0f)), base * 0.8f, glm::clamp(0.5f - p.y * 0.6f, 0.0f, 1.0f)),
            Cover(outer + 0.09f, px));
        // The emblem, in white, of what the achievement counts.
        const glm::vec2 e = shape == 0 ? p - glm::vec2(0.0f, 0.12f) : shape == 1 ? p - glm::vec2(0.0f, 0.1f) : p;
        float d = 1e9f;
        switch (type) {
        case 0:  // the stage reached: a flag on its pole
            d = std::min(Segment(e, {-0.25f, -0.38f}, {-0.25f, 0.4f}) - 0.05f,
                         Polygon(e, std::array<glm::vec2, 3>{glm::vec2(-0.22f, 0.4f), glm::vec2(0.35f, 0.2f), glm::vec2(-0.22f, 0.0f)}));
            break;
        case 1:  // baskets: a ball with its seams
            // max() with a negated distance cuts a shape out, here the four seams. They are 0.025
            // to either side, less than the 0.04 by which the dark backing is grown later, so the
            // seams fill with dark colour.
            d = std::max(Circle(e, 0.38f), -std::min({std::abs(e.x) - 0.025f, std::abs(e.y) - 0.025f,
                                                      std::abs(Circle(e - glm::vec2(0.5f, 0.0f), 0.38f)) - 0.025f,
                                                      std::abs(Circle(e + glm::vec2(0.5f, 0.0f), 0.38f)) - 0.025f}));
            break;
        case 2:  // bank shots: the board with its square, the ring below
            d = std::min({std::abs(RoundBox(e - glm::vec2(0.0f, 0.1f), {0.42f, 0.3f}, 0.04f)) - 0.045f,
                          std::abs(RoundBox(e - glm::vec2(0.0f, 0.02f), {0.14f, 0.1f}, 0.02f)) - 0.035f,
                          std::abs(glm::length(glm::vec2(e.x, (e.y + 0.28f) * 2.5f)) - 0.2f) - 0.05f});
            break;
        case 3:  // clean shots: ring and net, untouched
            d = std::abs(glm::length(glm::vec2(e.x, (e.y - 0.2f) * 3.0f)) - 0.34f) - 0.06f;
            for (int i = -2; i <= 2; ++i) d = std::min(d, Segment(e, {i * 0.15f, 0.18f}, {i * 0.07f, -0.35f}) - 0.03f);
            break;
        case 4:  // versus: two balls face to face
            d = std::min(Circle(e - glm::vec2(-0.2f, 0.0f), 0.25f), Circle(e - glm::vec2(0.24f, 0.0f), 0.25f));
            // The balls overlap from x = -0.01 to 0.05. A strip 0.06 wide centred on x = 0.02 is
            // cut out there to keep them apart.
            d = std::max(d, -(std::abs(e.x - 0.02f) - 0.03f));
            break;
        case 5:  // stages played: three stars
            d = std::min({Star(e - glm::vec2(0.0f, 0.14f), 0.26f), Star(e - glm::vec2(-0.3f, -0.16f), 0.2f),
                          Star(e - glm::vec2(0.3f, -0.16f), 0.2f)});
            break;
        case 6:  // balls owned: three in a pile
            d = std::min({Circle(e - glm::vec2(0.0f, 0.18f), 0.19f), Circle(e - glm::vec2(-0.21f, -0.16f), 0.19f),
                          Circle(e - glm::vec2(0.21f, -0.16f), 0.19f)});
            break;
        case 7: {  // burned nets: a flame
            const glm::vec2 q = e - glm::vec2(0.0f, -0.12f);
            // The flame is a round base joined to a triangle that leans slightly right at its tip;
            // the last step cuts a small round hole from it for the flame's heart.
            d = std::max(Circle(q, 0.3f), -q.y - 0.3f);
            d = std::min(d, Polygon(e, std::array<glm::vec2, 3>{glm::vec2(-0.29f, -0.04f), glm::vec2(0.29f, -0.04f), glm::vec2(0.05f, 0.5f)}));
            d = std::max(d, -std::max(Circle(q - glm::vec2(0.0f, -0.06f), 0.13f), -q.y - 0.2f));
            break;
        }
        case 8:  // spins: a wheel
            d = std::abs(Circle(e, 0.38f)) - 0.05f;
            // Four lines through the centre are enough for eight spokes, as each reaches the rim
            // on both sides.
            for (int i = 0; i < 4; ++i) {
                const float t = i * kPi / 4.0f;
                d = std::min(d, Segment(e, -glm::vec2(std::cos(t), std::sin(t)) * 0.36f, glm::vec2(std::cos(t), std::sin(t)) * 0.36f) - 0.03f);
            }
            break;
        case 9:  // arcade plays: the cabinet's screen and its three windows
            d = std::abs(RoundBox(e, {0.42f, 0.32f}, 0.06f)) - 0.05f;
            for (int i = -1; i <= 1; ++i) d = std::min(d, RoundBox(e - glm::vec2(i * 0.24f, 0.0f), {0.08f, 0.14f}, 0.02f));
            break;
        default: d = Star(e, 0.36f); break;
        }
        // The emblem is painted twice, first dark and 0.04 larger, so that the white stays
        // readable on pale badge colours.
        Put(c, base * 0.35f, Cover(d - 0.04f, px));
        Put(c, kWhite, Cover(d, px));
        return c;
    });
}

std::shared_ptr<Image> JourneyPagePicture(const std::string& scene, const std::vector<glm::vec2>& nodes, int width, int height,
                                          float scale) {
    const CourtLook look = LookFor(scene);
    // `scale` is picture pixels per design pixel and must be above zero, since px below divides by
    // it. Very small pages are still painted at least one pixel wide and high.
    const int w = std::max(1, static_cast<int>(width * scale)), h = std::max(1, static_cast<int>(height * scale));
    // The path through the nodes as a chain of short segments (a Catmull-Rom curve through each).
    std::vector<glm::vec2> path;
    // Writing i + 1 < size() avoids subtracting from an unsigned zero when there are no nodes.
    // With none or one, no curve is built.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        // A curve piece needs a node before and after it. At the two ends the end node itself is
        // used again, which keeps the indices in range.
        const glm::vec2 p0 = nodes[i == 0 ? 0 : i - 1], p1 = nodes[i], p2 = nodes[i + 1], p3 = nodes[std::min(i + 2, nodes.size() - 1)];
        // t stops at 11/12 because t = 1 is the next piece's first point; the last node is
        // therefore added after the loop. Five nodes give 4 × 12 + 1 = 49 points.
        for (int k = 0; k < 12; ++k) {
            const float t = k / 12.0f, t2 = t * t, t3 = t2 * t;
            path.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    if (!nodes.empty()) path.push_back(nodes.back());
    std::string key = CacheKey("journey-page", scene, width, height);
    // Node positions go into the key, so moving a level asks for a new picture instead of the
    // cached one with the old path.
    for (const glm::vec2& n : nodes) key += CacheKey("", n);
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    // One picture pixel in design units: at scale 0.5 it is 2, so edges stay one real pixel soft
    // at any scale.
    const float px = 1.0f / scale;
    return PaintCached(key, w, h, [look, path, nodes, size, px](float u, float v) {
        // Design pixels from the page's bottom centre, as the nodes are given.
        const glm::vec2 p((u - 0.5f) * size.x, (1.0f - v) * size.y);
        const float grain = Fractal(p * 0.02f, 3, 5);
        glm::vec3 c = look.floorColor * (0.82f + 0.3f * grain);
        // The theme's edges: the court's surroundings along both sides of the page.
        const float edge = std::abs(p.x) - size.x * 0.4f;
        if (edge > 0.0f) {
            glm::vec3 side = look.standColor;
            if (look.theme == "schoolyard") side = Hex3(0x4E8F3A) * (0.8f + 0.4f * Fractal(p * 0.05f, 2, 9));
            else if (look.theme == "beach") side = glm::mix(Hex3(0x2E9CCA), Hex3(0x58C4E8), Fractal(p * 0.03f, 2, 9));
            else if (look.theme == "rooftop") side = Noise(p * 0.12f, 4) > 0.8f ? Hex3(0xF2C46A) : Hex3(0x141829);
            else if (look.theme == "arena") side = Noise(p * 0.15f, 6) > 0.7f ? Hex3(0x7A1020) : Hex3(0x140E12);
            else side = Hex3(0x3A3F4A) * (0.85f + 0.3f * Noise(glm::vec2(p.x * 0.02f, p.y * 0.25f), 3));
            c = glm::mix(c, side, glm::clamp(edge / 12.0f, 0.0f, 1.0f));
        }
        // Court lines painted faintly across the page.
        const float lines = std::min(std::abs(std::fmod(p.y + 10000.0f, 420.0f) - 210.0f), std::abs(std::abs(p.x) - size.x * 0.36f));
        c = glm::mix(c, look.lineColor, 0.25f * Band(lines, 2.0f, px * 1.5f));
        // The path: a light road with a darker border and an orange dashed middle.
        float d = 1e9f, along = 0.0f, run = 0.0f;
        // Finds the nearest stretch of path and how far along the path that point lies. `run` is
        // the length up to the current piece, so it must be increased after the comparison. With
        // no pieces d stays huge and the road layers below cover nothing.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const float seg = Segment(p, path[i], path[i + 1]);
            if (seg < d) {
                d = seg;
                const glm::vec2 ab = path[i + 1] - path[i];
                along = run + glm::clamp(glm::dot(p - path[i], ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f) * glm::length(ab);
            }
            run += glm::length(path[i + 1] - path[i]);
        }
        // Widest layer first: shadow to 30, border to 25, road to 20 and dashes to 3 design pixels
        // from the middle. Another order would bury the narrower ones.
        c = glm::mix(c, glm::vec3(0.0f), 0.35f * Cover(d - 30.0f, px * 3.0f));
        c = glm::mix(c, Hex3(0x7A6A52), Cover(d - 25.0f, px));
        c = glm::mix(c, Hex3(0xF3E6C8) * (0.9f + 0.15f * grain), Cover(d - 20.0f, px));
        // Eighteen on, eighteen off, measured along the curve so that bends don't stretch the
        // dashes: 50 along leaves 14 and is orange, 60 leaves 24 and is not.
        if (std::fmod(along, 36.0f) < 18.0f) c = glm::mix(c, Hex3(0xF28C28), Cover(d - 3.0f, px));
        // A round pad under every level's button.
        for (const glm::vec2& n : nodes) {
            const float r = glm::length(p - n);
            c = glm::mix(c, glm::vec3(0.0f), 0.3f * Cover(r - 60.0f, px * 6.0f));
            c = glm::mix(c, Hex3(0xF3E6C8), Cover(r - 52.0f, px));
            c = glm::mix(c, Hex3(0xD9C9A6), Cover(std::abs(r - 47.0f) - 2.0f, px));
        }
        return glm::vec4(c, 1.0f);
    });
}

void RegisterCardSprites() {
    // Later calls return at once. The flag is set before the painting starts, so a nested call
    // would return as well.
    static bool done = false;
    if (done) return;
    done = true;
    for (int i = 0; i < k_CardKindCount; ++i) {
        const auto kind = static_cast<CardKind>(i);
        const std::string name = CardSpriteName(kind);
        // A name that already has a sprite is left as it is, so a picture registered earlier takes
        // precedence and this one isn't painted.
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(CardPicture(kind)));
    }
    // Wide versions are made for these four kinds, 300 by 130 and fading out to the left. Adding a
    // kind here is enough to give it one.
    for (CardKind kind : {CardKind::Journey, CardKind::Versus, CardKind::Championship, CardKind::Arcade}) {
        const std::string name = WideCardSpriteName(kind);
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(CardPicture(kind, 300, 130, true)));
    }
    for (ItemIconKind k : {ItemIconKind::Coin, ItemIconKind::Chest, ItemIconKind::Gift, ItemIconKind::Energy}) {
        const std::string name = ItemIconSpriteName(k);
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(ItemIconPicture(k)));
    }
    for (int t = 0; t < k_BadgeCount; ++t) {
        // Badge names carry the type's number, from "Badge/0" up to k_BadgeCount - 1. The grey
        // badge for unknown types gets no sprite here.
        const std::string name = "Badge/" + std::to_string(t);
        if (!Sprites::Has(name)) Sprites::Register(name, Sprite::Whole(AchievementBadgePicture(t)));
    }
}

}  // namespace swish::art
