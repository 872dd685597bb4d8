// The look of a reward on screen: its glyph and colour, and a tile showing it with its count.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "player/GameItem.h"

namespace swish {

class GameObject;
class Transform;

struct RewardLook {
    std::string glyph;
    glm::vec4 color{1.0f};
};

RewardLook LookOf(const GameItemData& item);
// A rounded tile with the reward's glyph and "X n", centred at `pos` under `parent`.
GameObject* MakeRewardTile(Transform* parent, const GameItemData& item, glm::vec2 pos, float size = 120.0f);

}  // namespace swish
