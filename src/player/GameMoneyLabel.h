// One amount of one currency on a screen: the currency's icon and the amount with digit grouping.
// Every price and money reward is shown with it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "player/Money.h"

namespace swish {

class Text;
class Transform;

class GameMoneyLabel : public Behaviour {
public:
    Text* icon = nullptr;
    Text* label = nullptr;

    // A label `size` wide and high at `anchor` + `pos` of `parent`: the icon on the left, the
    // amount beside it in `fontSize`.
    static GameMoneyLabel* Create(Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0},
                                  int fontSize = 24);

    // The amount in "N0" and the currency's icon (coin for anything but cash and tokens).
    void SetMoney(const GameMoney& money);
    void SetText(const std::string& text);
    // The amount's colour: the currency's own, or red for a price the player cannot pay.
    void SetColour(glm::vec4 colour);
    void SetActive(bool on);

    const GameMoney& money() const { return _money; }

private:
    GameMoney _money;
};

}  // namespace swish
