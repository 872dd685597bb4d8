// An on/off switch (settings, tabs). In a group, turning one on turns the others off.
#pragma once

#include <vector>

#include "core/Event.h"
#include "platform/ui/Selectable.h"

namespace swish {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;  // the check mark, shown while on
    ToggleGroup* group = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);
    bool _isOn = false;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    const std::vector<Toggle*>& toggles() const { return _toggles; }
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    std::vector<Toggle*> _toggles;
};

}  // namespace swish
