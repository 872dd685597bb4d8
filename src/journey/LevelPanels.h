// The level match's smaller screens: the pause screen and the guided first play.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "journey/LevelProfile.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/ShootTypes.h"

namespace swish {

class Button;
class GameObject;
class ShootBase;
class Text;
class Transform;

class LevelPausePanel : public Behaviour {
public:
    Text* bgmLabel = nullptr;
    Text* soundLabel = nullptr;
    Button* bgmBtn = nullptr;
    Button* soundBtn = nullptr;
    Button* menuButton = nullptr;
    Button* replayButton = nullptr;
    Button* continueButton = nullptr;

    static LevelPausePanel* Create(Transform* parent);
    void OnEnable() override;
    void OnDisable() override;
    // Set once the screen is built and hidden: only a real opening asks for the pause advert.
    bool armed = false;
    void BgmBtnCallback();
    void SoundBtnCallback();
    void MenuBtnCallback();
    void ReplayBtnCallback();
    void ContinuBtnCallback();

private:
    void ShowSwitches();
    bool _advertAsked = false;
};

// The guided first play of guides 1, 3, 4, 9 and 10, shown instead of the display while the
// controller's IsGuide is set.
class LevelGuidePanel : public Behaviour {
public:
    GameObject* guideDialog = nullptr;
    Text* guideText = nullptr;
    GameObject* continueText = nullptr;  // the tap-to-continue tip and control
    GameObject* guideLine = nullptr;
    GameObject* guideLine2 = nullptr;
    GameObject* tryAgainTip = nullptr;

    static LevelGuidePanel* Create(Transform* parent);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static bool Handles(int guideId) {
        return guideId == 1 || guideId == 3 || guideId == 4 || guideId == 9 || guideId == 10;
    }
    void Tap();
    void NextStep();
    void BallOnGoal(GoalType type, ShootBase* shooter);
    void BallOnFail(ShootBase* shooter);
    void BallShoot(ShootBase* shooter);
    int step() const { return _step; }
    int guideId() const { return _guideId; }
    bool tapToNext() const { return _tapToNext; }

private:
    Routine TypeThenTip(std::string text, float seconds);
    Routine TypeThenNext(std::string text, float seconds);
    Routine Finish(std::string text);
    void HandOver();
    void ShowTip(bool on);
    int _guideId = 0;
    int _step = 0;
    bool _tapToNext = false;
    EventSubscription<GoalType, ShootBase*> _goalSub;
    EventSubscription<ShootBase*> _failSub;
    EventSubscription<ShootBase*> _shootSub;
};

}  // namespace swish
