#include "shooting/PowerMeter.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shooting/SwipeShooter.h"

namespace swish {

float PowerMeter::MarkerFraction(float power) {
    const float a = power * 0.001f - 0.35f;
    const float b = power * 0.003f + 0.7f;
    return std::clamp(0.1f - a / (b - a), 0.0f, 1.0f);
}

void PowerMeter::InitWithShooter(ShootBase* shooter) {
    _shootor = dynamic_cast<SwipeShooter*>(shooter);
    if (!_shootor) return;
    if (powerTag) {
        auto* meter = GetComponent<RectTransform>();
        const float height = meter ? meter->rect().size.y : 0.0f;
        glm::vec2 at = powerTag->anchoredPosition();
        // The marker is anchored at the meter's bottom.
        powerTag->anchorMin.y = powerTag->anchorMax.y = 0.0f;
        at.y = MarkerFraction(_shootor->Power()) * height;
        powerTag->SetAnchoredPosition(at);
    }
    Reset();
}

void PowerMeter::Reset() {
    if (bar) bar->SetFillAmount(0.0f);
}

void PowerMeter::Update() {
    if (!_shootor || !bar) return;
    // The throw the swipe makes, not its pixels: at any sensitivity the exact shot fills the same.
    const float target = _shootor->CurrentDrag() / (0.7f * static_cast<float>(Screen::height));
    const float fill = glm::mix(bar->fillAmount, target, std::clamp(10.0f * Time::deltaTime, 0.0f, 1.0f));
    bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace swish
