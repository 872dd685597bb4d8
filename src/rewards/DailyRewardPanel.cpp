/*
 * Builds the calendar dialog in code and keeps it current by polling. Build creates seven cells
 * and two buttons; from then on each cell asks DailyRewardAssistant for its state in Update, and
 * the panel does the same for the receive button. A claim therefore notifies no cell:
 * ReceiveBtnCallback changes the assistant's progress and the next updates pick it up.
 */
#include "rewards/DailyRewardPanel.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/GameItemDisplay.h"
#include "rewards/DailyRewardAssistant.h"
#include "ui/UiKit.h"

namespace swish {

DailyRewardItem* DailyRewardItem::Create(Transform* parent, int day, glm::vec2 size, glm::vec2 pos) {
    UiImage* bg = UiKit::Shape(parent, "Day_" + std::to_string(day), {0.5f, 1.0f}, size, UiColor::Background, 18.0f, pos);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = UiColor::Track;
    bg->raycastTarget = false;
    auto* item = bg->gameObject()->AddComponent<DailyRewardItem>();
    item->day = day;
    item->background = bg;
    item->dayText = UiKit::Label(bg->transform(), "Day", Localization::Text("Text/Daily/Day") + " " + std::to_string(day),
                                 UiType::Small, {0.5f, 1.0f}, {size.x, 30}, {0, -6}, TextAnchor::MiddleCenter,
                                 UiColor::TextSecondary, true);
    // The 44 units taken off the height leave room for the day label, which is 30 high and sits 6
    // below the top edge.
    item->display = GameItemDisplay::Create(bg->transform(), {0.5f, 0.0f}, {size.x - 12, size.y - 44}, {0, 6}, false);
    // The fill is fully transparent and only the 4-unit outline shows, so the mark frames the cell
    // without covering its reward.
    UiImage* current = UiKit::Shape(bg->transform(), "Today", {0.5f, 0.5f}, size, glm::vec4(0.0f), 18.0f);
    current->outlineWidth = 4.0f;
    current->outlineColor = UiColor::Primary;
    current->raycastTarget = false;
    item->currentMask = current->gameObject();
    UiImage* tomorrow = UiKit::Shape(bg->transform(), "Tomorrow", {0.5f, 0.0f}, {size.x - 8, 26}, UiColor::Track, 13.0f, {0, -14});
    tomorrow->raycastTarget = false;
    UiKit::FillLabel(tomorrow->transform(), Localization::Text("Text/Daily/Tomorrow"), UiType::Small - 6, true);
    item->tomorrowTag = tomorrow->gameObject();
    UiImage* check = UiKit::Shape(bg->transform(), "Claimed", {0.5f, 0.5f}, size, HexColor(0x000000, 0.5f), 18.0f);
    check->raycastTarget = false;
    UiKit::Icon(check->transform(), "\xEF\x80\x8C", 48, {0.5f, 0.5f}, {0, 0}, UiColor::Success);  // check
    item->checkTag = check->gameObject();
    return item;
}

// The week is fixed here once and Update keeps using it. Claiming day 7 moves the assistant to the
// following week, yet the open dialog goes on showing the finished week with its cells claimed.
// ResetWeek has to come first, since the stored week may have run past the last configured one and
// would then match no reward.
void DailyRewardItem::Start() {
    DailyRewardAssistant* daily = DailyRewardAssistant::share;
    if (!daily) return;
    daily->ResetWeek();
    _week = daily->Week();
    _bound = true;
    if (const DailyRewardProfile* p = daily->GetProfileByDayId(day + 7 * (_week - 1)))
        if (display) display->InitWithInfo(p->reward);
}

void DailyRewardItem::Update() {
    DailyRewardAssistant* daily = DailyRewardAssistant::share;
    // Until Start has found the assistant, _week is only its default, so the cell leaves its marks
    // untouched.
    if (!daily || !_bound) return;
    const DailyRewardCellState s = daily->CellState(day, _week);
    _claimed = s.claimed;
    if (background) background->color = s.claimed ? UiColor::Track : UiColor::Background;
    if (checkTag) checkTag->SetActive(s.claimed);
    if (tomorrowTag) tomorrowTag->SetActive(s.tomorrowTag);
    if (currentMask) currentMask->SetActive(s.currentMask);
}

GameObject* DailyRewardPanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Daily Reward Panel");
    auto* d = root->AddComponent<DailyRewardPanel>();
    UiImage* panel = UiKit::DialogPanel(root, {600.0f, 720.0f});
    Transform* t = panel->transform();
    UiKit::Icon(t, UiIcon::Gift, 44, {0.0f, 1.0f}, {40, -40}, UiColor::Primary);
    UiKit::Label(t, "Title", Localization::Text("Text/Daily/Title"), UiType::Title, {0.5f, 1.0f}, {400, 60}, {0, -28},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    d->closeButton = UiKit::MakeButton(t, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-8, -8});
    // Four cells, then three; the seventh, the week's big one, is twice as wide.
    const glm::vec2 cell{124.0f, 170.0f};
    for (int day = 1; day <= 7; ++day) {
        const bool firstRow = day <= 4;
        const int col = firstRow ? day - 1 : day - 5;
        const float gap = 12.0f;
        glm::vec2 size = cell;
        // Columns are 136 apart (124 + 12) and centred on the panel, which puts the first row at
        // -204, -68, 68 and 204.
        float x = -1.5f * (cell.x + gap) + static_cast<float>(col) * (cell.x + gap);
        if (!firstRow) {
            x = -1.5f * (cell.x + gap) + static_cast<float>(col) * (cell.x + gap);
            // Day 7 covers two columns and the gap between them: 2 × 124 + 12 = 260 wide. Its
            // column alone would give x = 68; half a step more centres it at 136, so it spans 6 to
            // 266 and ends level with day 4 above.
            if (day == 7) {
                size.x = 2 * cell.x + gap;
                x += (cell.x + gap) / 2.0f;
            }
        }
        d->items.push_back(DailyRewardItem::Create(t, day, size, {x, firstRow ? -110.0f : -300.0f}));
    }
    d->receiveButton = UiKit::MakeButton(t, "Receive", Localization::Text("Text/Daily/Receive"), ButtonKind::Primary,
                                         {0.5f, 0.0f}, {320, 88}, {0, 36});
    // The handlers hold the panel weakly, so a click that arrives after the panel is gone does
    // nothing.
    Weak<DailyRewardPanel> w(d);
    d->receiveButton->onClick.Add([w] {
        if (w) w->ReceiveBtnCallback();
    });
    d->closeButton->onClick.Add([w] {
        if (w) w->Close();
    });
    return root;
}

void DailyRewardPanel::RegisterTemplate() { Resources::Register(k_Template, Build); }

void DailyRewardPanel::ReceiveBtnCallback() {
    DailyRewardAssistant* daily = DailyRewardAssistant::share;
    // Asked again at the click, because the button's state dates from the last Update. Receive
    // also shows the reward, so its result is not needed here.
    if (!daily || !daily->CanReceive()) return;
    AudioAssistant::PlayStartButton();
    daily->Receive();
}

void DailyRewardPanel::Close() { CloseBtnCallback(); }

void DailyRewardPanel::Start() {
    DialogBase::Start();
    // Sets the receive button at once instead of leaving it in its built state until the first
    // regular update.
    Update();
}

void DailyRewardPanel::Update() {
    const bool can = DailyRewardAssistant::share && DailyRewardAssistant::share->CanReceive();
    if (receiveButton) UiKit::SetInteractable(receiveButton, can);
}

}  // namespace swish
