// The reward centre: two free gifts on timers, coins whenever their wait is over and cash for a
// watched video, each with its countdown while it waits.
#pragma once

#include "core/Event.h"
#include "ui/DialogBase.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

class RewardCenter : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Reward_Center";

    Text* coinAmount = nullptr;
    Text* cashAmount = nullptr;
    Text* coinCountdown = nullptr;
    Text* cashCountdown = nullptr;
    Button* coinButton = nullptr;
    Button* cashButton = nullptr;
    Text* cashButtonText = nullptr;
    GameObject* coinEffect = nullptr;
    GameObject* cashEffect = nullptr;

    static GameObject* Build(Transform* parent);
    static void RegisterTemplate();

    void CoinBtnCallback();
    void CashBtnCallback();
    void Update() override;
};

// The badges of the menu entries with something to collect: the profile (achievements), the
// missions (weekly tasks and boxes) and the reward centre.
class MessageAssistant : public Behaviour {
public:
    GameObject* userInfoTag = nullptr;
    GameObject* missionTag = nullptr;
    GameObject* rewardCenterTag = nullptr;

    // Adds a badge to each given entry (any may be null) and keeps them up to date.
    static MessageAssistant* Attach(GameObject* userInfoEntry, GameObject* missionEntry, GameObject* rewardCenterEntry);
    void Update() override;
};

}  // namespace swish
