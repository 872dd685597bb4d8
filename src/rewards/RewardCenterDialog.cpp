/*
 * Builds the two-gift dialog and keeps it, and the menu badges, in step with the reward services.
 * Neither class keeps gift state of its own: each Update asks the shared services again and copies
 * the answer to the widgets, so a click handler only forwards to RewardCore and the next Update
 * shows the result. Build has to fill the widget fields before Update can show anything through
 * them. A missing service is tolerated: the dialog then leaves its widgets alone and the badges go
 * off.
 */
#include "rewards/RewardCenterDialog.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/ScreenKit.h"
#include "rewards/AchievementAssistant.h"
#include "rewards/RewardCore.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
std::string T(const std::string& key) { return Localization::Text(key); }
}  // namespace

// Creates the widgets in code and stores those that change later in the component's fields. It has
// the signature of a template builder, which lets RegisterTemplate hand it to Resources under
// k_Template.
GameObject* RewardCenter::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Reward_Center");
    auto* d = root->AddComponent<RewardCenter>();
    UiImage* panel = UiKit::DialogPanel(root, {560.0f, 600.0f});
    Transform* t = panel->transform();
    UiKit::Label(t, "Title", T("Text/RewardCenter/Title"), UiType::Title, {0.5f, 1.0f}, {440, 60}, {0, -28},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    Button* close = UiKit::MakeButton(t, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-8, -8});
    // Lays out one gift card and returns its changing widgets through the pointer arguments, so
    // both cards share a layout while filling different fields of the component.
    auto gift = [&](const char* name, const std::string& glyph, glm::vec4 colour, float x, Text** amount, Text** countdown,
                    Button** button, GameObject** effect) {
        UiImage* card = ScreenKit::Tile(t, name, {240, 400}, {0.5f, 1.0f}, {x, -110});
        Transform* c = card->transform();
        UiImage* glow = UiKit::Shape(c, "Effect", {0.5f, 1.0f}, {150, 150}, HexColor(0xFFD23F, 0.25f), 75.0f, {0, -20});
        // The glow is decoration and must not catch pointer input.
        glow->raycastTarget = false;
        *effect = glow->gameObject();
        UiKit::Icon(c, glyph, 80, {0.5f, 1.0f}, {0, -40}, colour);
        *amount = UiKit::Label(c, "Amount", "", UiType::Heading, {0.5f, 1.0f}, {220, 44}, {0, -184}, TextAnchor::MiddleCenter,
                               colour, true);
        *countdown = UiKit::Label(c, "Countdown", "", UiType::Body, {0.5f, 1.0f}, {220, 36}, {0, -232},
                                  TextAnchor::MiddleCenter, UiColor::TextSecondary, true);
        *button = UiKit::MakeButton(c, "Take", "", ButtonKind::Primary, {0.5f, 0.0f}, {200, 88}, {0, 16});
    };
    // The cards are 240 wide and their positions 260 apart, which leaves a gap of 20 between them.
    gift("CoinGift", UiIcon::Coin, UiColor::Coin, -130, &d->coinAmount, &d->coinCountdown, &d->coinButton, &d->coinEffect);
    gift("CashGift", UiIcon::Cash, UiColor::Cash, 130, &d->cashAmount, &d->cashCountdown, &d->cashButton, &d->cashEffect);
    UiKit::FillLabel(d->coinButton->transform(), T("Text/RewardCenter/Free"), UiType::Body, true);
    // Only the cash label is kept, since Update switches its text with video availability; the
    // coin label never changes after this.
    d->cashButtonText = UiKit::FillLabel(d->cashButton->transform(), "", UiType::Body, true);
    // Amounts are written once here and not refreshed by Update. Without a RewardCore they stay
    // blank.
    if (RewardCore* rc = RewardCore::share) {
        d->coinAmount->text = "X" + std::to_string(rc->freeCoin);
        d->cashAmount->text = "X" + std::to_string(rc->freeCash);
    }
    // The handlers hold a weak reference and test it, so a click that arrives after the dialog is
    // destroyed does nothing.
    Weak<RewardCenter> w(d);
    d->coinButton->onClick.Add([w] { if (w) w->CoinBtnCallback(); });
    d->cashButton->onClick.Add([w] { if (w) w->CashBtnCallback(); });
    close->onClick.Add([w] { if (w) w->CloseBtnCallback(); });
    return root;
}

void RewardCenter::RegisterTemplate() { Resources::Register(k_Template, Build); }

// The result is ignored on purpose of display: RewardCore checks availability again itself, and
// Update picks up the new wait.
void RewardCenter::CoinBtnCallback() {
    AudioAssistant::PlayButton();
    if (RewardCore::share) RewardCore::share->CoinBtnCallback();
}

void RewardCenter::CashBtnCallback() {
    AudioAssistant::PlayButton();
    if (RewardCore::share) RewardCore::share->CashBtnCallback();
}

void RewardCenter::Update() {
    RewardCore* rc = RewardCore::share;
    if (!rc) return;
    // Each gift is sampled once per Update, so its countdown, button and glow agree with each
    // other.
    const RewardGiftState coin = rc->CoinState();
    const RewardGiftState cash = rc->CashState();
    if (coinCountdown) {
        coinCountdown->gameObject()->SetActive(coin.showCountdown);
        coinCountdown->text = coin.countdown;
    }
    if (cashCountdown) {
        cashCountdown->gameObject()->SetActive(cash.showCountdown);
        cashCountdown->text = cash.countdown;
    }
    // Button and glow follow the same flag. For cash it can be off with no countdown showing, when
    // the wait is over but no video is ready.
    if (coinButton) UiKit::SetInteractable(coinButton, coin.buttonActive);
    if (coinEffect) coinEffect->SetActive(coin.buttonActive);
    if (cashButton) UiKit::SetInteractable(cashButton, cash.buttonActive);
    if (cashEffect) cashEffect->SetActive(cash.buttonActive);
    if (cashButtonText) cashButtonText->text = T(rc->CashButtonTextKey());
}

// The component sits on the first entry that is not null, in argument order; with no profile
// entry, for example, the mission entry hosts it and still drives the reward centre's badge.
// Returns null when there is no entry at all.
MessageAssistant* MessageAssistant::Attach(GameObject* userInfoEntry, GameObject* missionEntry, GameObject* rewardCenterEntry) {
    GameObject* host = userInfoEntry ? userInfoEntry : missionEntry ? missionEntry : rewardCenterEntry;
    if (!host) return nullptr;
    auto* m = host->AddComponent<MessageAssistant>();
    if (userInfoEntry) m->userInfoTag = ScreenKit::Badge(userInfoEntry->transform());
    if (missionEntry) m->missionTag = ScreenKit::Badge(missionEntry->transform());
    if (rewardCenterEntry) m->rewardCenterTag = ScreenKit::Badge(rewardCenterEntry->transform());
    return m;
}

void MessageAssistant::Update() {
    // Compares with the current state first, so SetActive is called only on a change. Null tags
    // belong to entries that were not given and are skipped.
    auto show = [](GameObject* tag, bool on) {
        if (tag && tag->activeSelf() != on) tag->SetActive(on);
    };
    show(userInfoTag, AchievementAssistant::share && AchievementAssistant::share->HasBonus());
    // One badge covers two causes, a finished weekly task or a treasure box, and goes off only
    // when neither holds.
    show(missionTag, WeeklyTaskAssistant::share &&
                         (WeeklyTaskAssistant::share->HasFinished() || WeeklyTaskAssistant::share->HasTreasureBox()));
    show(rewardCenterTag, RewardCore::share && RewardCore::share->HasReward());
}

}  // namespace swish
