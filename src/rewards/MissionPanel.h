// The missions page: two tabs, the week's tasks with their treasure boxes, and the mission list.
#pragma once

#include <functional>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "player/ScreenKit.h"
#include "player/ScreenPanel.h"
#include "rewards/Task.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "ui/DialogBase.h"
#include "ui/PopDialogManager.h"

namespace swish {

class Button;
class GameMoneyLabel;
class GameObject;
class Text;
class Toggle;
class Transform;
class UiImage;

// One shown weekly task: its text, progress, reward and either the renew or the claim control.
class WeeklyTaskItem : public Behaviour {
public:
    WeeklyTaskProfile* task = nullptr;
    Text* descText = nullptr;
    Text* progressText = nullptr;
    UiImage* bar = nullptr;
    Text* checkIcon = nullptr;
    GameMoneyLabel* reward = nullptr;
    PriceButton renew;
    Button* claimButton = nullptr;

    static WeeklyTaskItem* Create(Transform* parent, float width);
    void InitWithProfile(WeeklyTaskProfile* profile);
    void ClaimBtnCallback();
    void RenewBtnCallback();
    void Update() override;
};

// A weekly box that knows its wait: locked while filling, its countdown while waiting, ready to
// open, opened. A click on a full box opens it, or while it waits opens its dialog.
class WeeklyTaskTreasureBox : public Behaviour {
public:
    TaskTreasureBox* box = nullptr;
    UiImage* background = nullptr;
    GameObject* lockedPanel = nullptr;
    Text* progressText = nullptr;
    GameObject* waitPanel = nullptr;
    Text* waitText = nullptr;
    GameObject* openPanel = nullptr;
    GameObject* openedPanel = nullptr;
    GameMoneyLabel* openNowPrice = nullptr;

    static WeeklyTaskTreasureBox* Create(Transform* parent, glm::vec2 size, glm::vec2 pos);
    void Bind(TaskTreasureBox* b) { box = b; }
    void OnClick();
    void Update() override;
};

// The wait of a full box: open now for its price, or shorten it with a video.
class TaskTreasureBoxDialog : public DialogBase, public DataReceiver<TaskTreasureBox*> {
public:
    static inline const char* k_Template = "Dialog/WeeklyTask_TreasureBoxDialog";
    TaskTreasureBox* box = nullptr;
    Text* waitText = nullptr;
    PriceButton openNow;
    Button* videoButton = nullptr;

    static GameObject* Build(Transform* parent);
    void InitWithData(TaskTreasureBox* const& data) override { box = data; }
    void OpenNowBtnCallback();
    void VideoBtnCallback();
    void ReduceCd();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

private:
    EventHandle _videoHandle = 0;
    bool _listening = false;
};

// The week's tasks: the time left, the week's bar, the boxes and the four shown tasks.
class WeeklyTaskPanel : public Behaviour {
public:
    Text* leftTimeText = nullptr;
    Text* weekText = nullptr;
    UiImage* weekBar = nullptr;
    Transform* boxParent = nullptr;
    Transform* itemParent = nullptr;
    std::vector<WeeklyTaskItem*> items;
    std::vector<WeeklyTaskTreasureBox*> boxes;

    static WeeklyTaskPanel* Create(Transform* parent);
    void Refresh();
    void OnEnable() override;
    void Update() override;
};

// One mission: its number, its sentence, its bonus and go / skip, or collect once finished.
class TaskItem : public Behaviour {
public:
    const TaskProfile* task = nullptr;
    Button* goButton = nullptr;
    Button* skipButton = nullptr;
    Button* collectButton = nullptr;

    static TaskItem* Create(Transform* parent, float width, const TaskProfile& profile);
};

// The mission list: the open missions of the first page that still has any.
class TaskPanel : public Behaviour {
public:
    // Starts the mission's match; the start-up wiring knows the single-player modes.
    static inline std::function<void(const TaskProfile&)> startMission;

    Transform* listParent = nullptr;
    GameObject* emptyText = nullptr;
    std::vector<TaskItem*> items;

    static TaskPanel* Create(Transform* parent);
    void RefreshList();
    void Go(const TaskProfile& task);
    void Skip(const TaskProfile& task);
    void CollectBonus(const TaskProfile& task);
    void OnEnable() override;
};

class MissionPanel : public ScreenPanel, public SharedInstance<MissionPanel> {
public:
    std::vector<Toggle*> tabs;  // weekly tasks, missions
    WeeklyTaskPanel* weekly = nullptr;
    TaskPanel* missions = nullptr;

    static GameObject* Build(Transform* parent);
    static void Open(Transform* parent, int tab = 0);
    static void RegisterTemplates();
    void ShowTab(int tab);

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override {
        ScreenPanel::OnDestroy();
        UnregisterShare(this);
    }
};

}  // namespace swish
