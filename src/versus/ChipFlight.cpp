/*
 * Builds a coin out of UI shapes and flies it between two elements, reporting the landing through
 * a callback. Both ends are converted from screen space into the parent's local space, so the
 * elements may sit anywhere in the hierarchy.
 */
#include "versus/ChipFlight.h"

#include "core/Random.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace swish {

void FlyChip(RectTransform* parent, RectTransform* from, RectTransform* to, float bend, std::function<void()> arrived) {
    // A missing element still counts as an arrival, so a caller that counts landings is not left
    // waiting.
    if (!parent || !from || !to) {
        if (arrived) arrived();
        return;
    }
    const glm::vec2 start = parent->ScreenToLocal(from->ScreenRect().center());
    const glm::vec2 end = parent->ScreenToLocal(to->ScreenRect().center());
    GameObject* chip = UiKit::Rect(parent->transform(), "Chip", {0.5f, 0.5f}, {44, 44});
    UiKit::Shape(chip->transform(), "Edge", {0.5f, 0.5f}, {44, 44}, HexColor(0xB8860B), 22.0f);
    UiKit::Shape(chip->transform(), "Face", {0.5f, 0.5f}, {36, 36}, UiColor::Coin, 18.0f);
    UiKit::Icon(chip->transform(), UiIcon::Coin, 22, {0.5f, 0.5f}, {0, 0}, HexColor(0xB8860B));
    Transform* t = chip->transform();
    // Chips sit 50 units back, so they pass behind nothing that is drawn in front of the panel.
    t->localPosition = glm::vec3(start, -50.0f);
    t->localScale = glm::vec3(1.0f);
    t->SetLocalEulerAngles({0.0f, static_cast<float>(Random::RangeInclusive(-60, 59)), 0.0f});
    // From (-100, 200) to (100, 0) with a bend of 50, the curve passes through (0, 250).
    const glm::vec3 mid{(start.x + end.x) * 0.5f, start.y + bend, -50.0f};
    DOScale(t, 0.5f, 1.0f);
    // The path lasts as long as the shrinking above, one second, so the chip reaches half size as
    // it lands.
    DOPath(t, {mid, glm::vec3(end, -50.0f)}, 1.0f, true)->SetEase(Ease::Linear)->OnComplete([chip, arrived] {
        GameObject::Destroy(chip);
        if (arrived) arrived();
    });
}

}  // namespace swish
