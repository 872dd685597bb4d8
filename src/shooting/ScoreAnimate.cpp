#include "shooting/ScoreAnimate.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/BackboardCore.h"

namespace swish {

void ScoreAnimate::Awake() {
    Transform* t = transform();
    _position = t->localPosition;
    _scale = t->localScale;
    _rotation = t->localRotation;
    _texts = gameObject()->GetComponentsInChildren<Text>(true);
    _colors.clear();
    for (Text* text : _texts) _colors.push_back(text->color);
}

glm::vec3 ScoreAnimate::StartPosition() const {
    if (!followHoop || !BackboardCore::share || !BackboardCore::share->hoopTrans) return _position;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return _position;
    const glm::vec2 ring = Camera::MainWorldToScreen(BackboardCore::share->hoopTrans->position());
    if (ring.x < -1000.0f) return _position;
    // In the parent's frame, measured from where this object is anchored.
    const UiRect parent = rt->ParentRect();
    const glm::vec2 anchor = parent.min + parent.size * rt->anchorMin;  // in the parent's frame
    const glm::vec2 canvas = UiDesign::canvas();
    const glm::vec2 size = rt->rect().size * popScale;
    glm::vec2 screen = ring + glm::vec2(_position.x, aboveRing);
    // The whole rise stays under the bar and inside the sides.
    const float top = canvas.y - clearTop - rise - size.y * 0.5f;
    screen.y = std::min(screen.y, top);
    screen.x = glm::clamp(screen.x, size.x * 0.5f, std::max(size.x * 0.5f, canvas.x - size.x * 0.5f));
    Transform* up = transform()->parent();
    auto* parentRt = up ? up->gameObject()->GetComponent<RectTransform>() : nullptr;
    const glm::vec2 inParent = parentRt ? parentRt->ScreenToLocal(screen) : screen;
    // The pivot is the pop-up's centre: its local position is its centre's offset from the anchor.
    const glm::vec2 pivotOffset = (rt->pivot - glm::vec2(0.5f)) * rt->rect().size;
    const glm::vec2 local = inParent - anchor + pivotOffset;
    return {local.x, local.y, _position.z};
}

void ScoreAnimate::OnEnable() {
    Transform* t = transform();
    const glm::vec3 start = StartPosition();
    t->localPosition = start;
    t->localScale = _scale;
    t->localRotation = _rotation;
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        // The pop-up may have been recoloured since it was created (goal types); keep the hue
        // and restore only the opacity the animation fades.
        _texts[i]->color.a = _colors[i].a;
    }
    if (_tween) _tween->Kill(false);
    _tween = Tweens::Custom(duration, [this, start](float p) {
                 Transform* tr = transform();
                 // A quick burst to full size in the first fifth, then a steady rise; the fade takes
                 // the last third.
                 const float burst = std::min(p / 0.2f, 1.0f);
                 const float scale = p < 0.2f ? glm::mix(0.6f, popScale, Evaluate(Ease::OutBack, burst))
                                              : glm::mix(popScale, 1.0f, std::min((p - 0.2f) / 0.2f, 1.0f));
                 tr->localScale = _scale * scale;
                 tr->localPosition = start + glm::vec3(0.0f, rise * p, 0.0f);
                 const float fade = p < 0.66f ? 1.0f : 1.0f - (p - 0.66f) / 0.34f;
                 for (std::size_t i = 0; i < _texts.size(); ++i) _texts[i]->color.a = _colors[i].a * fade;
             })
                 ->SetEase(Ease::Linear)
                 ->SetTarget(gameObject())
                 ->OnComplete([this] { AnimationComplete(); });
}

void ScoreAnimate::OnDisable() {
    if (_tween) _tween->Kill(false);
    _tween.reset();
}

void ScoreAnimate::AnimationComplete() {
    _tween.reset();
    gameObject()->SetActive(false);
}

}  // namespace swish
