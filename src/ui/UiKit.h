// Building blocks for screens made in code, in the game's look: its colours, type sizes, rounded
// panels and buttons. Every screen and dialog uses these, so they all look like one game.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace swish {

// A colour from 0xRRGGBB.
inline glm::vec4 HexColor(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// The palette, straight alpha.
struct UiColor {
    static inline const glm::vec4 Background = HexColor(0x14213D);
    // Panels are fully opaque: nothing behind a dialog shows through its text.
    static inline const glm::vec4 Panel = HexColor(0x0B132B);
    static inline const glm::vec4 PanelHeader = HexColor(0x1C2B4F);
    static inline const glm::vec4 Secondary = HexColor(0x2A3A5E);
    static inline const glm::vec4 Primary = HexColor(0xF28C28);
    static inline const glm::vec4 Text = HexColor(0xFFFFFF);
    static inline const glm::vec4 TextSecondary = HexColor(0xB8C4D9);
    static inline const glm::vec4 Success = HexColor(0x3FDD7F);
    static inline const glm::vec4 Highlight = HexColor(0xC3FF55);
    static inline const glm::vec4 Cash = HexColor(0x3FDDFF);
    static inline const glm::vec4 Coin = HexColor(0xFFC93C);
    static inline const glm::vec4 Token = HexColor(0x9B6DFF);
    static inline const glm::vec4 Energy = HexColor(0xB6F542);
    static inline const glm::vec4 Warning = HexColor(0xE63946);
    static inline const glm::vec4 Track = HexColor(0x2A3A5E);
    static inline const glm::vec4 Dim = HexColor(0x000000, 0.55f);
};

struct UiType {
    static constexpr int Title = 44, Heading = 32, Body = 24, Small = 20, Score = 56, Countdown = 160;
};

// Font Awesome glyphs used as icons (Text with FontStyle::Icon).
struct UiIcon {
    static inline const std::string Coin = "\xEF\x84\x91";      // circle
    static inline const std::string Cash = "\xEF\x88\x99";      // diamond
    static inline const std::string Token = "\xEF\x85\x85";     // ticket
    static inline const std::string Energy = "\xEF\x83\xA7";    // bolt
    static inline const std::string Star = "\xEF\x80\x85";      // star
    static inline const std::string Lock = "\xEF\x80\xA3";      // lock
    static inline const std::string Pause = "\xEF\x81\x8C";     // pause
    static inline const std::string Home = "\xEF\x80\x95";      // home
    static inline const std::string Replay = "\xEF\x80\x9E";    // repeat
    static inline const std::string Settings = "\xEF\x80\x93";  // cog
    static inline const std::string Music = "\xEF\x80\x81";     // music
    static inline const std::string Sound = "\xEF\x80\xA8";     // volume-up
    static inline const std::string Trophy = "\xEF\x82\x91";    // trophy
    static inline const std::string Gift = "\xEF\x81\xAB";      // gift
    static inline const std::string Store = "\xEF\x81\xBA";     // shopping-cart
    static inline const std::string Video = "\xEF\x85\x84";     // play-circle
    static inline const std::string Back = "\xEF\x81\x93";      // chevron-left
    static inline const std::string Forward = "\xEF\x81\x94";   // chevron-right
    static inline const std::string Close = "\xEF\x80\x8D";     // times
};

enum class ButtonKind { Primary, Secondary, Icon };

// The currencies as the UI draws them (the same order as the player's money types).
enum class UiMoney { Coin = 0, Cash = 1, Token = 2, Energy = 3 };
const std::string& MoneyIcon(UiMoney m);
glm::vec4 MoneyColor(UiMoney m);

class UiKit {
public:
    static constexpr float k_ButtonLip = 4.0f;
    // A bare UI object: anchored at `anchor` (also its pivot) with `size`, offset by `pos`.
    static GameObject* Rect(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 pos = {0, 0});
    // A UI object filling its parent (inset on every side).
    static GameObject* Fill(Transform* parent, const std::string& name, float inset = 0.0f);
    // The pictures under `root` that belong to no control stop catching the pointer, so a swipe
    // across a match's cards and backdrops reaches the ball; its buttons still catch their taps.
    static void PassPointerThrough(Transform* root);
    // Every placing helper takes the place in one order: anchor (also the pivot), size, offset.

    // A rounded opaque panel (radius 24, soft shadow) in the panel colour.
    static UiImage* Box(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0});
    // The header band along a panel's top (88 high, the panel's radius on its top corners) with the
    // panel's title in it; returns the title.
    static Text* HeaderBand(UiImage* panel, const std::string& title, float height = 88.0f);
    // The one title style: bold 44 (32 inside a dialog's band), white, centred, shrinking to fit.
    static Text* Title(Transform* parent, const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0},
                       int fontSize = UiType::Title);
    // The one back control: round, chevron, at the top left of `parent` (a page or a screen).
    static Button* BackButton(Transform* parent, glm::vec2 pos = {24.0f, -24.0f});
    // The one pause control: round, at the top right of a match's screen, under the banner's strip.
    static Button* PauseButton(Transform* parent);
    // A money chip: the currency's icon in its colour beside the amount, on a dark pill; the
    // amount shrinks to fit (nine digits fit a 200 wide chip).
    static Text* MoneyChip(Transform* parent, const std::string& name, UiMoney money, const std::string& amount,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0});
    static UiImage* Shape(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec4 color,
                          float radius = 0.0f, glm::vec2 pos = {0, 0});
    static Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
                       glm::vec2 anchor, glm::vec2 box, glm::vec2 pos = {0, 0}, TextAnchor align = TextAnchor::MiddleCenter,
                       glm::vec4 color = UiColor::Text, bool bold = false);
    // A label filling its parent.
    static Text* FillLabel(Transform* parent, const std::string& text, int size, bool bold = false,
                           TextAnchor align = TextAnchor::MiddleCenter);
    static Text* Icon(Transform* parent, const std::string& glyph, int size, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec4 color = UiColor::Text);
    // A filled button with depth (a darker lip below, a light band on top; a press sinks it):
    // primary (orange), secondary (lighter navy) or a round icon button; white text.
    static Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind,
                              glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0});
    // A label that shrinks to fit its box and ends in an ellipsis when even the smallest size does
    // not (names, balances).
    static Text* FitLabel(Transform* parent, const std::string& name, const std::string& text, int size, glm::vec2 anchor,
                          glm::vec2 box, glm::vec2 pos = {0, 0}, TextAnchor align = TextAnchor::MiddleCenter,
                          glm::vec4 color = UiColor::Text, bool bold = false);
    // Gives a text over the bright board or court a dark outline.
    static void Outline(Text* t);
    // A 16 px rounded bar: a track and a horizontally filled part in `fill`.
    static UiImage* Bar(Transform* parent, const std::string& name, glm::vec2 anchor, float width, glm::vec4 fill,
                        glm::vec2 pos = {0, 0});
    // A full-screen dim layer that catches every touch behind a dialog.
    static UiImage* Dim(Transform* parent);
    // A dialog's body over a dim layer, popping in the game's way: it grows from 90 % and fades in
    // over a quarter of a second (on real time, so paused matches show it too), with the jump-in sound
    // unless `quiet`.
    static UiImage* DialogPanel(GameObject* root, glm::vec2 size, bool quiet = false);
    // Sets an interactable button's look for disabled (40 % opacity).
    static void SetInteractable(Button* b, bool on);
};

// Lays children one after another with the style guide's spacing: a column down from its top
// (centred across), or a row across, kept centred as it grows.
class UiStack {
public:
    static constexpr float k_Block = 24.0f;  // between blocks
    static constexpr float k_Inside = 16.0f;  // inside a block

    // A column in `parent` starting `top` below its top edge.
    static UiStack Column(Transform* parent, float top = k_Block, float gap = k_Inside);
    // A row in `parent` whose items' centres sit at height `y` from the parent's `anchorY` edge
    // (0 bottom, 1 top).
    static UiStack Row(Transform* parent, float anchorY, float y, float gap = k_Inside);

    // A new empty child of `size` in the next place.
    GameObject* Next(const std::string& name, glm::vec2 size);
    // Moves an existing child (its box `size`) into the next place.
    GameObject* Place(GameObject* child, glm::vec2 size);
    // Leaves `space` more before the next child.
    void Skip(float space) { _cursor += space; }
    // Length taken so far (without the gap after the last child).
    float length() const { return _cursor > 0.0f ? _cursor - _gap : 0.0f; }

private:
    UiStack(Transform* parent, bool row, float anchorY, float start, float gap)
        : _parent(parent), _row(row), _anchorY(anchorY), _start(start), _gap(gap) {}
    Transform* _parent;
    bool _row;
    float _anchorY;
    float _start;
    float _gap;
    float _cursor = 0.0f;
    std::vector<std::pair<GameObject*, float>> _items;  // a row's items and their widths
};

}  // namespace swish
