/*
 * Builds tweens that read a UI value through a getter and write it back through a setter on every
 * step. Colour, fade and fill tweens share one helper, while typed text and anchored position
 * build their own because they step differently. Each holds its object weakly and also names the
 * owning game object as the tween's target. The pointer passed in must not be null, since it is
 * dereferenced at once to find that object.
 */
#include "platform/ui/UiTweens.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace swish {

namespace {
template <typename C, typename T, typename Get, typename Set>
TweenPtr Bound(C* c, T to, float duration, Get get, Set set) {
    // Both lambdas capture this weak handle, so once the component is gone the getter yields a
    // default value and the setter does nothing.
    Weak<C> w(c);
    return Tweens::To<T>([w, get]() { return w ? get(w.get()) : T{}; },
                         [w, set](const T& v) {
                             if (w) set(w.get(), v);
                         },
                         to, duration)
        ->SetTarget(c->gameObject());
}
}  // namespace

TweenPtr DOColor(Graphic* g, glm::vec4 to, float duration) {
    return Bound(g, to, duration, [](Graphic* x) { return x->color; }, [](Graphic* x, const glm::vec4& v) { x->color = v; });
}

TweenPtr DOFade(Graphic* g, float alpha, float duration) {
    return Bound(g, alpha, duration, [](Graphic* x) { return x->color.a; }, [](Graphic* x, const float& v) { x->color.a = v; });
}

TweenPtr DOFade(CanvasGroup* g, float alpha, float duration) {
    return Bound(g, alpha, duration, [](CanvasGroup* x) { return x->alpha; }, [](CanvasGroup* x, const float& v) { x->alpha = v; });
}

TweenPtr DOFillAmount(UiImage* image, float to, float duration) {
    return Bound(image, to, duration, [](UiImage* x) { return x->fillAmount; },
                 [](UiImage* x, const float& v) { x->SetFillAmount(v); });
}

TweenPtr DOText(Text* t, std::string text, float duration) {
    Weak<Text> w(t);
    const std::size_t total = TypedLength(text);
    return Tweens::Custom(duration,
                          [w, text, total](float p) {
                              if (!w) return;
                              // Floor shows a character only once its full share of the time has
                              // passed: with 5 characters, p = 0.5 gives 2.5, so 2 are shown. The
                              // small addition keeps a product rounded to just under a whole
                              // number, such as 2.99999, from losing a character.
                              const auto n = static_cast<std::size_t>(std::floor(p * static_cast<float>(total) + 1e-4f));
                              w->text = TypedPrefix(text, n);
                          })
        ->SetTarget(t->gameObject())
        ->SetEase(Ease::Linear);
}

TweenPtr DOAnchorPos(RectTransform* r, glm::vec2 to, float duration) {
    Transform* t = r->transform();
    // The lambdas keep a plain Transform pointer, so this weak owner is checked before each use of
    // it. Only x and y are written; z keeps its value.
    Weak<GameObject> owner(t->gameObject());
    return Tweens::To<glm::vec2>([t, owner]() { return owner ? glm::vec2(t->localPosition) : glm::vec2(0.0f); },
                                 [t, owner](const glm::vec2& v) {
                                     if (owner) {
                                         t->localPosition.x = v.x;
                                         t->localPosition.y = v.y;
                                     }
                                 },
                                 to, duration)
        ->SetTarget(t->gameObject());
}

}  // namespace swish
