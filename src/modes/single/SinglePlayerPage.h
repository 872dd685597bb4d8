// The menu page of the single-player challenges: one card per mode with its rule, the best score
// and a play control that starts the mode on the court of the player's journey stage.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "session/GameManager.h"

namespace swish {

class Text;
class Transform;

class SinglePlayerPage : public Behaviour {
public:
    std::array<Text*, 6> records{};

    // How a chosen mode's scene is loaded when not through the scene manager's loading screen.
    static inline std::function<void(const std::string& scene)> loadScene;

    // Builds the page filling `parent` (it registers the single modes' scene as well).
    static SinglePlayerPage* Create(Transform* parent);

    // Shows each mode's best score.
    void OnEnable() override;
    void Refresh();
    // A plain match of `type`: no mission, the single mode chosen, its court's scene loaded.
    void GotoScene(SingleType type);
};

}  // namespace swish
