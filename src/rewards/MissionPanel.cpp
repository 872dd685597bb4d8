/*
 * Builds the missions page in code and keeps its widgets in step with the weekly assistant and the
 * mission data. MissionPanel owns two pages and shows one at a time; activating a page rebinds or
 * rebuilds its contents. Weekly rows and boxes hold pointers into WeeklyTaskAssistant and read
 * them on each Update, so progress needs no events, while mission rows are fixed when made and
 * need RefreshList after a change. Taps go to the assistant or TaskManager, and the result decides
 * whether a row is rebound, a list rebuilt or a dialog closed.
 */
#include "rewards/MissionPanel.h"

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"
#include "player/GameMoneyLabel.h"
#include "player/ItemLook.h"
#include "player/store/ShopManager.h"
#include "rewards/RewardItems.h"
#include "ui/ConfirmDialog.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Leaves 40 units of the design width free, which is 20 on each side for a centred row.
constexpr float k_RowWidth = UiDesign::width - 40.0f;
constexpr float k_AdvertStrip = 100.0f;  // the advert strip along the bottom of the screen

std::string T(const std::string& key) { return Localization::Text(key); }

// A dialog panel that pops in, as every dialog of the game does.
UiImage* DialogFrame(GameObject* root, glm::vec2 size) {
    UiImage* panel = UiKit::DialogPanel(root, size);
    return panel;
}

// The money a reward item is: its currency as the label's icon.
GameMoney AsMoney(const GameItemData& d) {
    // The itemID of a MONEY item is cast straight to MoneyType, so those ids must match the enum's
    // values. An entry with no item, or with an item of another type, is shown as coins with its
    // itemNum unchanged.
    const MoneyType type = d.item && d.item->itemtype == GameItemType::MONEY ? static_cast<MoneyType>(d.item->itemID) : MoneyType::Coin;
    return GameMoney(type, d.itemNum);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// WeeklyTaskItem

WeeklyTaskItem* WeeklyTaskItem::Create(Transform* parent, float width) {
    // Makes an unbound row: the texts are empty and the renew price is a blank GameMoney until
    // InitWithProfile supplies a task. Renew and claim are placed on the same spot with the same
    // size, and Update keeps just one of them active.
    UiImage* row = ScreenKit::Tile(parent, "Task", {width, 150.0f}, {0.5f, 1.0f}, {0, 0});
    auto* item = row->gameObject()->AddComponent<WeeklyTaskItem>();
    // RenewBtnCallback fades the whole row through this group; without it the swap happens at
    // once.
    item->gameObject()->AddComponent<CanvasGroup>();
    Transform* t = row->transform();
    item->checkIcon = UiKit::Icon(t, "\xEF\x80\x8C", 30, {0.0f, 1.0f}, {12, -14}, UiColor::Track);
    item->descText = UiKit::Label(t, "Desc", "", UiType::Small, {0.0f, 1.0f}, {width - 250, 56}, {58, -12},
                                  TextAnchor::UpperLeft, UiColor::Text, true);
    item->bar = UiKit::Bar(t, "Progress", {0.0f, 0.0f}, width - 330, UiColor::Success, {58, 28});
    item->progressText = UiKit::Label(t, "Count", "", UiType::Small, {0.0f, 0.0f}, {80, 30}, {width - 262, 20},
                                      TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
    item->reward = GameMoneyLabel::Create(t, {1.0f, 1.0f}, {150, 40}, {-16, -8}, UiType::Body);
    item->renew = ScreenKit::MakePriceButton(t, "Renew", {1.0f, 0.0f}, {170, 88}, {-12, 8}, GameMoney());
    UiKit::Icon(item->renew.button->transform(), UiIcon::Replay, 20, {0.0f, 1.0f}, {4, -4}, UiColor::TextSecondary);
    item->claimButton = UiKit::MakeButton(t, "Claim", T("Text/UI/Collect"), ButtonKind::Primary, {1.0f, 0.0f}, {170, 88}, {-12, 8});
    // The click handlers hold a weak reference, so a click that comes after the row is gone does
    // nothing.
    Weak<WeeklyTaskItem> self(item);
    item->renew.button->onClick.Add([self] { if (self) self->RenewBtnCallback(); });
    item->claimButton->onClick.Add([self] { if (self) self->ClaimBtnCallback(); });
    return item;
}

// Binds the row to a task, and is used for the first fill, for reuse by Refresh and after a claim
// or renewal. Opacity goes back to full first, since a reused row may have been left part way
// through a fade. A null profile stops there: the old texts stay and Update does nothing.
void WeeklyTaskItem::InitWithProfile(WeeklyTaskProfile* profile) {
    task = profile;
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = 1.0f;
    if (!task) return;
    gameObject()->name = "Task_" + std::to_string(task->id);
    if (descText) descText->text = T(task->TextKey());
    if (reward) reward->SetMoney(AsMoney(task->bonus));
    if (WeeklyTaskAssistant::share && renew.price) renew.price->SetMoney(WeeklyTaskAssistant::share->renewCost);
    // Fills the count, bar, tick and buttons now, so the row does not show the previous task's
    // progress until the next frame.
    Update();
}

void WeeklyTaskItem::ClaimBtnCallback() {
    AudioAssistant::PlayButton();
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    if (!weekly || !task) return;
    // ClaimTask hands back the task that takes this place. On null the row stays bound to the task
    // it has.
    if (WeeklyTaskProfile* next = weekly->ClaimTask(task)) InitWithProfile(next);
}

// Renewing is paid for in the middle of the animation: the row fades out for half a second, then
// the swap calls PaidRenew, and the row fades in again. The money is checked before the fade so
// that a player who is short gets the dialog straight away. Finished tasks are refused, as they
// are to be claimed.
void WeeklyTaskItem::RenewBtnCallback() {
    AudioAssistant::PlayButton();
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    if (!weekly || !task || task->IsFinished()) return;
    if (!weekly->CanPayRenew()) {
        weekly->PaidRenew(task);  // shows the no-more-money dialog
        return;
    }
    // The row fades out, is replaced, and fades back in.
    auto* group = GetComponent<CanvasGroup>();
    Weak<WeeklyTaskItem> self(this);
    auto swap = [self] {
        if (!self || !WeeklyTaskAssistant::share) return;
        WeeklyTaskProfile* next = nullptr;
        // Only a Done result with a new profile rebinds the row. With any other result the old
        // task stays and fades back in.
        if (WeeklyTaskAssistant::share->PaidRenew(self->task, &next) == WeeklyTaskResult::Done && next) self->InitWithProfile(next);
        if (auto* g = self->GetComponent<CanvasGroup>()) {
            // InitWithProfile has just set the opacity to 1, so it is put back to 0 here;
            // otherwise the new task would appear at full strength with no fade.
            g->alpha = 0.0f;
            DOFade(g, 1.0f, 0.5f)->SetUpdate(true)->SetTarget(self->gameObject());
        }
    };
    if (!group) {
        swap();
        return;
    }
    renew.button->interactable = false;
    DOFade(group, 0.0f, 0.5f)->SetUpdate(true)->SetTarget(gameObject())->OnComplete(swap);
}

// Reads the task's state afresh each frame and picks between renew and claim by whether it is
// finished.
void WeeklyTaskItem::Update() {
    if (!task) return;
    const bool finished = task->IsFinished();
    if (progressText) progressText->text = task->ProgressText();
    // The fill is progress over target, so 3 of 4 gives 0.75. A target of 0 or less gives an empty
    // bar and avoids a division by zero.
    if (bar) bar->SetFillAmount(task->target > 0 ? static_cast<float>(task->Progress()) / static_cast<float>(task->target) : 0.0f);
    if (checkIcon) checkIcon->color = finished ? UiColor::Success : UiColor::Track;
    if (renew.button) {
        renew.button->gameObject()->SetActive(!finished);
        if (WeeklyTaskAssistant::share) ScreenKit::ShowAffordable(renew.price, WeeklyTaskAssistant::share->renewCost);
        // Makes the button usable again once the row is fully opaque. While the opacity is below 1
        // the button is left as RenewBtnCallback set it.
        if (auto* g = GetComponent<CanvasGroup>(); g && g->alpha >= 1.0f) renew.button->interactable = true;
    }
    if (claimButton) claimButton->gameObject()->SetActive(finished);
}

// ---------------------------------------------------------------------------------------------
// WeeklyTaskTreasureBox

WeeklyTaskTreasureBox* WeeklyTaskTreasureBox::Create(Transform* parent, glm::vec2 size, glm::vec2 pos) {
    // Makes the box with its four state panels stacked on the same strip along the bottom. They
    // carry no state of their own: Update decides which are active once Bind has supplied a box.
    UiImage* bg = UiKit::Shape(parent, "Box", {0.5f, 1.0f}, size, UiColor::Background, 20.0f, pos);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = UiColor::Track;
    auto* w = bg->gameObject()->AddComponent<WeeklyTaskTreasureBox>();
    w->background = bg;
    Transform* t = bg->transform();
    UiKit::Icon(t, UiIcon::Gift, 48, {0.5f, 1.0f}, {0, -10}, UiColor::Primary);
    auto panel = [t, size](const char* name) {
        GameObject* p = UiKit::Rect(t, name, {0.5f, 0.0f}, {size.x, 60}, {0, 6});
        return p;
    };
    w->lockedPanel = panel("Locked");
    UiKit::Icon(w->lockedPanel->transform(), UiIcon::Lock, 20, {0.0f, 0.5f}, {8, 0}, UiColor::TextSecondary);
    w->progressText = UiKit::Label(w->lockedPanel->transform(), "Count", "", UiType::Small, {0.5f, 0.5f}, {size.x - 40, 40},
                                   {12, 0}, TextAnchor::MiddleCenter, UiColor::Text, true);
    w->waitPanel = panel("Waiting");
    w->waitText = UiKit::Label(w->waitPanel->transform(), "Time", "", UiType::Small - 4, {0.5f, 0.5f}, {size.x - 8, 40},
                               {0, 0}, TextAnchor::MiddleCenter, UiColor::Coin, true);
    // The countdown is kept to one line and fitted to the narrow box by its size instead of
    // wrapping.
    w->waitText->bestFit = true;
    w->waitText->wrap = false;
    w->openPanel = panel("Ready");
    UiKit::FillLabel(w->openPanel->transform(), T("Text/Weekly/Open"), UiType::Body, true)->color = UiColor::Success;
    w->openedPanel = panel("Opened");
    UiKit::Icon(w->openedPanel->transform(), "\xEF\x80\x8C", 30, {0.5f, 0.5f}, {0, 0}, UiColor::Success);
    w->openNowPrice = nullptr;
    Weak<WeeklyTaskTreasureBox> self(w);
    // The button sits on the background object itself, so the whole box takes the tap.
    bg->gameObject()->AddComponent<Button>()->onClick.Add([self] { if (self) self->OnClick(); });
    return w;
}

// Boxes that are still filling or already opened ignore the tap without a sound. A finished box
// with no wait left is opened directly; one still waiting is handed to the dialog.
void WeeklyTaskTreasureBox::OnClick() {
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    if (!weekly || !box || !box->IsFinished() || box->Opened()) return;
    AudioAssistant::PlayButton();
    if (!box->InCD()) {
        weekly->OpenBox(*box);
        return;
    }
    if (PopDialogManager::share) PopDialogManager::share->PopTaskTreasureBoxDialog(box);
}

void WeeklyTaskTreasureBox::Update() {
    if (!box) return;
    // The state indexes the three colours below, so it must stay within 0 to 2. State 1 shows the
    // countdown and state 2 the open caption. Opened is tested separately and overrides both, in
    // the colour as well as in the panels.
    const int state = box->BackgroundIndex();
    static const glm::vec4 colours[3] = {UiColor::Background, HexColor(0x5A4210), HexColor(0x1E5A3A)};
    const bool opened = box->Opened();
    if (background) background->color = opened ? UiColor::Track : colours[state];
    if (lockedPanel) lockedPanel->SetActive(!box->IsFinished());
    if (progressText) progressText->text = box->ProgressText();
    if (waitPanel) waitPanel->SetActive(state == 1 && !opened);
    if (waitText && state == 1) waitText->text = box->CDString();
    if (openPanel) openPanel->SetActive(state == 2 && !opened);
    if (openedPanel) openedPanel->SetActive(opened);
}

// ---------------------------------------------------------------------------------------------
// TaskTreasureBoxDialog

GameObject* TaskTreasureBoxDialog::Build(Transform* parent) {
    // Runs as a template builder, before any box is known. InitWithData supplies the box later,
    // which is why the price and the wait text start blank and are filled by Update.
    GameObject* root = UiKit::Fill(parent, "WeeklyTask_TreasureBoxDialog");
    auto* d = root->AddComponent<TaskTreasureBoxDialog>();
    UiImage* panel = DialogFrame(root, {560.0f, 520.0f});
    Transform* t = panel->transform();
    UiKit::Icon(t, UiIcon::Gift, 80, {0.5f, 1.0f}, {0, -30}, UiColor::Primary);
    UiKit::Label(t, "Title", T("Text/Weekly/BoxTitle"), UiType::Heading, {0.5f, 1.0f}, {500, 48}, {0, -150},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    d->waitText = UiKit::Label(t, "Wait", "", UiType::Heading, {0.5f, 1.0f}, {500, 48}, {0, -204}, TextAnchor::MiddleCenter,
                               UiColor::Coin, true);
    d->openNow = ScreenKit::MakePriceButton(t, "OpenNow", {0.0f, 0.0f}, {240, 88}, {24, 124}, GameMoney());
    UiKit::Label(d->openNow.button->transform(), "Caption", T("Text/Weekly/OpenNow"), UiType::Small - 4, {0.5f, 1.0f},
                 {220, 24}, {0, -2}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    d->videoButton = UiKit::MakeButton(t, "Video", T("Text/Weekly/Faster"), ButtonKind::Primary, {1.0f, 0.0f}, {240, 88},
                                       {-24, 124});
    Button* close = UiKit::MakeButton(t, "Close", T("Text/UI/Close"), ButtonKind::Secondary, {0.5f, 0.0f}, {240, 88}, {0, 24});
    Weak<TaskTreasureBoxDialog> w(d);
    d->openNow.button->onClick.Add([w] { if (w) w->OpenNowBtnCallback(); });
    d->videoButton->onClick.Add([w] { if (w) w->VideoBtnCallback(); });
    close->onClick.Add([w] { if (w) w->CloseBtnCallback(); });
    return root;
}

void TaskTreasureBoxDialog::OpenNowBtnCallback() {
    AudioAssistant::PlayButton();
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    if (!weekly || !box) return;
    // The dialog closes only when the box was really opened. Any other result leaves it up, so the
    // player can still choose the video or close it.
    if (weekly->OpenBoxNow(*box) == WeeklyTaskResult::Done) CloseDialog();
}

void TaskTreasureBoxDialog::VideoBtnCallback() {
    AudioAssistant::PlayButton();
    // This only asks for the video. The wait is shortened later, when EventVideoWatched reports
    // REDUCE_BOX_TIME and the listener from OnEnable calls ReduceCd.
    if (WeeklyTaskAssistant::share && box) WeeklyTaskAssistant::share->AskBoxVideo(*box);
}

void TaskTreasureBoxDialog::ReduceCd() {
    if (WeeklyTaskAssistant::share && box) WeeklyTaskAssistant::share->ReduceBoxCD(*box);
}

void TaskTreasureBoxDialog::OnEnable() {
    DialogBase::OnEnable();
    // One subscription at a time: a second one would shorten the wait twice for a single video.
    if (_listening) return;
    Weak<TaskTreasureBoxDialog> self(this);
    // The event serves other kinds of video too, so the reason is checked, and the dialog must
    // still be active for the reward to reach its box.
    _videoHandle = GameSDKManager::EventVideoWatched.Add([self](VideoForSomething reason) {
        if (self && reason == VideoForSomething::REDUCE_BOX_TIME && self->isActiveAndEnabled()) self->ReduceCd();
    });
    _listening = true;
}

void TaskTreasureBoxDialog::OnDisable() {
    // OnDestroy calls this as well, often after a normal disable. The flag makes the second call
    // harmless, so the handle is removed once.
    if (_listening) GameSDKManager::EventVideoWatched.Remove(_videoHandle);
    _listening = false;
}

void TaskTreasureBoxDialog::Update() {
    if (!box) return;
    // Once the wait is over or the box is opened, the countdown gives way to the open caption and
    // the video button is hidden, as there is nothing left to shorten.
    const bool waiting = box->InCD() && !box->Opened();
    if (waitText) waitText->text = waiting ? box->CDString() : T("Text/Weekly/Open");
    if (openNow.price) {
        openNow.price->SetMoney(box->openNowCost);
        ScreenKit::ShowAffordable(openNow.price, box->openNowCost);
    }
    if (videoButton) videoButton->gameObject()->SetActive(waiting && RewardItems::HasVideo());
}

// ---------------------------------------------------------------------------------------------
// WeeklyTaskPanel

WeeklyTaskPanel* WeeklyTaskPanel::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "WeeklyTasks");
    auto* p = root->AddComponent<WeeklyTaskPanel>();
    Transform* t = root->transform();
    p->leftTimeText = UiKit::Label(t, "LeftTime", "", UiType::Body, {0.0f, 1.0f}, {360, 40}, {24, -8}, TextAnchor::MiddleLeft,
                                   UiColor::Text, true);
    p->weekText = UiKit::Label(t, "Week", "", UiType::Body, {1.0f, 1.0f}, {200, 40}, {-24, -8}, TextAnchor::MiddleRight,
                               UiColor::Text, true);
    p->weekBar = UiKit::Bar(t, "WeekBar", {0.5f, 1.0f}, k_RowWidth, UiColor::Success, {0, -56});
    p->boxParent = UiKit::Rect(t, "Boxes", {0.5f, 1.0f}, {k_RowWidth, 150}, {0, -84})->transform();
    // The list takes what is left below the boxes, down to the bottom of the page.
    GameObject* list = UiKit::Rect(t, "List", {0.5f, 1.0f}, {UiDesign::width, 0}, {0, -250});
    RectTransform* listRect = list->GetComponent<RectTransform>();
    // The anchors stretch the list over the whole page with its pivot at the top. A height delta
    // of -250 then means the page height less 250, and the offset moves the top down by the same
    // amount: on a page 1000 high the list is 750 high and ends at the bottom edge. The boxes end
    // at 84 + 150 = 234, which leaves a gap of 16.
    listRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
    listRect->sizeDelta = {0.0f, -250.0f};
    listRect->SetAnchoredPosition({0.0f, -250.0f});
    ScrollRect* scroll = ScreenKit::VerticalScroll(list->transform(), "Scroll", 0.0f, 12.0f);
    p->itemParent = scroll->content->transform();
    p->Refresh();
    return p;
}

void WeeklyTaskPanel::Refresh() {
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    // Create sets itemParent after boxParent, so this one test also covers the boxes when Refresh
    // is called before the page is complete.
    if (!weekly || !itemParent) return;
    // Widgets are made only when more are needed, and reused.
    while (items.size() < weekly->currentTasks.size()) items.push_back(WeeklyTaskItem::Create(itemParent, k_RowWidth));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool shown = i < weekly->currentTasks.size();
        // Rows beyond the current tasks are hidden, not destroyed, and wait for a later Refresh.
        items[i]->gameObject()->SetActive(shown);
        if (shown) items[i]->InitWithProfile(weekly->currentTasks[i]);
    }
    const std::size_t n = weekly->treasureBoxs.size();
    // Boxes share the row with gaps of 12 and are at most 140 wide. The test for zero comes first
    // because n - 1 would wrap around in an unsigned type and the division would be by zero.
    const float w = n == 0 ? 0.0f : std::min(140.0f, (k_RowWidth - 12.0f * static_cast<float>(n - 1)) / static_cast<float>(n));
    while (boxes.size() < n) {
        const float i = static_cast<float>(boxes.size());
        // Centres the group: half the total width to the left, then half a box to reach the first
        // centre. Three boxes of 140 take 444, so their centres are at -152, 0 and 152. The place
        // is set only when a box is made, so it relies on the number of boxes staying the same.
        const float x = -(static_cast<float>(n) * w + 12.0f * static_cast<float>(n - 1)) / 2.0f + w / 2.0f + i * (w + 12.0f);
        boxes.push_back(WeeklyTaskTreasureBox::Create(boxParent, {w, 146.0f}, {x, 0}));
    }
    // Each widget keeps the address of an element of treasureBoxs, so a change to that container
    // must be followed by Refresh. Surplus widgets are bound to null.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->Bind(i < n ? &weekly->treasureBoxs[i] : nullptr);
}

void WeeklyTaskPanel::OnEnable() { Refresh(); }

void WeeklyTaskPanel::Update() {
    WeeklyTaskAssistant* weekly = WeeklyTaskAssistant::share;
    if (!weekly) return;
    if (weekly->CheckTime()) {
        // The assistant is refreshed before the widgets, so that the rows and boxes bind to the
        // tasks it holds afterwards and not to the earlier ones.
        weekly->RefreshCurrent();
        Refresh();
    }
    if (leftTimeText) leftTimeText->text = weekly->GetLeftTimeString();
    if (weekText) weekText->text = weekly->WeekProgressText();
    if (weekBar) weekBar->SetFillAmount(weekly->WeekFill());
}

// ---------------------------------------------------------------------------------------------
// TaskItem, TaskPanel

TaskItem* TaskItem::Create(Transform* parent, float width, const TaskProfile& profile) {
    // Builds the row for the mission's state at this moment. There is no Update, so a mission that
    // finishes later gets its collect button only from a new RefreshList. The row keeps the
    // profile's address, so the profile must outlive it.
    UiImage* row = ScreenKit::Tile(parent, "Mission_" + std::to_string(profile.id), {width, 150.0f}, {0.5f, 1.0f}, {0, 0});
    auto* item = row->gameObject()->AddComponent<TaskItem>();
    item->task = &profile;
    Transform* t = row->transform();
    UiKit::Label(t, "Title", profile.Title(), UiType::Body, {0.0f, 1.0f}, {260, 36}, {20, -12}, TextAnchor::MiddleLeft,
                 UiColor::TextSecondary, true);
    UiKit::Label(t, "Desc", profile.Describe(), UiType::Small, {0.0f, 1.0f}, {width - 260, 90}, {20, -48},
                 TextAnchor::UpperLeft, UiColor::Text);
    // The bonus: coins, cash or experience.
    const bool xp = profile.bonusType == TaskBonusType::Xp;
    // A bonus that is neither Cash nor Xp is shown as coins. Experience also gets a suffix, so a
    // bonus of 50 reads "50 XP".
    const std::string glyph = profile.bonusType == TaskBonusType::Cash ? UiIcon::Cash : xp ? UiIcon::Star : UiIcon::Coin;
    const glm::vec4 colour = profile.bonusType == TaskBonusType::Cash ? UiColor::Cash : xp ? UiColor::Highlight : UiColor::Coin;
    UiKit::Icon(t, glyph, 24, {1.0f, 1.0f}, {-150, -14}, colour);
    UiKit::Label(t, "Bonus", FormatN0(profile.bonusCount) + (xp ? " XP" : ""), UiType::Body, {1.0f, 1.0f}, {120, 36},
                 {-20, -12}, TextAnchor::MiddleRight, colour, true);
    Weak<TaskItem> self(item);
    // Either collect or the go and skip pair is made, and the others stay null. The buttons are
    // not wired here: RefreshList adds a handler to those that exist.
    if (profile.Finished()) {
        item->collectButton = UiKit::MakeButton(t, "Collect", T("Text/UI/Collect"), ButtonKind::Primary, {1.0f, 0.0f},
                                                {200, 88}, {-12, 10});
    } else {
        item->goButton = UiKit::MakeButton(t, "Go", T("Text/Mission/Go"), ButtonKind::Primary, {1.0f, 0.0f}, {100, 88}, {-12, 10});
        // The offset of 122 is the margin of 12, the 100 of the go button and a gap of 10.
        item->skipButton = UiKit::MakeButton(t, "Skip", T("Text/Mission/Skip"), ButtonKind::Secondary, {1.0f, 0.0f}, {100, 88},
                                             {-122, 10});
    }
    return item;
}

TaskPanel* TaskPanel::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Missions");
    auto* p = root->AddComponent<TaskPanel>();
    ScrollRect* scroll = ScreenKit::VerticalScroll(root->transform(), "Scroll", 0.0f, 12.0f);
    p->listParent = scroll->content->transform();
    p->emptyText = UiKit::Label(root->transform(), "Empty", T("Text/Mission/AllDone"), UiType::Body, {0.5f, 0.5f},
                                {500, 80}, {0, 0}, TextAnchor::MiddleCenter, UiColor::TextSecondary)
                       ->gameObject();
    p->RefreshList();
    return p;
}

// Throws the rows away and builds them again from VisibleMissions, then scrolls to the top, which
// is normalized position 1.
void TaskPanel::RefreshList() {
    if (!listParent) return;
    for (TaskItem* i : items) GameObject::Destroy(i->gameObject());
    items.clear();
    if (auto* scroll = listParent->parent()->gameObject()->GetComponent<ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
    Weak<TaskPanel> self(this);
    for (const TaskProfile* m : Task::VisibleMissions()) {
        TaskItem* item = TaskItem::Create(listParent, k_RowWidth, *m);
        // The handlers capture the panel and the profile but not the row, because collecting or
        // skipping rebuilds the list and destroys the row that was tapped.
        if (item->goButton) item->goButton->onClick.Add([self, m] { if (self) self->Go(*m); });
        if (item->skipButton) item->skipButton->onClick.Add([self, m] { if (self) self->Skip(*m); });
        if (item->collectButton) item->collectButton->onClick.Add([self, m] { if (self) self->CollectBonus(*m); });
        items.push_back(item);
    }
    if (emptyText) emptyText->SetActive(items.empty());
}

void TaskPanel::Go(const TaskProfile& task) {
    AudioAssistant::PlayButton();
    // TaskManager is told of the mission before its match is started. The startMission hook may be
    // unset, and then no match starts.
    if (TaskManager::share) TaskManager::share->Go(task);
    if (startMission) startMission(task);
}

// Only asks the question; the skip itself happens in the confirm listener. If no dialog or no
// ConfirmDialog component comes back, nothing is skipped.
void TaskPanel::Skip(const TaskProfile& task) {
    AudioAssistant::PlayButton();
    if (!PopDialogManager::share) return;
    GameObject* d = PopDialogManager::share->PopConfirmDialog(TaskManager::SkipQuestion(task));
    auto* confirm = d ? d->GetComponentInChildren<ConfirmDialog>(true) : nullptr;
    if (!confirm) return;
    Weak<TaskPanel> self(this);
    const TaskProfile* t = &task;
    confirm->AddConfirmListener([self, t](GameObject* dialog) {
        // The skip does not depend on the panel: if the page has gone while the question was up,
        // it still goes through and only the list rebuild is left out. Every result other than
        // NotEnoughMoney rebuilds the list and hides the question.
        const MissionResult r = TaskManager::Skip(*t);
        if (r == MissionResult::NotEnoughMoney) {
            // Short of coins: the coin store. The question goes, or it would stand over the store.
            if (dialog) dialog->SetActive(false);
            ShopManager::Ensure()->OpenShop(StoreType::COIN);
            return;
        }
        if (self) self->RefreshList();
        if (dialog) dialog->SetActive(false);
    });
}

void TaskPanel::CollectBonus(const TaskProfile& task) {
    AudioAssistant::PlayButton();
    // Collecting comes first, so that the rebuilt list reflects the mission's state after it.
    TaskManager::Collect(task);
    RefreshList();
}

// Rows do not follow progress by themselves, so each return to this page rebuilds them.
void TaskPanel::OnEnable() { RefreshList(); }

// ---------------------------------------------------------------------------------------------
// MissionPanel

GameObject* MissionPanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "MissionPanel");
    auto* p = ScreenPanel::Build<MissionPanel>(root, T("Text/Mission/Title"));
    p->tabs = ScreenKit::Tabs(p->body, {T("Text/Weekly/Title"), T("Text/Mission/List")}, {0.5f, 1.0f}, {0, -4},
                              UiDesign::width - 40.0f);
    // Between the tabs and the advert strip along the bottom (100 high).
    GameObject* pages = UiKit::Rect(p->body, "Pages", {0.5f, 0.0f},
                                    {UiDesign::width, UiDesign::height - k_HeaderHeight - 104 - k_AdvertStrip}, {0, k_AdvertStrip});
    p->weekly = WeeklyTaskPanel::Create(pages->transform());
    p->missions = TaskPanel::Create(pages->transform());
    Weak<MissionPanel> self(p);
    p->tabs[0]->onValueChanged.Add([self](bool on) {
        // Changing tabs also reports the toggle that goes off; only the one going on switches the
        // page and plays the sound.
        if (self && on) {
            AudioAssistant::PlayButton();
            self->ShowTab(0);
        }
    });
    p->tabs[1]->onValueChanged.Add([self](bool on) {
        if (self && on) {
            AudioAssistant::PlayButton();
            self->ShowTab(1);
        }
    });
    // Both pages are active after being created, so this hides the mission list and marks the
    // first tab.
    p->ShowTab(0);
    return root;
}

void MissionPanel::ShowTab(int tab) {
    if (weekly) weekly->gameObject()->SetActive(tab == 0);
    if (missions) missions->gameObject()->SetActive(tab == 1);
    // Set without notifying, otherwise the toggles' own handlers would call ShowTab again and play
    // the button sound when the page is opened from code.
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetIsOnWithoutNotify(static_cast<int>(i) == tab);
}

// Reuses the shared panel if there is one and builds it otherwise, so parent matters only for the
// first opening. The dialog template is registered beforehand, ready for a tap on a waiting box.
// Moving the panel to the last sibling puts it in front of the others under the same parent.
void MissionPanel::Open(Transform* parent, int tab) {
    RegisterTemplates();
    MissionPanel* p = share;
    if (!p) p = Build(parent)->GetComponent<MissionPanel>();
    p->gameObject()->SetActive(true);
    p->transform()->SetAsLastSibling();
    p->ShowTab(tab);
}

void MissionPanel::RegisterTemplates() { Resources::Register(TaskTreasureBoxDialog::k_Template, TaskTreasureBoxDialog::Build); }

}  // namespace swish
