// The older court list: every court as a plain card in one column, over the court selection. A
// card shows the court's name, fee and prize, turns to its rules like the court cards, and hands
// its index to the list's callback; choosing one goes to that court's match panel through the
// same fee check as the selection.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class GameObject;
class GameSceneProfile;
class Text;
class Transform;

class ScenePage : public Behaviour {
public:
    GameObject* frontSide = nullptr;
    GameObject* backSide = nullptr;
    Text* nameLabel = nullptr;
    Text* feeLabel = nullptr;
    Text* prizeLabel = nullptr;
    Text* descLabel = nullptr;
    Button* rulesButton = nullptr;
    int index = 0;
    std::function<void(int)> _clickListener;

    static ScenePage* Create(Transform* parent, int index, const GameSceneProfile* court);
    // A press on the card: back to its front when its rules show, else the callback with its index.
    void OnClick();
    void TurnToFront();
    void TurnToBack();
    bool showingBack() const { return _back; }

private:
    void Turn(bool toBack);
    bool _back = false;
    bool _turning = false;
};

class ClassicScenePageManager : public Behaviour {
public:
    static constexpr int k_Cards = 5;
    // Written when the player's coins are below zero (a debt the older list refuses to enter on).
    static constexpr const char* k_NoCoinsLog = "金币不足，无法入场";

    std::vector<ScenePage*> pages;
    // Given the chosen court's index (its court type) once the coin check passed.
    std::function<void(int)> onChoose;

    // Builds the list (hidden) under `parent`.
    static ClassicScenePageManager* Create(Transform* parent);
    void Open();
    void Close();
    // The card `index` was pressed: the coin check, then onChoose; true when it went on.
    bool Choose(int index);
};

}  // namespace swish
