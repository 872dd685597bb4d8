// The result screen of a classic match: both sides with the winner marked, the pot handed to the
// winner in chips, the experience earned, and the way on (main menu or another match).
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class CanvasGroup;
class ClassicModeController;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;

class VSOverPlayerUI : public Behaviour {
public:
    GameObject* winTag = nullptr;
    UiImage* headImage = nullptr;
    UiImage* flag = nullptr;
    Text* nameText = nullptr;
    Text* feeText = nullptr;  // the prize this side receives
    Text* lvLabel = nullptr;
    RectTransform* chip = nullptr;

    void SetPlayerInfo(const std::string& name, int lv, int ballId);
    void SetPrize(int n);
    void SetWin(bool win);
    RectTransform* ChipPos() const { return chip; }
};

class ClassicOverPanel : public Behaviour {
public:
    Text* titleImage = nullptr;
    Text* prizeText = nullptr;
    UiImage* sceneImage = nullptr;
    VSOverPlayerUI* playerUI = nullptr;
    VSOverPlayerUI* rivalUI = nullptr;
    GameObject* expObj = nullptr;
    Text* expText = nullptr;
    CanvasGroup* prizePanel = nullptr;
    CanvasGroup* buttonPanel = nullptr;
    Button* menuButton = nullptr;
    Button* replayButton = nullptr;
    RectTransform* chipParent = nullptr;
    RectTransform* chipBeginTrans = nullptr;
    int chipsCount = 13;
    int prizeMax = 1000;
    int _t1 = 1000;  // the pot as shown
    int _t2 = 0;     // the winner's prize as shown
    bool built = false;  // set once its parts are in place; nothing runs before

    static ClassicOverPanel* Create(Transform* parent);

    void OnEnable() override;
    void ShowWinner();
    void BackToMainMenu();
    void Replay();

    int chipsArrived() const { return _arrived; }
    bool finished() const { return _finished; }

private:
    Routine Reveal();
    Routine Chips(VSOverPlayerUI* winner);
    ClassicModeController* _controller = nullptr;
    int _arrived = 0;
    bool _finished = false;
};

}  // namespace swish
