/*
 * Makes game objects that already carry the game's look, from bare rects up to a dialog's body.
 * The calls are layered: Rect and Fill make the object, Shape, Label and FillLabel put one graphic
 * on it, and the buttons, chips, bars and panels are composed from those. The UiKit functions hold
 * no state between calls; each composed piece hands back the part a caller goes on to change, such
 * as a chip's amount or a bar's filled part, which need not be the outermost object. UiStack does
 * hold state: a cursor that moves on with each placed child, so the order of calls is the order on
 * screen.
 */
#include "ui/UiKit.h"

#include <algorithm>


#include "audio/AudioAssistant.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/SafeArea.h"
#include "ui/TextEllipsis.h"

namespace swish {

GameObject* UiKit::Rect(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    EnsureRect(go)->Place(anchor, size, pos);
    return go;
}

// Works once, on what hangs under `root` at the time of the call: graphics added later keep their
// own setting, so call it after the screen is built.
void UiKit::PassPointerThrough(Transform* root) {
    if (!root) return;
    for (Graphic* g : root->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        bool inControl = false;
        // The walk starts at the graphic itself and goes on past `root` to the top of the
        // hierarchy. A button's label therefore counts as part of the button, and if `root` itself
        // lies inside a control nothing under it is changed.
        for (Transform* t = g->transform(); t && !inControl; t = t->parent()) inControl = t->gameObject()->GetComponent<Selectable>();
        if (!inControl) g->raycastTarget = false;
    }
}

GameObject* UiKit::Fill(Transform* parent, const std::string& name, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    EnsureRect(go)->Stretch(inset);
    return go;
}

UiImage* UiKit::Shape(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec4 color,
                      float radius, glm::vec2 pos) {
    auto* img = Rect(parent, name, anchor, size, pos)->AddComponent<UiImage>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

// Energy leaves the switch and shares the final return with values outside the enum, so there is
// always a string to refer to. The reference is to a static string, not a temporary.
const std::string& MoneyIcon(UiMoney m) {
    switch (m) {
        case UiMoney::Coin: return UiIcon::Coin;
        case UiMoney::Cash: return UiIcon::Cash;
        case UiMoney::Token: return UiIcon::Token;
        case UiMoney::Energy: break;
    }
    return UiIcon::Energy;
}

glm::vec4 MoneyColor(UiMoney m) {
    switch (m) {
        case UiMoney::Coin: return UiColor::Coin;
        case UiMoney::Cash: return UiColor::Cash;
        case UiMoney::Token: return UiColor::Token;
        case UiMoney::Energy: break;
    }
    return UiColor::Energy;
}

UiImage* UiKit::Box(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    UiImage* img = Shape(parent, name, anchor, size, UiColor::Panel, 24.0f, pos);
    img->shadow = true;
    return img;
}

// The band and its foot are first made with no width, then anchored to both sides of their parent;
// a sizeDelta.x of 0 then means exactly the parent's width, so the band follows a panel that is
// resized.
Text* UiKit::HeaderBand(UiImage* panel, const std::string& title, float height) {
    UiImage* band = Shape(panel->transform(), "Header", {0.5f, 1.0f}, {0, height}, UiColor::PanelHeader, 24.0f);
    auto* rt = EnsureRect(band->gameObject());
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
    rt->sizeDelta = {0.0f, height};
    band->raycastTarget = false;
    // Square lower corners: the band meets the panel's body in a straight line.
    UiImage* foot = Shape(band->transform(), "Foot", {0.5f, 0.0f}, {0, 24.0f}, UiColor::PanelHeader);
    // The foot is 24 high because the band's corner radius is 24: it covers just the two rounded
    // lower corners. Change one and the other has to follow.
    auto* frt = EnsureRect(foot->gameObject());
    frt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f});
    frt->sizeDelta = {0.0f, 24.0f};
    foot->raycastTarget = false;
    Text* t = Title(band->transform(), title, {0.5f, 0.5f}, {0, height - 16.0f}, {0, 0}, UiType::Heading);
    auto* trt = EnsureRect(t->gameObject());
    trt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f});
    // With both sides anchored, -48 leaves 24 free at the left and right. At the default height of
    // 88 the title's box is 72 high.
    trt->sizeDelta = {-48.0f, height - 16.0f};
    return t;
}

Text* UiKit::Title(Transform* parent, const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos, int fontSize) {
    Text* t = Label(parent, "Title", text, fontSize, anchor, size, pos, TextAnchor::MiddleCenter, UiColor::Text, true);
    t->bestFit = true;
    // A size of 44 may shrink to 22 and 32 to 16; the floor of 12 takes over for sizes under 24.
    // Wrapping is off, so a long title gets smaller instead of breaking into a second line.
    t->minFontSize = std::max(12, fontSize / 2);
    t->wrap = false;
    return t;
}

Button* UiKit::BackButton(Transform* parent, glm::vec2 pos) {
    return MakeButton(parent, "Back", UiIcon::Back, ButtonKind::Icon, {0.0f, 1.0f}, {88.0f, 88.0f}, pos);
}

// The top inset is read once, when the button is made; a later change of the inset does not move
// it.
Button* UiKit::PauseButton(Transform* parent) {
    return MakeButton(parent, "PauseButton", UiIcon::Pause, ButtonKind::Icon, {1.0f, 1.0f}, {88.0f, 88.0f},
                      {-16.0f, -16.0f - SafeArea::TopInset()});
}

// Children are anchored at the chip's left edge, which is also their pivot, so their x offsets are
// left edges. For a 200 x 48 chip the disc is 40 wide and starts at 4, its glyph is size 22, and
// the amount (size 26) starts at 52 and is 140 wide, ending 8 short of the right edge.
Text* UiKit::MoneyChip(Transform* parent, const std::string& name, UiMoney money, const std::string& amount, glm::vec2 anchor,
                       glm::vec2 size, glm::vec2 pos) {
    UiImage* chip = Shape(parent, name, anchor, size, HexColor(0x0B132B), size.y / 2.0f, pos);
    chip->raycastTarget = false;
    const float d = size.y - 8.0f;
    UiImage* disc = Shape(chip->transform(), "IconDisc", {0.0f, 0.5f}, {d, d}, MoneyColor(money), d / 2.0f, {4.0f, 0.0f});
    disc->raycastTarget = false;
    Icon(disc->transform(), MoneyIcon(money), static_cast<int>(d * 0.55f), {0.5f, 0.5f}, {0, 0}, HexColor(0x0B132B));
    return FitLabel(chip->transform(), "Amount", amount, static_cast<int>(std::min(26.0f, size.y * 0.55f)), {0.0f, 0.5f},
                    {size.x - d - 20.0f, size.y - 6.0f}, {d + 12.0f, 0.0f}, TextAnchor::MiddleLeft, MoneyColor(money), true);
}

Text* UiKit::FitLabel(Transform* parent, const std::string& name, const std::string& text, int size, glm::vec2 anchor,
                      glm::vec2 box, glm::vec2 pos, TextAnchor align, glm::vec4 color, bool bold) {
    Text* t = Label(parent, name, text, size, anchor, box, pos, align, color, bold);
    t->bestFit = true;
    // Shrinks to two thirds at most, in whole numbers: 26 goes down to 17. Below that the
    // TextEllipsis added here has to deal with the rest.
    t->minFontSize = std::max(10, size * 2 / 3);
    t->wrap = false;
    t->gameObject()->AddComponent<TextEllipsis>();
    return t;
}

void UiKit::Outline(Text* t) {
    t->outlineWidth = 2.0f;
    t->outlineColor = HexColor(0x0B132B, 0.9f);
}

Text* UiKit::Label(Transform* parent, const std::string& name, const std::string& text, int size, glm::vec2 anchor,
                   glm::vec2 box, glm::vec2 pos, TextAnchor align, glm::vec4 color, bool bold) {
    auto* t = Rect(parent, name, anchor, box, pos)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    return t;
}

// Sets no colour and leaves wrapping alone, unlike Label and FitLabel, so both stay at the Text
// component's defaults.
Text* UiKit::FillLabel(Transform* parent, const std::string& text, int size, bool bold, TextAnchor align) {
    auto* t = Fill(parent, "Label")->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    t->bestFit = true;
    t->minFontSize = std::max(10, size / 2);
    return t;
}

Text* UiKit::Icon(Transform* parent, const std::string& glyph, int size, glm::vec2 anchor, glm::vec2 pos, glm::vec4 color) {
    // The box is 1.4 times the glyph's size, so size 20 gets a 28 x 28 box. Label sets a regular
    // style, which is why the icon style is set after it.
    Text* t = Label(parent, "Icon", glyph, size, anchor, {size * 1.4f, size * 1.4f}, pos, TextAnchor::MiddleCenter, color);
    t->fontStyle = FontStyle::Icon;
    t->richText = false;
    return t;
}

Button* UiKit::MakeButton(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind,
                          glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    // Never smaller than a finger.
    size = glm::max(size, glm::vec2(88.0f, 88.0f));
    // The radius and the glyph size are taken from the size after it was raised, so they fit the
    // real button. A round one of 88 has a face of 84 above the lip, hence a radius of 42.
    UiImage* img = Shape(parent, name, anchor, size, kind == ButtonKind::Primary ? UiColor::Primary : UiColor::Secondary,
                         kind == ButtonKind::Icon ? (size.y - k_ButtonLip) / 2.0f : 18.0f, pos);
    img->lip = k_ButtonLip;
    img->focusRing = 2.0f;
    auto* b = img->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        // The label sits on the face, above the lip.
        Text* t = kind == ButtonKind::Icon ? Icon(img->transform(), label, static_cast<int>(size.y * 0.42f), {0.5f, 0.5f},
                                                  {0, k_ButtonLip / 2.0f})
                                           : FillLabel(img->transform(), label, UiType::Body, true);
        if (kind != ButtonKind::Icon) {
            RectTransform* rt = EnsureRect(t->gameObject());
            // Stretch comes first because the next two lines adjust what it set. Taking 4 off the
            // height and moving up by 2 keeps 12 free at the top and makes it 16 at the bottom, so
            // the text is centred on the face and not on face plus lip.
            rt->Stretch(12.0f);
            rt->sizeDelta.y -= k_ButtonLip;
            rt->SetAnchoredPosition({0.0f, k_ButtonLip / 2.0f});
        }
    }
    return b;
}

// Returns the filled part, so a caller can set how full it is; the track is its parent, and that
// is the object to move or hide for the whole bar.
UiImage* UiKit::Bar(Transform* parent, const std::string& name, glm::vec2 anchor, float width, glm::vec4 fill, glm::vec2 pos) {
    UiImage* track = Shape(parent, name, anchor, {width, 16.0f}, UiColor::Track, 8.0f, pos);
    UiImage* bar = Shape(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, fill, 8.0f);
    EnsureRect(bar->gameObject())->Stretch();
    bar->type = UiImage::Type::Filled;
    bar->fillMethod = UiImage::FillMethod::Horizontal;
    bar->raycastTarget = false;
    return bar;
}

UiImage* UiKit::Dim(Transform* parent) {
    auto* img = Fill(parent, "Dim")->AddComponent<UiImage>();
    img->color = UiColor::Dim;
    return img;
}

// The dim layer is made first so that the panel comes after it among the root's children. It lies
// outside the panel's CanvasGroup, so it is there at full strength at once while the panel and
// whatever is added to it fade in.
UiImage* UiKit::DialogPanel(GameObject* root, glm::vec2 size, bool quiet) {
    Dim(root->transform());
    UiImage* panel = Box(root->transform(), "Panel", {0.5f, 0.5f}, size);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Start values go in before the tweens, which run from the current state to 1. OutBack
    // overshoots full size a little before it settles.
    group->alpha = 0.0f;
    panel->transform()->localScale = glm::vec3(0.9f, 0.9f, 1.0f);
    DOScale(panel->transform(), 1.0f, 0.25f)->SetEase(Ease::OutBack)->SetUpdate(true);
    DOFade(group, 1.0f, 0.25f)->SetUpdate(true);
    if (!quiet) AudioAssistant::Shot("DialogJumpIn", -1);
    return panel;
}

void UiKit::SetInteractable(Button* b, bool on) { b->interactable = on; }

UiStack UiStack::Column(Transform* parent, float top, float gap) { return UiStack(parent, false, 1.0f, top, gap); }

UiStack UiStack::Row(Transform* parent, float anchorY, float y, float gap) { return UiStack(parent, true, anchorY, y, gap); }

GameObject* UiStack::Next(const std::string& name, glm::vec2 size) { return Place(GameObject::Create(name, _parent), size); }

// `_start` means the distance below the top edge in a column, but the signed height of the items'
// centres in a row. A column with top 24 and gap 16 puts an 88 high child at -24 and the next one
// at -128.
GameObject* UiStack::Place(GameObject* child, glm::vec2 size) {
    RectTransform* rt = EnsureRect(child);
    if (!_row) {
        rt->Place({0.5f, 1.0f}, size, {0.0f, -(_start + _cursor)});
        _cursor += size.y + _gap;
        return child;
    }
    // Each later call moves the earlier items again through these plain pointers, so a row's
    // children must stay alive until its last Place.
    _items.emplace_back(child, size.x);
    rt->Place({0.5f, _anchorY}, size, {0.0f, _start});
    _cursor += size.x + _gap;
    // Kept centred: every item moves as the row grows.
    float x = -length() / 2.0f;
    // Widths 100 and 60 with gap 16 give a length of 176: x starts at -88, the centres land at -38
    // and 58, and the row ends at 88.
    for (auto& [go, w] : _items) {
        RectTransform* r = go->GetComponent<RectTransform>();
        // The pivot goes to the middle here, as Place uses the anchor for it too; at `_anchorY` 1
        // the items would otherwise hang from `_start` by their top edges.
        r->SetAnchors({0.5f, _anchorY}, {0.5f, _anchorY}, {0.5f, 0.5f});
        r->SetAnchoredPosition({x + w / 2.0f, _start});
        x += w + _gap;
    }
    return child;
}

}  // namespace swish
