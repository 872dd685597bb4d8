// The match panel before a versus match: the rival search with rolling pictures, the rival found,
// both entry fees flying into the pot as chips, and — only then — the fee paid and the court
// loaded. Leaving before that costs nothing.
#pragma once

#include <functional>
#include <vector>

#include "core/PlayerProfile.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class GameObject;
class GameSceneProfile;
class RectTransform;
class Text;
class Transform;
class UiImage;

class VSMatchPlayerUI : public Behaviour {
public:
    UiImage* headImage = nullptr;
    UiImage* flag = nullptr;
    Text* nameText = nullptr;
    Text* feeText = nullptr;
    Text* lvLabel = nullptr;
    RectTransform* chip = nullptr;
    GameObject* feePanel = nullptr;
    GameObject* searchingPanel = nullptr;

    void SetPlayerInfo(const PlayerProfile& profile);
    void SetFeeLabel(int n);
    void SetHeadImage(int ballId);
    void SearchingStart();
    void SearchingEnd();
    RectTransform* ChipPos() const { return chip; }
};

class ClassicMatchPanel : public Behaviour {
public:
    VSMatchPlayerUI* playerUI = nullptr;
    VSMatchPlayerUI* rivalUI = nullptr;
    Text* titleImage = nullptr;
    Text* prizeLabel = nullptr;
    GameObject* vsTag = nullptr;
    Button* returnButton = nullptr;
    RectTransform* chipParent = nullptr;
    RectTransform* chipMoveEnd = nullptr;
    int chipsCount = 13;
    const GameSceneProfile* _pf = nullptr;
    int _tempPrize = 0;
    int _tempPlayerFee = 0;
    int _tempRivalFee = 0;
    int _headIdx = 0;
    int _searchingTime = 0;
    float _dt = 0.0f;
    bool _isVideo = false;

    static ClassicMatchPanel* Create(Transform* parent);
    // Locks (true) or unlocks the page switching of the menu hosting the panel; the menu sets it.
    static inline std::function<void(bool)> lockMenu;

    void OnEnable() override;
    void OnDisable() override;

    void SetScene(const GameSceneProfile& p, bool isVideo);
    void SearchingRival();
    void MatchOver();
    void ChipsMoveStart();
    void ChipsMoveEnd();
    void ReturnBtnCallback();

    bool rivalFound() const { return _found; }
    bool loading() const { return _loading; }

private:
    Routine Search();
    Routine Chips();
    static void LockMenu(bool locked);
    bool _found = false;
    bool _loading = false;
    int _playerArrived = 0;
};

}  // namespace swish
