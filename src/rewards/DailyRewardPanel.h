// The seven-day login calendar dialog: a cell per day of the current week (claimed ones checked,
// the next one marked for today or tomorrow) and the receive button, active while today's day can
// be claimed.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "ui/DialogBase.h"

namespace swish {

class Button;
class GameItemDisplay;
class GameObject;
class Text;
class Transform;
class UiImage;

class DailyRewardItem : public Behaviour {
public:
    int day = 1;
    UiImage* background = nullptr;
    Text* dayText = nullptr;
    GameItemDisplay* display = nullptr;
    GameObject* checkTag = nullptr;
    GameObject* tomorrowTag = nullptr;
    GameObject* currentMask = nullptr;

    static DailyRewardItem* Create(Transform* parent, int day, glm::vec2 size, glm::vec2 pos);
    void Start() override;
    void Update() override;
    bool claimed() const { return _claimed; }

private:
    int _week = 1;
    bool _claimed = false;
    bool _bound = false;
};

class DailyRewardPanel : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Daily Reward Panel";

    std::vector<DailyRewardItem*> items;
    Button* receiveButton = nullptr;
    Button* closeButton = nullptr;

    static GameObject* Build(Transform* parent);
    static void RegisterTemplate();

    void ReceiveBtnCallback();
    void Close();
    void Start() override;
    void Update() override;
};

}  // namespace swish
