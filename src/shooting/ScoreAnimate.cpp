#include "shooting/ScoreAnimate.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"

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

void ScoreAnimate::OnEnable() {
    Transform* t = transform();
    t->localPosition = _position;
    t->localScale = _scale;
    t->localRotation = _rotation;
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        // The pop-up may have been recoloured since it was created (goal types); keep the hue
        // and restore only the opacity the animation fades.
        _texts[i]->color.a = _colors[i].a;
    }
    if (_tween) _tween->Kill(false);
    _tween = Tweens::Custom(duration, [this](float p) {
                 Transform* tr = transform();
                 // A quick burst to full size in the first fifth, then a steady rise; the fade takes
                 // the last third.
                 const float burst = std::min(p / 0.2f, 1.0f);
                 const float scale = p < 0.2f ? glm::mix(0.6f, popScale, Evaluate(Ease::OutBack, burst))
                                              : glm::mix(popScale, 1.0f, std::min((p - 0.2f) / 0.2f, 1.0f));
                 tr->localScale = _scale * scale;
                 tr->localPosition = _position + glm::vec3(0.0f, rise * p, 0.0f);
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
