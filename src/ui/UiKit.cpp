/*
 * Builds UI objects in layers: Rect and Fill create and place an object, Shape and the label
 * functions add an image or a text to it, and buttons, bars and dialog panels are put together
 * from those. Each call creates its object under the given parent and returns the part a caller is
 * most likely to change next, which for a bar is the fill and for a dialog the panel. Later
 * siblings are drawn over earlier ones, so the order of calls sets what lies on top.
 */
#include "ui/UiKit.h"

#include "audio/AudioAssistant.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace swish {

GameObject* UiKit::Rect(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    EnsureRect(go)->Place(anchor, size, pos);
    return go;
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

UiImage* UiKit::Panel(Transform* parent, const std::string& name, glm::vec2 size, glm::vec2 anchor, glm::vec2 pos) {
    UiImage* img = Shape(parent, name, anchor, size, UiColor::Panel, 24.0f, pos);
    img->shadow = true;
    return img;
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

Text* UiKit::FillLabel(Transform* parent, const std::string& text, int size, bool bold, TextAnchor align) {
    auto* t = Fill(parent, "Label")->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    t->bestFit = true;
    // Best fit may shrink the text to half its size but not below 10: a size of 24 can go down to
    // 12, and a size of 16 stops at 10 instead of 8.
    t->minFontSize = std::max(10, size / 2);
    return t;
}

Text* UiKit::Icon(Transform* parent, const std::string& glyph, int size, glm::vec2 anchor, glm::vec2 pos, glm::vec4 color) {
    // The box is 1.4 times the font size, so a 48-point glyph gets 67.2 units each way and has
    // room around it.
    Text* t = Label(parent, "Icon", glyph, size, anchor, {size * 1.4f, size * 1.4f}, pos, TextAnchor::MiddleCenter, color);
    // Replaces the regular style that Label has just set; without the icon font the glyph codes
    // would not show as icons.
    t->fontStyle = FontStyle::Icon;
    t->richText = false;
    return t;
}

Button* UiKit::MakeButton(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind,
                          glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    // Never smaller than a finger.
    size = glm::max(size, glm::vec2(88.0f, 88.0f));
    // Uses the size after it has been raised to the minimum, so a round icon's radius is half its
    // final height: 44 for an 88-unit button.
    UiImage* img = Shape(parent, name, anchor, size, kind == ButtonKind::Primary ? UiColor::Primary : UiColor::Background,
                         kind == ButtonKind::Icon ? size.y / 2.0f : 18.0f, pos);
    if (kind != ButtonKind::Primary) {
        img->outlineWidth = 2.0f;
        img->outlineColor = UiColor::Text;
    }
    auto* b = img->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        // For an icon button the label is a glyph, drawn at 45 % of the height: 88 * 0.45 = 39.6,
        // cut to 39. An empty label leaves the button without any text.
        Text* t = kind == ButtonKind::Icon ? Icon(img->transform(), label, static_cast<int>(size.y * 0.45f), {0.5f, 0.5f}, {0, 0})
                                           : FillLabel(img->transform(), label, UiType::Body, true);
        // Keeps 12 units free on every side, so long text shrinks before it reaches the rounded
        // corners.
        if (kind != ButtonKind::Icon) EnsureRect(t->gameObject())->Stretch(12.0f);
    }
    return b;
}

UiImage* UiKit::Bar(Transform* parent, const std::string& name, glm::vec2 anchor, float width, glm::vec4 fill, glm::vec2 pos) {
    UiImage* track = Shape(parent, name, anchor, {width, 16.0f}, UiColor::Track, 8.0f, pos);
    UiImage* bar = Shape(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, fill, 8.0f);
    // Overrides the zero size given above, so the fill covers the track at any width and the fill
    // amount alone decides how much of it shows.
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

UiImage* UiKit::DialogPanel(GameObject* root, glm::vec2 size, bool quiet) {
    // Must come before the panel, so that the dim layer lies behind it.
    Dim(root->transform());
    UiImage* panel = Panel(root->transform(), "Panel", size);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Both starting values are set before the tweens begin, so the panel doesn't flash at full
    // size and opacity first.
    group->alpha = 0.0f;
    panel->transform()->localScale = glm::vec3(0.9f, 0.9f, 1.0f);
    // OutBack overshoots a little past full size before it settles, which gives the pop.
    DOScale(panel->transform(), 1.0f, 0.25f)->SetEase(Ease::OutBack)->SetUpdate(true);
    DOFade(group, 1.0f, 0.25f)->SetUpdate(true);
    if (!quiet) AudioAssistant::Shot("DialogJumpIn", -1);
    return panel;
}

void UiKit::SetInteractable(Button* b, bool on) { b->interactable = on; }

}  // namespace swish
