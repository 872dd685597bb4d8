// A push button: a click (press and release over it) raises onClick while it is interactable.
#pragma once

#include "core/Event.h"
#include "platform/ui/Selectable.h"

namespace swish {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // As if clicked: for keyboard shortcuts and tests.
    void Press();
};

}  // namespace swish
