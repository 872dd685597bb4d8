// One received or offered item on a screen: its icon (the ball's picture for a ball), its count and
// its name. It is the item display of the item-received dialog ("UI/Item Display") and the reward
// tile of the daily calendar, the spin wheel and the task lists.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"
#include "ui/DisplayItemDialog.h"

namespace swish {

class Text;
class Transform;

class GameItemDisplay : public Behaviour, public ItemDisplay<GameItemData> {
public:
    static inline const std::string k_Template = "UI/Item Display";

    Transform* iconParent = nullptr;
    Text* countText = nullptr;
    Text* nameText = nullptr;

    // A tile `size` big; `withName` adds the item's name under the count.
    static GameItemDisplay* Create(Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0},
                                   bool withName = true);
    // Registers the item-received dialog's item display (once).
    static void RegisterTemplate();

    void InitWithInfo(const GameItemData& item) override;
    const GameItemData& item() const { return _item; }

private:
    GameItemData _item;
    float _iconSize = 64.0f;
};

}  // namespace swish
