// The player card: the player's picture, name, level and the experience bar towards the next
// level, and (on the profile page) the entry that renames the player.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class InputField;
class Text;
class Transform;
class UiImage;

class PlayerInfoPanel : public Behaviour {
public:
    // Names are shown in narrow places (the versus cards, the header badge).
    static constexpr int k_NameMaxCharacters = 16;
    static constexpr float k_Height = 160.0f;  // the profile card's

    UiImage* flagImage = nullptr;  // not drawn on the desktop: there is no country to show
    UiImage* headImage = nullptr;
    Text* nameText = nullptr;
    Text* lvText = nullptr;
    UiImage* expBar = nullptr;
    Text* expText = nullptr;          // the numbers beside the bar
    InputField* inputField = nullptr;  // optional
    Text* nameStatus = nullptr;        // says why a name was refused

    void OnEnable() override;
    void Update() override;

    // Confirms the entry: a name with something left after cleaning becomes the player's name
    // (true); an empty one is refused and the entry shows the stored name again (false).
    bool FixNameButtonCallback(const std::string& name);

    // What is kept of a typed name: control characters and broken UTF-8 dropped, runs of spaces
    // made one, the ends trimmed, at most k_NameMaxCharacters characters. Nothing left: none.
    static std::optional<std::string> CleanName(const std::string& typed);

    // The profile page's card, `width` wide, anchored at the top centre of `parent`.
    static PlayerInfoPanel* Create(Transform* parent, float width, glm::vec2 pos);

private:
    void ShowName();
};

}  // namespace swish
