// One prop button of a level match: the player's stock of the prop, a press that uses one (or
// opens the store when none is left), and the cooldown mask that drains while the match runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "journey/LevelProfile.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class LevelModeController;
class Text;
class Transform;
class UiImage;

class LevelPropItem : public Behaviour {
public:
    Text* icon = nullptr;
    UiImage* mask = nullptr;
    Text* numText = nullptr;
    // Opens the store on a prop type when the stock is empty (the game's prop store by default).
    static inline std::function<void(PropType)> openItemStore;

    static LevelPropItem* Create(Transform* parent, float y);
    void SetProp(const LevelProp& prop);
    // Lifts this button above a guide mask with its message until the prop is used.
    void ShowGuide(const std::string& message);
    void HideGuide();
    const LevelProp* GetProp() const { return _prop ? &*_prop : nullptr; }
    void SetController(LevelModeController* c) { _controller = c; }
    // Each running frame: the stock and the cooldown.
    void Refresh(float dt);
    void UpdateCD(float dt);
    void PropClick();
    void UseProp();
    void CdEnd();
    void reset() {}
    // Gives the match back once the store it was held for has closed.
    void Update() override;

    bool inCD() const { return _inCD; }
    bool guiding() const { return _guiding; }
    float dt() const { return _dt; }

private:
    std::optional<LevelProp> _prop;
    LevelModeController* _controller = nullptr;
    GameObject* _guide = nullptr;
    bool _guiding = false;
    bool _inCD = false;
    float _dt = 0.0f;
    bool _heldForStore = false;  // this button's store holds the match still
};

}  // namespace swish
