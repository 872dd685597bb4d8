// Base of the controls (buttons, toggles, input fields): interactable or not, tinted by state,
// takes the focus when pressed, and gives the pressed feel (a quick squeeze to 0.95).
#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace swish {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the graphic tinted by state; the object's own by default
    glm::vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 disabledTint{1.0f, 1.0f, 1.0f, 0.4f};
    bool pressScale = true;

    // Interactable itself and under no canvas group that forbids interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    bool IsSelected() const;
    void Select();

    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void Squeeze(bool in);
    bool _pressed = false;
    bool _dimmed = false;  // the graphics below were faded for the disabled look
    // What the tints were last worked out from. Only controls write tints, in LateUpdate order, so
    // while no control's state changes and the tree keeps its shape, writing them again changes
    // nothing: a control writes only after a change of its own or one by any control
    // (s_tintVersion), which makes every control after it in that frame, and all on the next, write
    // theirs again as they did each frame before.
    struct TintState {
        bool disabled = false, pressed = false;
        Graphic* target = nullptr;
        glm::vec4 pressedTint{0.0f}, disabledTint{0.0f};
        bool operator==(const TintState&) const = default;
    };
    static inline std::uint64_t s_tintVersion = 0;
    bool _tinted = false;
    TintState _tintState;
    std::uint64_t _tintSeen = 0, _structureSeen = 0, _hierarchySeen = 0;
    glm::vec3 _restScale{1.0f};
    TweenPtr _squeeze;
};

}  // namespace swish
