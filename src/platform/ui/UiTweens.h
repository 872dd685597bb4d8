// Tweens of UI values: colours, fades, fill amounts, typed text and anchored positions. Each is
// bound to the object it changes and dies with it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace swish {

class Graphic;
class CanvasGroup;
class UiImage;
class Text;
class RectTransform;

TweenPtr DOColor(Graphic* g, glm::vec4 to, float duration);
TweenPtr DOFade(Graphic* g, float alpha, float duration);
TweenPtr DOFade(CanvasGroup* g, float alpha, float duration);
TweenPtr DOFillAmount(UiImage* image, float to, float duration);
// Types `text` character by character (markup tags appear whole) over `duration`.
TweenPtr DOText(Text* t, std::string text, float duration);
TweenPtr DOAnchorPos(RectTransform* r, glm::vec2 to, float duration);

}  // namespace swish
