// The start scene's menu: pages switched along the panel manager (the main page, the mini games,
// missions, the player's profile with the settings, and the stores), the player's badge on the
// main page and the back control on the others, the arrival rules (a guide pointing at the next
// feature, else the daily reward once a day), unlock levels that silence an entry, and the back key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/GameObject.h"
#include "session/GameGlobal.h"
#include "ui/PanelBase.h"
#include "ui/PanelBaseManager.h"

namespace swish {

class Button;
class MessageAssistant;
class Text;
class Transform;
class UiImage;

// One page of the menu.
class MainMenuPage : public PanelBase {
public:
    MainMenuType type = MainMenuType::MAIN;
    // What opening the page does besides showing it (the stores open their screens over it).
    std::function<void()> onOpened;
    // A page that only hosts a screen of its own (a store, the spin): true while that screen is
    // up. Once it has been up and goes, the page goes too, so one back leaves both.
    std::function<bool()> hostedShowing;
    bool hostSeen = false;
    void OnPanelOpened() override {
        hostSeen = false;
        if (onOpened) onOpened();
    }
};

struct MainMenuData {
    MainMenuType type = MainMenuType::MAIN;
    PanelBase* panel = nullptr;
};

// The arrival's choice on the main page, in order; the first that holds applies.
enum class MenuArrival { None, Guide1, Guide11, Guide5, Guide12, DailyReward, LoginToday };
struct ArrivalState {
    bool guide1 = false, guide11 = false, guide5 = false, guide12 = false;  // each guide at step 1
    int level = 1, pvpUnlockLv = 1, miniGameUnlockLv = 1, arcadeUnlockLv = 1;
    bool dailyRewardReceived = true;
    bool loginToday = true;
};
MenuArrival ChooseArrival(const ArrivalState& s);

class MainMenuManager : public PanelBaseManager, public SharedInstance<MainMenuManager> {
public:
    std::vector<MainMenuData> paneList;
    GameObject* userHead = nullptr;
    Text* nameLabel = nullptr;  // the player's name on the badge
    GameObject* backButton = nullptr;
    Button* careerBtn = nullptr;
    Button* miniGameBtn = nullptr;
    Button* vsBtn = nullptr;
    Button* equipBtn = nullptr;  // the balls: the ball store
    MessageAssistant* badges = nullptr;  // on the main page's entries
    Button* spinBtn = nullptr;    // on the mini-games page
    Button* arcadeBtn = nullptr;  // on the mini-games page
    GameObject* reloadDataBtn = nullptr;  // development builds only
    GameObject* levelUpBtn = nullptr;     // development builds only

    // The page the next arrival opens instead of the main page: the page a match was started from.
    static inline std::optional<MainMenuType> returnPage;

    static std::optional<MainMenuType> ParseType(const std::string& name);
    static std::string TypeName(MainMenuType type);

    // Builds the start scene's menu.
    static MainMenuManager* Build();

    PanelBase* GetMenuData(MainMenuType t) const;
    bool IsCurrent(MainMenuType t) const;
    void OpenMenu(MainMenuType type);
    void OpenPanel(MainMenuType type);
    using PanelBaseManager::OpenPanel;
    MainMenuType currentType() const;

    void CareerButtonCallback();
    void PvpBtnCallback();
    void MiniGameBtnCallback();
    // The mini-games page's lucky spin: its own page over the mini games, so back returns there.
    void SpinBtnCallback();
    // On the mini-games page: lifts the spin for the spin guide, else the arcade for its guide.
    void LiftMiniGamesGuide();
    void BackButtonCallback();
    void ShopButtonCallback();
    void EquipBtnCallback();
    // Closes the screens a page hosts on canvases of their own (versus) and shows the main page.
    void CloseHosted();
    void ClearData();
    void AddExp();

    // Starts a way to play by its name through the loading scene; the current page is where the
    // match returns. False (with a notice) when it cannot start.
    bool StartMode(const std::string& mode, const std::map<std::string, std::string>& args = {});

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    // The house banner's offer the player pressed ("arcade", "special", "championship"): the
    // mini-games page, the special offer, the championship (the main page while it is locked).
    void TakeHouseOffer(const std::string& offer);

private:
    void Arrive();
    void ConfirmExit();
    // Goes back from a hosting page whose screen has closed.
    void FollowHostedScreen();
    // The back key on the versus and championship screens: one of their pages back. False when
    // none is up.
    bool VersusBack();
    bool _dialogLastFrame = false;
    EventHandle _houseOffer = 0;
};

// The music and sound switches, and the swipe sensitivity's stepper (− and + by 0.1; its value,
// tapped, goes back to the standard 1.0×).
class SettingPanel : public Behaviour {
public:
    static constexpr float k_Height = 184.0f;  // two rows of 88 and a gap

    Button* bgmBtn = nullptr;
    Button* soundBtn = nullptr;
    Text* bgmLabel = nullptr;
    Text* soundLabel = nullptr;
    Button* sensitivityDownBtn = nullptr;
    Button* sensitivityUpBtn = nullptr;
    Button* sensitivityValueBtn = nullptr;
    Text* sensitivityLabel = nullptr;
    void OnEnable() override;
    void BgmBtnCallback();
    void SoundBtnCallback();
    // Steps the sensitivity by `steps` tenths (stored at once), within its range.
    void SensitivityBtnCallback(int steps);
    void SensitivityResetBtnCallback();
    static SettingPanel* Create(Transform* parent, glm::vec2 pos);

private:
    void Show();
};

}  // namespace swish
