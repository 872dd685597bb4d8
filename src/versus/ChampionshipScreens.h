// The championship's screens. On the court: the round banner with both sides' cups and the cup
// that flies to a round's winner (CSRoundPanel), and the series result (CSGameOverLayer). In the
// menus: the court pages (CSScenePageManager), the search page that draws the bracket and takes
// the fee (CSMatchStart), the bracket with its pairing cards and message (CSMatchLayer,
// CSMatchPanel), and the manager that shows the right one (CSPanelManager).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "session/GameGlobal.h"

namespace swish {

class Button;
class CanvasGroup;
class ChampionshipsController;
class GameObject;
class GameSceneProfile;
class RectTransform;
class Text;
class Transform;
class UiImage;
struct CSMatchGroup;

class CSRoundPanel : public Behaviour, public SharedInstance<CSRoundPanel> {
public:
    Text* _roundText = nullptr;
    GameObject* banner = nullptr;
    std::array<UiImage*, 3> playerCups{};
    std::array<UiImage*, 3> rivalCups{};
    UiImage* _actionCup = nullptr;

    static CSRoundPanel* Create(Transform* parent);
    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }

    void ShowRound(int round);
    // The cup of `round` (1 …) flies to the winner's row; `done` runs once it has landed.
    void FlyCup(bool toPlayer, int round, std::function<void()> done);
    int cupsWon(bool player) const;

private:
    std::array<bool, 3> _playerWon{}, _rivalWon{};
};

class CSGameOverLayer : public Behaviour {
public:
    bool built = false;  // set once its parts are in place; nothing runs before
    Text* resultTag = nullptr;
    Text* playerName = nullptr;
    Text* rivalName = nullptr;
    Text* playerScoreText = nullptr;
    Text* rivalScoreText = nullptr;
    GameObject* playerWinTag = nullptr;
    GameObject* rivalWinTag = nullptr;
    std::array<Text*, 3> playerRoundScores{};
    std::array<Text*, 3> rivalRoundScores{};
    std::array<Text*, 3> playerMedals{};
    std::array<Text*, 3> rivalMedals{};

    static CSGameOverLayer* Create(Transform* parent);
    void OnEnable() override;

private:
    Routine BackToBracket();
};

class CSMatchPanel : public Behaviour {
public:
    Text* name1 = nullptr;
    Text* name2 = nullptr;
    UiImage* head1 = nullptr;
    UiImage* head2 = nullptr;
    Text* medal1 = nullptr;
    Text* medal2 = nullptr;
    void Show(const CSMatchGroup& g);
    void Clear();
};

class CSMatchLayer : public Behaviour {
public:
    bool built = false;  // set once its parts are in place; nothing runs before
    std::array<CSMatchPanel*, 4> _quarterfinals{};
    std::array<CSMatchPanel*, 2> _semifinals{};
    CSMatchPanel* _final = nullptr;
    Button* _returnButton = nullptr;
    Text* message = nullptr;

    static CSMatchLayer* Create(Transform* parent);
    void OnEnable() override;
    void ReturnBtnCallback();
    const std::string& shownMessage() const;

private:
    Routine StartMatch();
};

class CSMatchStart : public Behaviour {
public:
    bool built = false;  // set once its parts are in place; nothing runs before
    Text* status = nullptr;
    Button* _returnButton = nullptr;
    static CSMatchStart* Create(Transform* parent);
    void OnEnable() override;
    void ReturnBtnCallback();

private:
    Routine Search();
};

// The championship's court pages: choosing one sets the court and opens the search page.
class CSScenePageManager : public Behaviour {
public:
    static CSScenePageManager* Create(Transform* parent, int page);
    void Choose(const GameSceneProfile& court);
};

class CSPanelManager : public Behaviour, public SharedInstance<CSPanelManager> {
public:
    CSScenePageManager* select = nullptr;
    CSMatchStart* search = nullptr;
    CSMatchLayer* bracket = nullptr;

    // The championship's menu pages on a canvas of their own, showing `page`.
    static CSPanelManager* Open(Transform* parent, MainMenuType page, int court = 0);
    // Where the court list's back control leads; nothing set hides the control.
    static inline std::function<void()> onBack;
    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }
    void Show(MainMenuType page);
};

}  // namespace swish
