// Opens every pop-up dialog from its template as the last child of one container (this object),
// so that a dialog shows exactly while the container has a visible child, and the back key closes
// the top-most one (the treasure box excepted). Templates are registered under their paths by the
// parts of the game that own those dialogs.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "ui/DisplayItemDialog.h"

namespace swish {

// What a dialog implements to receive its data from the typed Pop… calls below. The records
// themselves (money types, chests, rewards) belong to the subsystems above the toolkit that own
// those dialogs, so the manager knows them only as template parameters.
template <typename T>
class TypeReceiver {
public:
    virtual ~TypeReceiver() = default;
    virtual void SetType(T type) = 0;
};
template <typename P, typename R>
class BoxPanelReceiver {
public:
    virtual ~BoxPanelReceiver() = default;
    virtual void InitPanel(const P& p, const R& rewards) = 0;
};
template <typename T>
class DataReceiver {
public:
    virtual ~DataReceiver() = default;
    virtual void InitWithData(const T& data) = 0;
};

class PopDialogManager : public Behaviour, public SharedInstance<PopDialogManager> {
public:
    std::string treasureBoxPanel = "Dialog/Panel_TreasureBox";
    std::string dailyRewardDialog = "Dialog/Daily Reward Panel";
    std::string noMoreMoneyDialog = "Dialog/No More Money Tip";
    std::string rewardCenterDialog = "Dialog/Reward_Center";
    std::string videoNotReadyTemplate = "Dialog/Video Not Ready";
    std::string showItemDialog = "Dialog/Dialog_ShowItem";
    std::string taskBoxDialog = "Dialog/WeeklyTask_TreasureBoxDialog";
    std::string textDialog = "Dialog/Dialog_Text";
    std::string confirmDialog = "Dialog/Dialog_Confirm";
    std::string messageDialog = "Dialog/Dialog_Message";
    std::string ballStore = "Ball Store";

    // A container under `canvas` filling the screen, with the manager on it.
    static PopDialogManager* Create(Transform* canvas);
    // The scene's dialog manager, made on its own canvas above the screens when there is none.
    static constexpr int k_SortingOrder = 1000;
    static PopDialogManager* Ensure();

    GameObject* PopTextDialog(const std::string& text);
    GameObject* PopConfirmDialog(const std::string& text);
    GameObject* PopMessage(const std::string& text);
    // Items are shown with the dialog's item display, or with the template at `itemTemplate`.
    template <typename Item>
    GameObject* PopGetItemDialog(const std::vector<Item>& items, const std::string& itemTemplate = {});
    template <typename Item>
    GameObject* PopGetItemDialog(const Item& item) { return PopGetItemDialog(std::vector<Item>{item}); }
    template <typename MoneyType>
    GameObject* PopNoMoreMoneyDialog(MoneyType t);
    template <typename Profile, typename Rewards>
    GameObject* OpenBox(const Profile& p, const Rewards& rewards);
    template <typename Profile>
    GameObject* PopTaskTreasureBoxDialog(const Profile& pf);
    GameObject* PopDailyRewardDialog() { return Pop(dailyRewardDialog); }
    GameObject* PopRewardCenterDialog() { return Pop(rewardCenterDialog); }
    GameObject* VideoNotReadyTip();
    GameObject* ShowBallStore();

    // A dialog is showing: the container has at least one visible child.
    bool HasDialog() const;
    GameObject* videoNotReady() const { return _videoNotReady.get(); }
    GameObject* boxPanel() const { return _boxPanel.get(); }

    // A new dialog from a template, as the container's last child.
    GameObject* Pop(const std::string& path);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <typename Receiver, typename Fn>
    static void Deliver(GameObject* d, Fn&& fn) {
        if (!d) return;
        for (Receiver* r : d->GetComponentsInChildren<Receiver>(true)) fn(*r);
    }

    int _reportSection = 0;
    Weak<GameObject> _videoNotReady;
    Weak<GameObject> _boxPanel;
    Weak<GameObject> _ballStore;
};

// The generic dialogs' templates ("Dialog/Dialog_Text", "Dialog/Dialog_ShowItem", confirm,
// message, video-not-ready); registering twice does nothing.
void RegisterDialogTemplates();

template <typename Item>
GameObject* PopDialogManager::PopGetItemDialog(const std::vector<Item>& items, const std::string& itemTemplate) {
    GameObject* d = Pop(showItemDialog);
    if (d)
        if (auto* dialog = d->GetComponentInChildren<DisplayItemDialog>(true)) {
            if (!itemTemplate.empty()) dialog->itemTemplate = itemTemplate;
            dialog->Init(items);
        }
    AudioAssistant::Shot("GetItem", -1);
    return d;
}

template <typename MoneyType>
GameObject* PopDialogManager::PopNoMoreMoneyDialog(MoneyType t) {
    GameObject* d = Pop(noMoreMoneyDialog);
    Deliver<TypeReceiver<MoneyType>>(d, [&](TypeReceiver<MoneyType>& r) { r.SetType(t); });
    return d;
}

template <typename Profile, typename Rewards>
GameObject* PopDialogManager::OpenBox(const Profile& p, const Rewards& rewards) {
    GameObject* d = Pop(treasureBoxPanel);
    Deliver<BoxPanelReceiver<Profile, Rewards>>(d, [&](BoxPanelReceiver<Profile, Rewards>& r) { r.InitPanel(p, rewards); });
    _boxPanel = Weak<GameObject>(d);
    return d;
}

template <typename Profile>
GameObject* PopDialogManager::PopTaskTreasureBoxDialog(const Profile& pf) {
    GameObject* d = Pop(taskBoxDialog);
    Deliver<DataReceiver<Profile>>(d, [&](DataReceiver<Profile>& r) { r.InitWithData(pf); });
    return d;
}

}  // namespace swish
