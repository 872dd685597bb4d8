// The dark layer of a guide: covers the screen so that only the lifted control can be pressed, with
// an arrow pointing at it and a message box whose text is typed out and then slides away.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

class RectTransform;
class Text;

class GuideMask : public Behaviour {
public:
    static constexpr float k_TypeSeconds = 2.0f;
    static constexpr float k_StaySeconds = 2.0f;
    static constexpr float k_ArrowDelay = 0.3f;

    Weak<GameObject> guideDialog;
    Weak<Text> guideText;
    Weak<GameObject> guideArrow;

    // Builds the mask's picture (dim layer, message box, arrow) under `parent`; the guide manager
    // makes it on first use.
    static GuideMask* Create(Transform* parent);

    // The message to show; the message box shows only for a non-empty message.
    void SetText(const std::string& message);
    // Types the message out from empty, then lets it slide away.
    void DialogPopIn();
    void PopOutDialog();
    void HideArrow();
    // Places the arrow at `position` in the mask's frame and shows it.
    void SetArrow(glm::vec2 position);
    // Hides the arrow, then after a moment points it at `target`.
    void PointAt(Weak<RectTransform> target);
    // Puts the message box where it does not cover a control whose centre is at `screenY`.
    void PlaceDialogAwayFrom(float screenY);

    const std::string& content() const { return _content; }

    void OnDisable() override;

private:
    Routine ArrowRoutine(Weak<RectTransform> target);
    Routine PopOutRoutine();

    std::string _content;
    glm::vec3 _dialogHome{0.0f};
    bool _dialogHomeKnown = false;
};

}  // namespace swish
