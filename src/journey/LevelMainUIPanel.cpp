/*
 * Builds the in-match screen of a journey level and keeps it in step with the match. Create makes
 * the whole widget tree and stores pointers to the parts that change; InitWithProfile then ties
 * the panel to one level and its targets, and must run before scores or targets are shown. After
 * that the match pushes values in through the Set, Show and Pop methods, while Update eases the
 * score bar and polls for what nobody pushes: pausing, the bank hint and the banner. Pop-up texts
 * stay in the tree, hidden, and are replayed by switching them off and on.
 */
#include "journey/LevelMainUIPanel.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelGuides.h"
#include "journey/LevelModeController.h"
#include "journey/LevelPropItem.h"
#include "journey/LevelUIManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "shooting/BankHint.h"
#include "shooting/GameController.h"
#include "shooting/GamePlayer.h"
#include "shooting/PlusScoreText.h"
#include "shooting/PowerMeter.h"
#include "shooting/ScoreAnimate.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

const std::string kIconClock = "\xEF\x80\x97";   // clock-o
const std::string kIconBall = "\xEF\x85\xBD";    // dribbble: a basketball's seams
const std::string kIconFire = "\xEF\x81\xAD";    // fire
const std::string kIconBolt = "\xEF\x83\xA7";    // bolt

// The status pictures: fire ball, spot change, bonus refresh, bigger hoop.
const char* kStatusNames[] = {"FIREBALL", "POS_REFRESH", "BOARDBONUS_REFRESH", "ENLARGE_HOOP"};

// A pop-up text that rises and fades each time it is shown.
Text* PopText(Transform* parent, const std::string& name, int size, glm::vec2 anchor, glm::vec2 pos, glm::vec4 color) {
    // The label starts hidden and is reused for each message. The caller sets its text and then
    // activates it, which starts the ScoreAnimate.
    Text* t = UiKit::Label(parent, name, "", size, anchor, {300, 48}, pos, TextAnchor::MiddleCenter, color, true);
    t->dropShadow = true;
    auto* anim = t->gameObject()->AddComponent<ScoreAnimate>();
    anim->duration = 1.4f;
    anim->rise = 36.0f;
    t->gameObject()->SetActive(false);
    return t;
}

}  // namespace

// The panel is a component of the new object, which owns it along with the widgets, so the
// returned pointer is not the caller's to delete. Star marks, target rows and props depend on the
// level and get their places or contents later, in InitWithProfile.
LevelMainUIPanel* LevelMainUIPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelMainUIPanel");
    // Added before the panel itself so that OnEnable, which looks for the group to fade the screen
    // in, can find it.
    go->AddComponent<CanvasGroup>();
    auto* p = go->AddComponent<LevelMainUIPanel>();
    Transform* root = go->transform();

    // The top bar: score and its bar with the star marks, the fire meter, time or balls.
    GameObject* top = UiKit::Rect(root, "TopUI", {0.5f, 1.0f}, {640, 200}, {0, 0});
    p->topUI = top;
    Transform* t = top->transform();
    // A wide screen has the score and the limits at its corners.
    top->GetComponent<RectTransform>()->SpanWidth();
    UiKit::Shape(t, "Backdrop", {0.5f, 1.0f}, {640, 176}, UiColor::Panel, 0.0f)->rectTransform()->SpanWidth();
    UiKit::Label(t, "ScoreCaption", Localization::Text("Text/Level/SCORE"), UiType::Small, {0, 1}, {200, 26}, {24, -14},
                 TextAnchor::UpperLeft, UiColor::TextSecondary);
    p->scoreText = UiKit::Label(t, "Score", "0", UiType::Score, {0, 1}, {220, 64}, {24, -38}, TextAnchor::UpperLeft,
                                UiColor::Text, true);
    p->extraScoreText = PopText(t, "ExtraScore", UiType::Heading, {0, 1}, {170, -60}, UiColor::Highlight);

    // scoreBarWidth is also what StarMarkX scales by, so the bar and its star marks only line up
    // while both use this field.
    p->scoreBar = UiKit::Bar(t, "ScoreBar", {0, 1}, p->scoreBarWidth, UiColor::Coin, {24, -112});
    p->scoreBar->SetFillAmount(0.0f);
    // The marks hang on the track, the parent of the fill, so their x runs along the bar from its
    // left end. They all start at 0 until InitStars knows the level's scores.
    Transform* track = p->scoreBar->transform()->parent();
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = UiKit::Rect(track, "StarMark" + std::to_string(i), {0, 0.5f}, {30, 30}, {0, 0});
        UiKit::Icon(mark->transform(), UiIcon::Star, 26, {0.5f, 0.5f}, {0, 0}, UiColor::TextSecondary);
        // The lit star lies over the grey one and is slightly larger, 30 against 26, so it covers
        // it once OpenStar switches it on.
        Text* lit = UiKit::Icon(mark->transform(), UiIcon::Star, 30, {0.5f, 0.5f}, {0, 0}, UiColor::Coin);
        lit->gameObject()->SetActive(false);
        p->stars[i] = mark;
        p->litStars[i] = lit->gameObject();
    }

    p->mpBar = UiKit::Bar(t, "FireMeter", {0, 1}, 240, HexColor(0xFF5A1F), {24, -144});
    p->mpBar->SetFillAmount(0.0f);
    p->headFire = UiKit::Rect(t, "HeadFire", {0, 1}, {90, 36}, {272, -134});
    UiKit::Icon(p->headFire->transform(), kIconFire, 24, {0, 0.5f}, {0, 0}, HexColor(0xFFD23F));
    UiKit::Label(p->headFire->transform(), "Text", Localization::Text("Text/Level/FIRE"), UiType::Small, {0, 0.5f},
                 {60, 36}, {34, 0}, TextAnchor::MiddleLeft, HexColor(0xFFD23F), true);
    p->headFire->SetActive(false);

    // Time and balls left, right of the score, beside the pause button.
    p->timeImage = UiKit::Rect(t, "Time", {1, 1}, {150, 56}, {-124, -20});
    UiKit::Icon(p->timeImage->transform(), kIconClock, 30, {0, 0.5f}, {0, 0});
    p->timeText = UiKit::Label(p->timeImage->transform(), "Text", "0", 40, {0, 0.5f}, {100, 56}, {46, 0},
                               TextAnchor::MiddleLeft, UiColor::Text, true);
    p->extraTimeText = PopText(t, "ExtraTime", UiType::Body, {1, 1}, {-120, -80}, UiColor::Highlight);
    // Sits one row below the clock. SetLevelLimit lifts it to the clock's place on a level that
    // only limits balls.
    p->ballImage = UiKit::Rect(t, "Balls", {1, 1}, {150, 56}, {-124, -82});
    UiKit::Icon(p->ballImage->transform(), kIconBall, 30, {0, 0.5f}, {0, 0}, UiColor::Primary);
    p->ballText = UiKit::Label(p->ballImage->transform(), "Text", "0", 40, {0, 0.5f}, {100, 56}, {46, 0},
                               TextAnchor::MiddleLeft, UiColor::Text, true);
    p->extraBallText = PopText(t, "ExtraBall", UiType::Body, {1, 1}, {-120, -140}, UiColor::Highlight);

    p->pauseButton = UiKit::MakeButton(t, "PauseButton", UiIcon::Pause, ButtonKind::Icon, {1, 1}, {88, 88}, {-20, -20});
    // The manager is looked up at the click and nothing is captured, so the button does not hold a
    // pointer that could go stale and does nothing when no manager exists.
    p->pauseButton->onClick.Add([] {
        if (LevelUIManager::share) LevelUIManager::share->ShowPause();
    });

    // The targets, under the top bar on the left.
    p->targetPanel = UiKit::Rect(t, "Targets", {0, 1}, {300, 160}, {16, -186})->transform();
    // The props, a column on the right above the ball.
    p->propPanel = UiKit::Rect(root, "Props", {1, 0}, {100, 420}, {-12, 260})->transform();

    // Goal points, combo, tips.
    GameObject* pop = UiKit::Rect(root, "GoalScore", {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = UiKit::Label(pop->transform(), "Points", "", UiType::Score, {0.5f, 1}, {480, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_scoreText->dropShadow = true;
    plus->_descText = UiKit::Label(pop->transform(), "Desc", "", UiType::Heading, {0.5f, 0}, {480, 44}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_descText->dropShadow = true;
    plus->_colors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    plus->_descColors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    // The animation sits on the parent object, so the points and the description below them move
    // as one.
    pop->AddComponent<ScoreAnimate>()->followHoop = true;  // beside the ring, under the top bar
    pop->SetActive(false);
    p->goalScoreText = plus;

    p->comboImage = UiKit::Rect(root, "Combo", {0, 0.5f}, {160, 70}, {24, 40});
    p->comboText = UiKit::Label(p->comboImage->transform(), "Text", "", 48, {0.5f, 0.5f}, {160, 70}, {0, 0},
                                TextAnchor::MiddleCenter, UiColor::Primary, true);
    p->comboText->dropShadow = true;
    p->comboImage->SetActive(false);

    // PopText returns the label, but only its object is kept, because the wording stays the same
    // and BonusActive just replays it.
    p->bonusActiveTip = PopText(root, "BonusTip", UiType::Heading, {0.5f, 0.5f}, {0, 290}, UiColor::Highlight)->gameObject();
    p->bonusActiveTip->GetComponent<Text>()->text = Localization::Text("Text/Level/BONUS");

    // Built by hand and not with PopText because the text has a backing shape. The ScoreAnimate
    // goes on the common parent so that both rise together.
    p->statusTip = UiKit::Rect(root, "StatusTip", {0.5f, 0.5f}, {420, 70}, {0, 230});
    UiKit::Shape(p->statusTip->transform(), "Back", {0.5f, 0.5f}, {420, 64}, UiColor::Panel, 24.0f);
    p->statusTipText = UiKit::Label(p->statusTip->transform(), "Text", "", UiType::Body, {0.5f, 0.5f}, {400, 60}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Highlight, true);
    auto* tipAnim = p->statusTip->AddComponent<ScoreAnimate>();
    tipAnim->duration = 1.8f;
    tipAnim->rise = 20.0f;
    p->statusTip->SetActive(false);

    p->extraPropertyTip = PopText(root, "PropertyTip", UiType::Body, {0.5f, 1}, {0, -200}, UiColor::Cash);
    // PopText makes labels 300 wide; this one is widened to 560 for longer messages, with its
    // anchor and position kept.
    p->extraPropertyTip->rectTransform()->Place({0.5f, 1}, {560, 40}, {0, -200});

    // The power meter beside the ball.
    GameObject* meter = UiKit::Rect(root, "PowerMeter", {1, 0}, {20, 200}, {-130, 40});
    UiImage* meterTrack = meter->AddComponent<UiImage>();
    meterTrack->color = UiColor::Track;
    meterTrack->cornerRadius = 8.0f;
    auto* pm = meter->AddComponent<PowerMeter>();
    // The fill grows vertically from the bottom, and PowerMeter gets it together with the mark.
    // The meter has no shooter to follow until InitWithProfile passes one.
    pm->bar = UiKit::Shape(meter->transform(), "Fill", {0.5f, 0}, {20, 200}, UiColor::Primary, 8.0f);
    pm->bar->type = UiImage::Type::Filled;
    pm->bar->fillMethod = UiImage::FillMethod::Vertical;
    pm->bar->SetFillAmount(0.0f);
    pm->powerTag = UiKit::Shape(meter->transform(), "Mark", {0.5f, 0}, {32, 4}, UiColor::Text)->rectTransform();
    p->powerMeter = pm;
    p->bankHint = BankHint::Create(root);
    // Called once the tree is complete, so that the screen does not swallow touches meant for the
    // court. Target rows are created later and get their own call in InitTargets.
    UiKit::PassPointerThrough(root);
    return p;
}

void LevelMainUIPanel::OnEnable() {
    // The handler captures this, so the handle is kept for OnDisable to remove it. Without that
    // pairing the event could call into a destroyed panel, or run the handler twice after the
    // panel is enabled again.
    _startHandle = GameController::EventGameStart.Add([this](bool on) { OnGameStart(on); });
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
        DOFade(group, 1.0f, 1.0f);
    }
}

void LevelMainUIPanel::OnDisable() { GameController::EventGameStart.Remove(_startHandle); }

void LevelMainUIPanel::Update() {
    if (scoreBar) {
        // Closes a share of the remaining gap each frame, so the bar moves fast at first and then
        // settles. At 60 frames a second the share is 10/60, so from 0 towards 0.6 the first step
        // reaches 0.1. The cap at 1 makes a frame of 0.1 seconds or longer land on the target
        // instead of overshooting.
        _barPercent += (_barTarget - _barPercent) * std::min(1.0f, 10.0f * Time::deltaTime);
        scoreBar->SetFillAmount(_barPercent);
    }
    const LevelModeController* c0 = LevelModeController::Instance();
    // A match in play or counting down pauses (not an offer or a finished match): the button says so.
    if (pauseButton) {
        const GameController* match = GameController::share;
        const bool countingDown = LevelUIManager::share && LevelUIManager::share->countingDown();
        // The countdown is asked for separately because a match may not count as started while it
        // runs. Without a match, or when it is already paused, the button is disabled.
        const bool canPause = match && (match->IsGameStarted() || countingDown) && !match->IsPause();
        // Restyles the button only when the state changes, not on each frame.
        if (pauseButton->interactable != canPause) UiKit::SetInteractable(pauseButton, canPause);
    }
    if (bankHint) {
        // The hint follows the controller's wish for a bank shot but gives way to a running guide.
        // Without a controller it stays hidden.
        const bool bank = c0 && !c0->IsGuide && c0->WantsBankShot();
        if (bankHint->gameObject()->activeSelf() != bank) bankHint->gameObject()->SetActive(bank);
    }
    // The banner: shown at the top while no guide runs and a banner is ready, the bar moved down
    // out of its way; hidden otherwise.
    GameSDKManager* sdk = GameSDKManager::share;
    LevelModeController* c = LevelModeController::Instance();
    // A prop's guide is tracked by the item itself, not by the controller's IsGuide, so both have
    // to be asked before a banner may appear. An empty prop list gives false.
    _propGuide = std::any_of(_propItems.begin(), _propItems.end(), [](const LevelPropItem* i) { return i->guiding(); });
    const bool want = sdk && sdk->HasBanner() && !(c && c->IsGuide) && !_propGuide;
    // Acts only on a change, so ShowBanner is not called each frame. Without topUI the banner is
    // not requested at all, since there would be no bar to move out of its way.
    if (want != _isShowBanner && sdk && topUI) {
        _isShowBanner = want;
        sdk->ShowBanner(want, true);
        // Both positions are worked out from the stored origin, not from where the bar is now, so
        // repeated showing and hiding cannot make it drift. With an origin y of 0 the bar goes to
        // -100 and back to exactly 0.
        if (auto* r = topUI->GetComponent<RectTransform>())
            r->SetAnchoredPosition(want ? _topUiOriginPosition - glm::vec2(0, 100) : _topUiOriginPosition);
    }
}

// Keeps pointers to the profile and the target list, not copies, so both must outlive the panel's
// use of them. The order matters: the pointers are set before the Init calls that read them, and
// InitStars sets the scale that SetScore divides by.
void LevelMainUIPanel::InitWithProfile(const LevelProfile& profile, const std::vector<LevelTarget>& targets) {
    _profile = &profile;
    _targets = &targets;
    if (topUI)
        if (auto* r = topUI->GetComponent<RectTransform>()) _topUiOriginPosition = r->anchoredPosition();
    InitStars();
    InitTargets(targets);
    InitProps();
    SetLevelLimit(profile.limit.type);
    SetScore(0, 0);
    if (powerMeter)
        if (LevelModeController* c = LevelModeController::Instance(); c && c->shooter())
            powerMeter->InitWithShooter(c->shooter());
}

// Gives the distance along the bar at which a star is earned, on the same scale as the fill, so
// the fill reaches the mark just as the score does. Returns 0 without a level or for an index
// outside 0 to 2.
float LevelMainUIPanel::StarMarkX(int i) const {
    if (!_profile || i < 0 || i > 2) return 0.0f;
    return scoreBarWidth * static_cast<float>(_profile->starScores[i]) / static_cast<float>(_scoreMax);
}

void LevelMainUIPanel::InitStars() {
    if (!_profile) return;
    const int third = _profile->starScores[2];
    // The full bar stands for a tenth more than the third star's score, so that mark does not sit
    // at the very end. Scores of 100, 200 and 300 give 330, with marks at about 30, 61 and 91
    // percent. The lower bound of 1 keeps later divisions away from zero.
    _scoreMax = std::max(1, third + third / 10);
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        auto* r = stars[i]->GetComponent<RectTransform>();
        const glm::vec2 at = r->anchoredPosition();
        // Moves the mark back by half its width of 30 to centre it on the score. The y set by
        // Create is kept.
        r->SetAnchoredPosition({StarMarkX(i) - 15.0f, at.y});
    }
}

void LevelMainUIPanel::InitTargets(const std::vector<LevelTarget>& targets) {
    // Rows of an earlier level are destroyed first, so the method can be called again for a new
    // target list.
    for (GameObject* row : _targetItems) GameObject::Destroy(row);
    _targetItems.clear();
    if (!targetPanel) return;
    float y = 0.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        GameObject* row = UiKit::Rect(targetPanel, "Target" + std::to_string(i), {0, 1}, {300, 40}, {0, y});
        UiKit::Shape(row->transform(), "Back", {0, 0.5f}, {300, 38}, UiColor::Panel, 19.0f);
        UiKit::Label(row->transform(), "Name", "", UiType::Small, {0, 0.5f}, {190, 36}, {14, 0}, TextAnchor::MiddleLeft);
        UiKit::Label(row->transform(), "Count", "", UiType::Small, {1, 0.5f}, {70, 36}, {-34, 0}, TextAnchor::MiddleRight,
                     UiColor::Text, true);
        // Added hidden; RefreshTargetItems shows it once the target is finished.
        UiKit::Icon(row->transform(), "\xEF\x80\x8C", 18, {1, 0.5f}, {-6, 0}, UiColor::Success)->gameObject()->SetActive(false);
        _targetItems.push_back(row);
        // Rows are 40 high and 44 apart, stacked downwards: 0, -44, -88.
        y -= 44.0f;
    }
    UiKit::PassPointerThrough(targetPanel);
    RefreshTargetItems();
}

// Reads progress through the stored pointer, so the match must call this after changing a target
// for the new count to show. Rows and targets are matched by index, and the loop stops at the
// shorter of the two.
void LevelMainUIPanel::RefreshTargetItems() {
    if (!_targets) return;
    for (std::size_t i = 0; i < _targetItems.size() && i < _targets->size(); ++i) {
        const LevelTarget& t = (*_targets)[i];
        Transform* row = _targetItems[i]->transform();
        // The labels are found by the names InitTargets gave them and used without a null check,
        // so a name must be changed in both places.
        row->Find("Name")->gameObject()->GetComponent<Text>()->text = Localization::Text(t.LabelKey());
        row->Find("Count")->gameObject()->GetComponent<Text>()->text =
            std::to_string(t.progress) + "/" + std::to_string(t.value);
        row->Find("Icon")->gameObject()->SetActive(t.isFinished);
    }
}

// Rebuilds the prop column, leaving out props that are still locked or would have nothing to
// change on this level. It reads the configured lists, so those must be loaded first.
void LevelMainUIPanel::InitProps() {
    for (LevelPropItem* item : _propItems) GameObject::Destroy(item->gameObject());
    _propItems.clear();
    if (!propPanel || !_profile) return;
    const std::vector<LevelProp>& props = LevelAssistant::ConfiguredLists().levelProps;
    float y = 0.0f;
    for (const LevelProp& prop : props) {
        // A prop already appears on the level that unlocks it: with unlockLevel 5 it is skipped on
        // level 4 and shown on level 5.
        if (_profile->levelId < prop.unlockLevel) continue;
        // Drawing another bonus needs at least two to choose from.
        if (prop.type == PropType::BOARDBONUS_REFRESH && _profile->boardBonuses.size() < 2) continue;
        // In the same way a change of spot needs two spots, except on a RANDOM level, which need
        // not list points.
        if (prop.type == PropType::POS_REFRESH && _profile->shootPos.type != ShootPointType::RANDOM &&
            _profile->shootPos.points.size() < 2)
            continue;
        LevelPropItem* item = LevelPropItem::Create(propPanel, y);
        item->SetController(LevelModeController::Instance());
        item->SetProp(prop);
        _propItems.push_back(item);
        // Advances only after an item is made, so skipped props leave no gap: three shown out of
        // four sit at 0, 104 and 208.
        y += 104.0f;
    }
}

void LevelMainUIPanel::RefreshPropItems(float dt) {
    for (LevelPropItem* item : _propItems) item->Refresh(dt);
}

// Shows the guide of a prop on the level that unlocks it, and only while that guide is at step 1.
// Later levels do not match unlockLevel and so never bring it up.
void LevelMainUIPanel::OnGameStart(bool on) {
    if (!on || !_profile) return;
    // Pairs each prop with the number of its guide. The number serves both for the guide state and
    // for the text key, so POS_REFRESH checks guide 8 and shows "Text/Guide/8".
    static const std::pair<PropType, int> guides[] = {
        {PropType::BALL_BURN, 13}, {PropType::POS_REFRESH, 8}, {PropType::BOARDBONUS_REFRESH, 6}, {PropType::ENLARGE_HOOP, 7}};
    for (LevelPropItem* item : _propItems) {
        const LevelProp* prop = item->GetProp();
        if (!prop || prop->unlockLevel != _profile->levelId) continue;
        for (const auto& [type, id] : guides) {
            if (type != prop->type || !LevelGuides::IsAtStep(id, 1)) continue;
            item->ShowGuide(Localization::Text("Text/Guide/" + std::to_string(id)));
        }
    }
}

// TIME hides the balls, BALL hides the clock, and TIME_BALL shows both. NONE leaves the display as
// it is.
void LevelMainUIPanel::SetLevelLimit(GameLimitType type) {
    if (type == GameLimitType::NONE) return;
    if (timeImage) timeImage->SetActive(type != GameLimitType::BALL);
    if (ballImage) ballImage->SetActive(type != GameLimitType::TIME);
    // With the clock hidden, the ball counter takes over its place in the top row.
    if (type == GameLimitType::BALL && ballImage)
        ballImage->GetComponent<RectTransform>()->SetAnchoredPosition({-124, -20});
}

void LevelMainUIPanel::SetScore(int score, int star) {
    // Opens only the stars gained since the last call, so the animation and sound do not repeat on
    // each goal. Going from 1 star to 3 opens indexes 1 and 2; an unchanged count opens none.
    for (int i = std::max(0, _star); i < std::min(star, 3); ++i) OpenStar(i);
    // A score of 0 means a fresh start and is the only case that puts lit stars out again.
    if (score == 0) {
        for (GameObject* a : litStars)
            if (a) a->SetActive(false);
    }
    _star = star;
    if (scoreText) scoreText->text = std::to_string(score);
    // Sets only the target; Update moves the visible bar towards it. With a scale of 330, a score
    // of 165 gives 0.5, and scores above 330 stay at a full bar.
    _barTarget = std::clamp(static_cast<float>(score) / static_cast<float>(_scoreMax), 0.0f, 1.0f);
}

void LevelMainUIPanel::OpenStar(int index) {
    if (index < 0 || index > 2 || !litStars[index]) return;
    litStars[index]->SetActive(true);
    // Starts small so that the OutBack ease can grow the star a little past full size before it
    // settles at 1.
    litStars[index]->transform()->localScale = glm::vec3(0.2f);
    DOScale(litStars[index]->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack);
    AudioAssistant::Shot("VictoryStar", index);
}

// Puts the display back to the start of a match without rebuilding it. Target progress is not
// cleared here: the rows show what the list holds, so the match has to reset its targets before
// calling this.
void LevelMainUIPanel::Restart() {
    if (bonusActiveTip) bonusActiveTip->SetActive(false);
    if (goalScoreText) goalScoreText->gameObject()->SetActive(false);
    if (comboImage) comboImage->SetActive(false);
    if (headFire) headFire->SetActive(false);
    if (mpBar) mpBar->SetFillAmount(0.0f);
    _star = 0;
    SetScore(0, 0);
    // SetScore has only reset the target, so the shown value is zeroed as well. Otherwise the bar
    // would visibly drain from the old score at the start of the new match.
    _barPercent = 0.0f;
    RefreshTargetItems();
    for (LevelPropItem* item : _propItems) item->reset();
    if (powerMeter) powerMeter->Reset();
}

void LevelMainUIPanel::UpdateMpBar(const GamePlayer& player) {
    // The fire meter runs from 0 to 100 and the fill from 0 to 1, so 50 points fill half the bar.
    if (mpBar) mpBar->SetFillAmount(player.MP() / 100.0f);
    if (headFire && headFire->activeSelf() != player.IsFire()) headFire->SetActive(player.IsFire());
}

void LevelMainUIPanel::PopGoalScore(GoalType type, int points) {
    if (!goalScoreText) return;
    GameObject* pop = goalScoreText->gameObject();
    // Hidden while the text changes and then shown again, so the animation restarts with the new
    // points even when the last pop-up is still on screen.
    pop->SetActive(false);
    goalScoreText->SetScore(points, type);
    pop->SetActive(true);
}

void LevelMainUIPanel::SetTime(int t) {
    if (!timeText) return;
    timeText->text = std::to_string(t);
    // The last five seconds are shown in the warning colour. The colour is set on each call, so
    // time gained from a bonus turns it back to normal.
    timeText->color = t < 6 ? UiColor::Warning : UiColor::Text;
}

void LevelMainUIPanel::SetBallCount(int n) {
    // A count below zero is shown as 0.
    if (ballText) ballText->text = std::to_string(std::max(0, n));
}

// Activating an object that is already active changes nothing, so it is switched off first. This
// makes a second message in quick succession play from the start.
void LevelMainUIPanel::Flash(GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

void LevelMainUIPanel::BonusActive() { Flash(bonusActiveTip); }

void LevelMainUIPanel::ShowStatusTip(int index) {
    // The bound of 4 is the length of kStatusNames and has to grow with it.
    if (index < 0 || index >= 4 || !statusTip) return;
    // The name completes the text key: index 1 looks up "Text/Level/Status/POS_REFRESH".
    if (statusTipText) statusTipText->text = Localization::Text(std::string("Text/Level/Status/") + kStatusNames[index]);
    Flash(statusTip);
}

void LevelMainUIPanel::ShowCombo(int combo) {
    if (!comboImage) return;
    // A single goal is not a combo, so 0 and 1 hide the counter. It then stays up until a lower
    // call or Restart, unlike the pop-ups, which fade by themselves.
    if (combo < 2) {
        comboImage->SetActive(false);
        return;
    }
    comboText->text = "X" + std::to_string(combo);
    comboImage->SetActive(true);
    // Set back to 1.3 on each call, so the counter gives a short pulse whenever the combo grows.
    comboImage->transform()->localScale = glm::vec3(1.3f);
    DOScale(comboImage->transform(), 1.0f, 0.25f);
}

void LevelMainUIPanel::ShowExtraPropertyTip(const std::string& text) {
    if (!extraPropertyTip) return;
    // The text is set before the flash so that the animation starts with the new wording. The
    // three methods below work the same way.
    extraPropertyTip->text = text;
    Flash(extraPropertyTip->gameObject());
}

void LevelMainUIPanel::ShowExtraScore(const std::string& text) {
    if (!extraScoreText) return;
    extraScoreText->text = text;
    Flash(extraScoreText->gameObject());
}

void LevelMainUIPanel::ShowExtraBall(const std::string& text) {
    if (!extraBallText) return;
    extraBallText->text = text;
    Flash(extraBallText->gameObject());
}

void LevelMainUIPanel::ShowExtraTime(const std::string& text) {
    if (!extraTimeText) return;
    extraTimeText->text = text;
    Flash(extraTimeText->gameObject());
}

}  // namespace swish
