/*
 * Builds and runs the screens that close a level match: the offer of more time or balls when the
 * limit runs out, the success screen and the failure screen. Each panel is built once by its
 * Create, then filled by Init from the level profile and the running controller. The success and
 * failure panels first clear what the previous result left, create new target bars and reward
 * tiles, and start a coroutine that reveals them step by step. Disabling either panel stops its
 * coroutine, and with it the steps still to come, such as the advert. The buttons hand control on
 * to the controller, LevelUIManager or LevelLauncher.
 */
#include "journey/LevelResultPanels.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "bridge/SocialDialogs.h"
#include "journey/LevelGuides.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelModeController.h"
#include "journey/LevelUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectTransform.h"
#include "player/UserData.h"
#include "rewards/LevelUpAssistant.h"
#include "session/GameManager.h"
#include "shooting/GoalReplay.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

const std::string kCheck = "\xEF\x80\x8C";  // check
const std::string kCross = "\xEF\x80\x8D";  // times
const std::string kExp = "\xEF\x80\x85";    // star (experience)

const std::string& BonusGlyph(LevelBonusType t) {
    switch (t) {
        case LevelBonusType::CHIP: return UiIcon::Coin;
        case LevelBonusType::CASH: return UiIcon::Cash;
        case LevelBonusType::EXP: return kExp;
        case LevelBonusType::ENERGY: return UiIcon::Energy;
    }
    // Catches a value outside the four named types, as the switch has no default.
    return UiIcon::Coin;
}

glm::vec4 BonusColor(LevelBonusType t) {
    switch (t) {
        case LevelBonusType::CHIP: return UiColor::Coin;
        case LevelBonusType::CASH: return UiColor::Cash;
        case LevelBonusType::EXP: return UiColor::Highlight;
        case LevelBonusType::ENERGY: return UiColor::Energy;
    }
    return UiColor::Text;
}

// A dialog box over a dimmed court, with its title.
UiImage* Dialog(GameObject* panel, const std::string& title, float height, glm::vec4 titleColor = UiColor::Text) {
    UiKit::Dim(panel->transform());
    UiImage* box = UiKit::Box(panel->transform(), "Dialog", {0.5f, 0.5f}, {560, height});
    // LevelExtraPanel::Create looks this label up by the name "Title" to fill it later, so the
    // name has to stay the same in both places.
    UiKit::Label(box->transform(), "Title", title, UiType::Title, {0.5f, 1}, {520, 60}, {0, -24}, TextAnchor::MiddleCenter,
                 titleColor, true);
    return box;
}

// Grows to 1.2 and shrinks back, 0.1 seconds each way. The 0.2 seconds in total equal the wait
// between tiles in LevelSuccessPanel::Show, so the tiles pulse one after another. The transform is
// captured by pointer and must outlive the first tween.
void Pulse(Transform* t) {
    DOScale(t, 1.2f, 0.1f)->OnComplete([t] { DOScale(t, 1.0f, 0.1f); });
}

}  // namespace

// ---- target bar ----

LevelTargetBar* LevelTargetBar::Create(Transform* parent, float y) {
    UiImage* row = UiKit::Shape(parent, "TargetBar", {0.5f, 1}, {480, 44}, UiColor::Background, 22.0f, {0, y});
    auto* bar = row->gameObject()->AddComponent<LevelTargetBar>();
    bar->targetNameLabel = UiKit::Label(row->transform(), "Name", "", UiType::Body, {0, 0.5f}, {300, 40}, {20, 0},
                                        TextAnchor::MiddleLeft);
    bar->targetText = UiKit::Label(row->transform(), "Count", "", UiType::Body, {1, 0.5f}, {100, 40}, {-60, 0},
                                   TextAnchor::MiddleRight, UiColor::Text, true);
    bar->checkImage = UiKit::Icon(row->transform(), kCheck, 24, {1, 0.5f}, {-14, 0}, UiColor::Success);
    return bar;
}

// Fills the bar from a target's state at the time of the call; later progress does not reach it. A
// target at 3 of 5 that is not finished reads "3/5" with a cross in the warning colour.
void LevelTargetBar::Init(const LevelTarget& target) {
    if (targetNameLabel) targetNameLabel->text = Localization::Text(target.LabelKey());
    if (targetText) targetText->text = std::to_string(target.progress) + "/" + std::to_string(target.value);
    if (checkImage) {
        checkImage->text = target.isFinished ? kCheck : kCross;
        checkImage->color = target.isFinished ? UiColor::Success : UiColor::Warning;
    }
    // Turned away until DoAction brings it in.
    transform()->localRotation = glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f));
}

// Swings the bar from the edge-on pose that Init leaves it in to facing the player, over dt
// seconds. Until this is called the bar's text is in place but turned out of sight.
void LevelTargetBar::DoAction() { DOLocalRotate(transform(), {0, 0, 0}, dt); }

// ---- reward item ----

LevelOverBonus* LevelOverBonus::Create(Transform* parent) {
    UiImage* tile = UiKit::Shape(parent, "Bonus", {0.5f, 0.5f}, {120, 120}, UiColor::Background, 18.0f);
    auto* b = tile->gameObject()->AddComponent<LevelOverBonus>();
    b->itemImage = UiKit::Icon(tile->transform(), UiIcon::Coin, 44, {0.5f, 0.5f}, {0, 16});
    b->itemNumLabel = UiKit::Label(tile->transform(), "Num", "", UiType::Body, {0.5f, 0}, {116, 36}, {0, 8},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    b->extraImage = UiKit::Shape(tile->transform(), "Extra", {0.5f, 1}, {96, 32}, UiColor::Success, 16.0f, {0, 14})->gameObject();
    b->extraText = UiKit::Label(b->extraImage->transform(), "Text", "", UiType::Small, {0.5f, 0.5f}, {96, 32}, {0, 0},
                                TextAnchor::MiddleCenter, UiColor::Text, true);
    b->extraImage->SetActive(false);
    return b;
}

// The bonus is kept as well as drawn, because the panels compare GetBonus().type to avoid a second
// tile of the same type.
void LevelOverBonus::InitItem(const LevelBonus& bonus) {
    _bonus = bonus;
    if (itemImage) {
        itemImage->text = BonusGlyph(bonus.type);
        itemImage->color = BonusColor(bonus.type);
    }
    if (itemNumLabel) itemNumLabel->text = "X" + std::to_string(bonus.value);
}

// Adds a badge and leaves the main number alone: a tile of "X50" given 20 shows "X50" with "+20"
// above it. The text is created together with the badge, so the one null check covers both.
void LevelOverBonus::ShowExtra(int value) {
    if (!extraImage) return;
    extraText->text = "+" + std::to_string(value);
    extraImage->SetActive(true);
}

// ---- limit offer ----

LevelExtraPanel* LevelExtraPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelExtraPanel");
    auto* p = go->AddComponent<LevelExtraPanel>();
    UiImage* box = Dialog(go, "", 520);
    p->title = box->transform()->Find("Title")->gameObject()->GetComponent<Text>();
    p->extraImage = UiKit::Icon(box->transform(), "\xEF\x80\x97", 80, {0.5f, 1}, {0, -110}, UiColor::Primary);
    p->tipLabel = UiKit::Label(box->transform(), "Tip", "", UiType::Body, {0.5f, 1}, {480, 80}, {0, -230});
    p->tipLabel->wrap = true;
    p->videoPanel = UiKit::Rect(box->transform(), "Video", {0.5f, 0}, {300, 50}, {0, 150});
    UiKit::Icon(p->videoPanel->transform(), UiIcon::Video, 30, {0, 0.5f}, {0, 0}, UiColor::Cash);
    UiKit::Label(p->videoPanel->transform(), "Text", Localization::Text("Text/Level/WATCH_VIDEO"), UiType::Body,
                 {0, 0.5f}, {250, 50}, {46, 0}, TextAnchor::MiddleLeft);
    // Sits at the same spot as the video row; Init activates exactly one of the two, depending on
    // how the offer is paid for.
    p->costPanel = UiKit::Rect(box->transform(), "Cost", {0.5f, 0}, {300, 50}, {0, 150});
    UiKit::Icon(p->costPanel->transform(), UiIcon::Cash, 30, {0, 0.5f}, {60, 0}, UiColor::Cash);
    p->costLabel = UiKit::Label(p->costPanel->transform(), "Text", "", UiType::Heading, {0, 0.5f}, {150, 50}, {110, 0},
                                TextAnchor::MiddleLeft, UiColor::Cash, true);
    p->useButton = UiKit::MakeButton(box->transform(), "Use", Localization::Text("Text/Level/CONTINUE"), ButtonKind::Primary,
                                     {0.5f, 0}, {300, 88}, {0, 40});
    p->closeButton = UiKit::MakeButton(box->transform(), "Close", UiIcon::Close, ButtonKind::Icon, {1, 1}, {88, 88}, {-12, -12});
    p->useButton->onClick.Add([p] { p->UseBtnCallback(); });
    p->closeButton->onClick.Add([p] { p->CloseBtnCallback(); });
    // The computer hand declines the offer, so its run reaches the result screen.
    p->closeButton->gameObject()->AddComponent<BotTarget>();
    return p;
}

// Fills the panel from the offer the controller holds at this moment. Without a controller or an
// offer it returns with the labels untouched and _extra null, which makes UseBtnCallback do
// nothing beyond its sound. _extra points at the controller's data and is not owned here.
void LevelExtraPanel::Init(GameLimitType type) {
    LevelModeController* c = LevelModeController::Instance();
    _extra = c ? c->OfferedExtra() : nullptr;
    if (!_extra) return;
    const std::string titleText =
        Localization::Text(std::string("Text/Stage/") + (type == GameLimitType::BALL ? "Extra Ball" : "Extra Time"));
    title->text = titleText;
    std::string tip = Localization::Text("Text/Stage/Extra Tip");
    // Puts the title into the translated tip where "{0}" stands; 3 is the length of that
    // placeholder. A translation without it is shown as it is, and only the first occurrence is
    // replaced.
    if (const auto at = tip.find("{0}"); at != std::string::npos) tip.replace(at, 3, titleText);
    tipLabel->text = tip;
    extraImage->text = type == GameLimitType::BALL ? "\xEF\x85\xBD" : "\xEF\x80\x97";
    costLabel->text = std::to_string(_extra->cost.num);
    // Remembered so that the button acts on the same kind of offer that the player was shown.
    _video = c->OffersVideo();
    videoPanel->SetActive(_video);
    costPanel->SetActive(!_video);
}

void LevelExtraPanel::UseBtnCallback() {
    AudioAssistant::PlayButton();
    LevelModeController* c = LevelModeController::Instance();
    if (!c || !_extra) return;
    if (_video && GameSDKManager::share) {
        // The press only starts the video; nothing is granted in this method, and PayExtra is
        // skipped so that no cost is taken on this path.
        GameSDKManager::share->ShowVideo(VideoForSomething::STAGE_RELIVE);
        return;
    }
    c->PayExtra();
}

// Closes the panel first and tells the controller second. While an offer is still open it is
// declined; once there is none, the match is ended directly, so closing does not leave the match
// waiting for an answer.
void LevelExtraPanel::CloseBtnCallback() {
    AudioAssistant::PlayClose();
    if (LevelUIManager::share) LevelUIManager::share->ClosePanel(gameObject());
    else gameObject()->SetActive(false);
    if (LevelModeController* c = LevelModeController::Instance()) {
        if (c->ExtraOffered()) {
            c->DeclineExtra();
        } else {
            c->GameOver();
        }
    }
}

// ---- success ----

LevelSuccessPanel* LevelSuccessPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelSuccessPanel");
    auto* p = go->AddComponent<LevelSuccessPanel>();
    p->startEffect = UiKit::Label(go->transform(), "StartEffect", Localization::Text("Text/Level/STAGE_CLEAR"), 72,
                                  {0.5f, 0.5f}, {600, 120}, {0, 120}, TextAnchor::MiddleCenter, UiColor::Primary, true)
                         ->gameObject();
    p->startEffect->GetComponent<Text>()->dropShadow = true;
    // The dialog is a sibling of the opening text, not its parent, so Show can display the text
    // alone and then swap it for the dialog.
    GameObject* dialog = UiKit::Fill(go->transform(), "Dialog");
    p->dialog = dialog;
    UiImage* box = Dialog(dialog, Localization::Text("Text/Level/SUCCESS"), 780, UiColor::Primary);
    p->starParent = UiKit::Rect(box->transform(), "Stars", {0.5f, 1}, {360, 100}, {0, -96})->transform();
    UiKit::Label(box->transform(), "ScoreCaption", Localization::Text("Text/Level/SCORE"), UiType::Small, {0.5f, 1},
                 {300, 28}, {0, -204}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    p->scoreText = UiKit::Label(box->transform(), "Score", "0", UiType::Score, {0.5f, 1}, {300, 64}, {0, -232},
                                TextAnchor::MiddleCenter, UiColor::Text, true);
    p->targetBarParent = UiKit::Rect(box->transform(), "Targets", {0.5f, 1}, {480, 150}, {0, -310})->transform();
    p->extraBonusTag = UiKit::Label(box->transform(), "ExtraTag", Localization::Text("Text/Level/BALL_BONUS"),
                                    UiType::Small, {0.5f, 0}, {400, 28}, {0, 300}, TextAnchor::MiddleCenter,
                                    UiColor::Success, true)
                           ->gameObject();
    p->bonusItemParent = UiKit::Rect(box->transform(), "Bonuses", {0.5f, 0}, {520, 130}, {0, 160})->transform();
    p->menuButton = UiKit::MakeButton(box->transform(), "Menu", UiIcon::Home, ButtonKind::Icon, {0, 0}, {88, 88}, {32, 36});
    p->restartButton =
        UiKit::MakeButton(box->transform(), "Restart", UiIcon::Replay, ButtonKind::Icon, {0, 0}, {88, 88}, {136, 36});
    p->nextButton = UiKit::MakeButton(box->transform(), "Next", Localization::Text("Text/Level/NEXT"), ButtonKind::Primary,
                                      {1, 0}, {260, 88}, {-32, 36});
    p->menuButton->onClick.Add([p] { p->MenuBtnCallback(); });
    p->nextButton->onClick.Add([p] { p->NextBtnCallback(); });
    p->restartButton->onClick.Add([p] { p->RestartBtnCallback(); });
    // Hung under the dialog, so it stays hidden along with it during the opening text.
    AddWatchLastGoalButton(dialog->transform(), go, {0.5f, 0}, {0, 14});
    return p;
}

// Returns the panel to its opening state each time it is shown. Show only ever turns the dialog
// and the bonus tag on, so without this a second result would begin with them already visible.
// Resetting _leaving makes the menu and next buttons work again.
void LevelSuccessPanel::OnEnable() {
    if (startEffect) startEffect->SetActive(false);
    if (dialog) dialog->SetActive(false);
    if (extraBonusTag) extraBonusTag->SetActive(false);
    _leaving = false;
}

// Leaving during the reveal cancels the rest of Show, including the advert, the level-up and the
// rating offer.
void LevelSuccessPanel::OnDisable() { StopAllCoroutines(); }

// Removes everything the last Init and Show created, so that one panel can serve several results.
// The lists are emptied after the objects are destroyed so that no pointer to them remains. The
// BotTarget goes too; otherwise the computer hand could press Next before the new result had been
// revealed.
void LevelSuccessPanel::Clear() {
    if (auto* bot = nextButton->gameObject()->GetComponent<BotTarget>()) GameObject::Destroy(bot);
    for (GameObject* s : _stars) GameObject::Destroy(s);
    for (LevelTargetBar* b : _bars) GameObject::Destroy(b->gameObject());
    for (LevelOverBonus* b : _bonuses) GameObject::Destroy(b->gameObject());
    _stars.clear();
    _bars.clear();
    _bonuses.clear();
    if (scoreText) scoreText->text = "0";
    _shown = false;
}

// Prepares a whole result and then starts its reveal. The profile is kept as a pointer and is read
// again by NextBtnCallback, so it must outlive the panel's use of it. The rewards are stored in a
// member because Show reads extraList only after several waits.
void LevelSuccessPanel::Init(int star, int score, const LevelProfile& profile, const LevelRewards& rewards) {
    Clear();
    _profile = &profile;
    _rewards = rewards;
    scoreText->text = std::to_string(score);
    for (int i = 0; i < star; ++i) {
        // Spreads the stars evenly around the centre, 110 apart: three stars land at x = -110, 0
        // and 110 with the middle one 10 higher, and a single star lands at 0.
        Text* s = UiKit::Icon(starParent, UiIcon::Star, 72, {0.5f, 0.5f}, {(i - (star - 1) / 2.0f) * 110.0f, i == 1 ? 10.0f : 0.0f},
                              UiColor::Coin);
        // Hidden but already counted: Show reveals the stars one by one and later uses the size of
        // the list as the star count.
        s->gameObject()->SetActive(false);
        _stars.push_back(s->gameObject());
    }
    const LevelModeController* c = LevelModeController::Instance();
    // The controller's list carries the progress made in this match; the profile's own list is
    // used only when there is no controller.
    const std::vector<LevelTarget>& targets = c ? c->targets() : profile.targets;
    float y = 0.0f;
    for (const LevelTarget& t : targets) {
        LevelTargetBar* bar = LevelTargetBar::Create(targetBarParent, y);
        bar->Init(t);
        bar->DoAction();
        _bars.push_back(bar);
        // Bars are 44 high, so steps of 50 leave a gap of 6: three targets sit at 0, -50 and -100.
        y -= 50.0f;
    }
    for (const LevelBonus& b : rewards.bonusList) CreateBonusItem(b);
    // Started last, because Show walks the star and tile lists filled above.
    StartCoroutine(Show());
}

// Keeps one tile per reward type. A second bonus of a type already present returns the existing
// tile with its number unchanged; the values are not added up. A zero value gives no tile and a
// null result unless evenZero is set, which Show uses for rewards that exist only as extras.
LevelOverBonus* LevelSuccessPanel::CreateBonusItem(const LevelBonus& bonus, bool evenZero) {
    if (bonus.value == 0 && !evenZero) return nullptr;
    for (LevelOverBonus* b : _bonuses)
        if (b->GetBonus().type == bonus.type) return b;
    LevelOverBonus* item = LevelOverBonus::Create(bonusItemParent);
    item->InitItem(bonus);
    _bonuses.push_back(item);
    const float n = static_cast<float>(_bonuses.size());
    // Each new tile moves the earlier ones, so the row stays centred: two tiles sit at -65 and 65,
    // and a third changes that to -130, 0 and 130.
    for (std::size_t i = 0; i < _bonuses.size(); ++i)
        _bonuses[i]->GetComponent<RectTransform>()->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) / 2.0f) * 130.0f, 0});
    return item;
}

Routine LevelSuccessPanel::Show() {
    startEffect->SetActive(true);
    co_await WaitForSeconds(1.5f);
    startEffect->SetActive(false);
    dialog->SetActive(true);
    co_await WaitForSeconds(0.5f);
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        GameObject* s = _stars[i];
        s->SetActive(true);
        // Starts small so that the OutBack ease has room to grow and overshoot. The tween takes
        // 0.3 seconds and the wait after it is 0.4, so one star settles before the next appears.
        s->transform()->localScale = glm::vec3(0.2f);
        DOScale(s->transform(), 1.0f, 0.3f)->SetEase(Ease::OutBack);
        AudioAssistant::Shot("VictoryStar", static_cast<int>(i));
        co_await WaitForSeconds(0.4f);
    }
    for (LevelOverBonus* b : _bonuses) {
        Pulse(b->transform());
        co_await WaitForSeconds(0.2f);
    }
    if (!_rewards.extraList.empty()) {
        extraBonusTag->SetActive(true);
        for (const LevelBonus& extra : _rewards.extraList) {
            // Passing zero finds the tile of that type or creates one. With 50 coins in bonusList,
            // extra coins of 20 go on the "X50" tile as "+20"; an extra type with no basic reward
            // gets a new "X0" tile to carry its badge.
            LevelOverBonus* item = CreateBonusItem({extra.type, 0}, true);
            if (item) item->ShowExtra(extra.value);
        }
        co_await WaitForSeconds(1.0f);
    }
    LevelUpAssistant* levelUp = LevelUpAssistant::share;
    // Read once, before ShowLevelUp is called, so the advert and the rating offer are decided on
    // the same answer. A waiting level-up holds back both of them.
    const bool levelUpWaiting = levelUp && levelUp->Waiting();
    if (!levelUpWaiting && GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
    if (levelUp) levelUp->ShowLevelUp();
    // The first three-star pass is the moment to ask for a rating: once, and never after the player
    // has rated (the dialog keeps both flags). A level-up has the stage first.
    if (_stars.size() == 3 && !levelUpWaiting) RateDialog::OfferOnce();
    // Set only when the reveal has run to its end; Clear puts it back to false, and a reveal cut
    // short by OnDisable leaves it false.
    _shown = true;
    // The computer hand moves on once the whole result has shown, as a player would.
    if (!nextButton->gameObject()->GetComponent<BotTarget>()) nextButton->gameObject()->AddComponent<BotTarget>();
}

Routine LevelSuccessPanel::ShowBars() {
    for (LevelTargetBar* b : _bars) {
        b->DoAction();
        co_await WaitForSeconds(LevelTargetBar::dt);
    }
}

void LevelSuccessPanel::MenuBtnCallback() {
    // The first press wins: a further press on Menu or Next while the scene is changing does not
    // ask for a second change.
    if (_leaving) return;
    _leaving = true;
    AudioAssistant::PlayButton();
    UserData* user = UserData::share;
    // A player who is exactly at the ball upgrade level, with LevelGuides at step (2, 1), goes to
    // the start scene. In any other case, including a missing user or game manager, the level
    // scene opens with -1, which is no level's id, as those start at 1.
    if (user && GameManager::share && user->Lv() == GameManager::share->ballUpgradeLv && LevelGuides::IsAtStep(2, 1)) {
        LevelLauncher::GotoStartScene();
    } else {
        LevelLauncher::GotoLevelScene(-1);
    }
}

void LevelSuccessPanel::NextBtnCallback() {
    if (_leaving || !_profile) return;
    _leaving = true;
    AudioAssistant::PlayButton();
    // Levels are numbered in sequence, so Next after level 7 asks for level 8.
    LevelLauncher::GotoLevelScene(_profile->levelId + 1);
}

void LevelSuccessPanel::RestartBtnCallback() {
    AudioAssistant::PlayButton();
    if (LevelUIManager::share) LevelUIManager::share->RestartClick(gameObject());
}

// ---- failure ----

LevelFailPanel* LevelFailPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelFailPanel");
    auto* p = go->AddComponent<LevelFailPanel>();
    UiImage* box = Dialog(go, Localization::Text("Text/Level/FAILED"), 700, UiColor::Warning);
    p->tipText = UiKit::Label(box->transform(), "Tip", Localization::Text("Text/Level/FAIL_TIP"), UiType::Body, {0.5f, 1},
                              {480, 60}, {0, -96}, TextAnchor::MiddleCenter, UiColor::TextSecondary)
                     ->gameObject();
    UiKit::Label(box->transform(), "ScoreCaption", Localization::Text("Text/Level/SCORE"), UiType::Small, {0.5f, 1},
                 {300, 28}, {0, -160}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    p->scoreText = UiKit::Label(box->transform(), "Score", "0", UiType::Score, {0.5f, 1}, {300, 64}, {0, -188},
                                TextAnchor::MiddleCenter, UiColor::Text, true);
    p->targetParent = UiKit::Rect(box->transform(), "Targets", {0.5f, 1}, {480, 150}, {0, -270})->transform();
    p->bonusItemParent = UiKit::Rect(box->transform(), "Bonuses", {0.5f, 0}, {520, 130}, {0, 150})->transform();
    p->menuButton = UiKit::MakeButton(box->transform(), "Menu", UiIcon::Home, ButtonKind::Icon, {0, 0}, {88, 88}, {32, 36});
    p->retryButton = UiKit::MakeButton(box->transform(), "Retry", Localization::Text("Text/Level/RETRY"),
                                       ButtonKind::Primary, {1, 0}, {260, 88}, {-32, 36});
    p->menuButton->onClick.Add([p] { p->MenuBtnCallback(); });
    p->retryButton->onClick.Add([p] { p->RetryBtnCallback(); });
    // This screen has no opening text and no separate dialog object, so the button hangs directly
    // under the panel.
    AddWatchLastGoalButton(go->transform(), go, {0.5f, 0}, {0, 34});
    return p;
}

void LevelFailPanel::OnDisable() { StopAllCoroutines(); }

// Does the same job as the success panel's Clear, and also resets _leaving, which the success
// panel does in OnEnable. The tip is hidden here and Init decides whether it comes back.
void LevelFailPanel::Clear() {
    if (auto* bot = retryButton->gameObject()->GetComponent<BotTarget>()) GameObject::Destroy(bot);
    if (tipText) tipText->SetActive(false);
    for (LevelTargetBar* b : _bars) GameObject::Destroy(b->gameObject());
    for (LevelOverBonus* b : _bonuses) GameObject::Destroy(b->gameObject());
    _bars.clear();
    _bonuses.clear();
    _leaving = false;
}

// Fills the failure screen and starts its reveal. The tip appears only for a result of zero stars.
// The rewards are worked out again with GetRewards(0), which grants nothing, so showing them does
// not pay the player twice.
void LevelFailPanel::Init(int star, int score, const LevelProfile& profile) {
    Clear();
    _pf = &profile;
    scoreText->text = std::to_string(score);
    tipText->SetActive(star == 0);
    LevelModeController* c = LevelModeController::Instance();
    const std::vector<LevelTarget>& targets = c ? c->targets() : profile.targets;
    float y = 0.0f;
    for (const LevelTarget& t : targets) {
        LevelTargetBar* bar = LevelTargetBar::Create(targetParent, y);
        // The bar stays edge-on for now: unlike the success panel, which turns all its bars in
        // Init, this one leaves DoAction to ShowBars so that they come in one at a time.
        bar->Init(t);
        _bars.push_back(bar);
        y -= 50.0f;
    }
    // The controller paid the failure's rewards as the match ended; this shows them.
    const LevelRewards rewards = profile.GetRewards(0);
    for (const LevelBonus& b : rewards.bonusList) CreateBonusItem(b);
    StartCoroutine(ShowBars());
}

// Skips zero rewards and returns the existing tile when the type is already shown, so callers must
// expect null as well as a tile they did not create.
LevelOverBonus* LevelFailPanel::CreateBonusItem(const LevelBonus& bonus) {
    if (bonus.value == 0) return nullptr;
    for (LevelOverBonus* b : _bonuses)
        if (b->GetBonus().type == bonus.type) return b;
    LevelOverBonus* item = LevelOverBonus::Create(bonusItemParent);
    item->InitItem(bonus);
    _bonuses.push_back(item);
    return item;
}

// Turns the bars in one after another, each wait matching the length of the turn, and only then
// asks for the advert. The advert needs a level above 5: failing level 5 shows none, failing level
// 6 may. The retry button becomes a target for the computer hand last, so the hand does not leave
// before the bars have been shown.
Routine LevelFailPanel::ShowBars() {
    co_await WaitForSeconds(0.5f);
    for (LevelTargetBar* b : _bars) {
        b->DoAction();
        co_await WaitForSeconds(LevelTargetBar::dt);
    }
    if (_pf && _pf->levelId > 5 && GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
    if (!retryButton->gameObject()->GetComponent<BotTarget>()) retryButton->gameObject()->AddComponent<BotTarget>();
}

void LevelFailPanel::MenuBtnCallback() {
    // Guards against a second press while the scene is changing; Clear lifts the guard for the
    // next result.
    if (_leaving) return;
    _leaving = true;
    AudioAssistant::PlayButton();
    LevelLauncher::GotoLevelScene(-1);
}

void LevelFailPanel::RetryBtnCallback() {
    AudioAssistant::PlayButton();
    // The restart goes through LevelUIManager, which is given this panel's object; without a
    // manager the press only makes its sound.
    if (LevelUIManager::share) LevelUIManager::share->RestartClick(gameObject());
}

}  // namespace swish
