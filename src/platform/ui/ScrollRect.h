// A scrolling list: `content` moves inside `viewport` (which clips it) when dragged, keeps gliding
// after a flick, and springs back when pulled past its ends. The normalised position is 0..1 per
// axis: horizontal 0 shows the left end, vertical 0 shows the bottom end.
#pragma once

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace swish {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // the object's own box when none
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Event<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    glm::vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool dragging() const { return _dragging; }

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    UiRect ContentBounds() const;  // content's box in the viewport's frame
    glm::vec2 Overshoot(const UiRect& bounds) const;
    glm::vec2 ToView(glm::vec2 screen) const;

    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _prevPosition{0.0f};
    glm::vec2 _lastNotified{-1.0f};
};

}  // namespace swish
