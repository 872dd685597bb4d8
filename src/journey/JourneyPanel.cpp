/*
 * Draws the journey map and leads from a tapped button to a level or a chest's goods. Build
 * assembles the canvas; Start fills the pages, and each button enters itself in the map's list
 * through JourneyPanel::share. A tap reaches LevelClickCallback, which pays out or previews a
 * chest or opens a level's start screen; that screen takes energy, flies its icon and hands over
 * to the match or the loading scene. Levels and chests share one numbering from 1, and buttons
 * must be set in rising order, because a level's number is its button id less the chests already
 * listed below it.
 */
#include "journey/JourneyPanel.h"

#include <algorithm>
#include <cmath>

#include "art/CardArt.h"
#include "art/ChestArt.h"
#include "art/UiArt.h"
#include "audio/AudioAssistant.h"
#include "balls/Ball.h"
#include "balls/NewBallStore.h"
#include "bridge/GameSDKManager.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelProfile.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyAssistant.h"
#include "progression/EnergyBar.h"
#include "session/GameGlobal.h"
#include "session/GameSceneManager.h"
#include "session/GameSceneProfile.h"
#include "shooting/GameController.h"
#include "ui/DisplayItemDialog.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"
#include "ui/guide/GuideManager.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text("Text/Journey/" + key); }

// Only the first {0} is replaced, and a text without one comes back unchanged, so a translation
// may leave the value out.
std::string Format1(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Each pair holds the chest's id first and the level it follows second, the order JourneyLayout
// unpacks.
std::vector<std::pair<int, int>> Chests() {
    std::vector<std::pair<int, int>> out;
    for (const LevelStageRewardProfile* c : LevelStageReward::all().All()) out.emplace_back(c->id, c->levelId);
    return out;
}

// The chest standing at `buttonId`, by the map's one numbering of levels and chests.
const LevelStageRewardProfile* ChestAtButton(int buttonId) {
    // Builds the whole row again for each call. Slots are in button order, so button 1 is at index
    // 0; an id outside the row gives null, and so does a slot that holds a level.
    const std::vector<JourneySlot> slots = JourneyLayout(static_cast<int>(Level::all().Count()), Chests());
    if (buttonId < 1 || buttonId > static_cast<int>(slots.size())) return nullptr;
    const JourneySlot& slot = slots[static_cast<std::size_t>(buttonId - 1)];
    return slot.isReward ? LevelStageReward::all().Find(slot.rewardId) : nullptr;
}

// Without a keeper the map behaves as if level 1 were next. The value 0 means that every level is
// passed, so callers test for more than 0 before they use it as a level number.
int CurrentStage() { return LevelAssistant::share ? LevelAssistant::share->CurrentStage() : 1; }

// The level the marker stands on: the next to play, or the last once every level is passed.
int MarkedLevel() {
    const int stage = CurrentStage();
    return stage > 0 ? stage : static_cast<int>(Level::all().Count());
}

// For n from 0 to 3 this gives three stars: 2 makes two gold ones and a dark one. The colours are
// tags in the text, so the label showing them needs richText on.
std::string Stars(int n) {
    std::string s = "<color=#FFC93C>";
    for (int i = 0; i < n; ++i) s += UiIcon::Star;
    s += "</color><color=#2A3A5E>";
    for (int i = n; i < 3; ++i) s += UiIcon::Star;
    return s + "</color>";
}

// The name becomes the end of a text key under "Spots/", so changing one here also means changing
// the text table.
const char* ShootPointTypeName(ShootPointType type) {
    switch (type) {
        case ShootPointType::RANDOM: return "RANDOM";
        case ShootPointType::FREE_THROW: return "FREE_THROW";
        case ShootPointType::TWO_POINT: return "TWO_POINT";
        case ShootPointType::THREE_POINT: return "THREE_POINT";
        case ShootPointType::CUSTOM: return "CUSTOM";
    }
    return "CUSTOM";
}

// These three ask through `share`, so a manager that does not exist counts as not showing.
bool DialogShowing() { return PopDialogManager::share && PopDialogManager::share->HasDialog(); }
bool ShopShowing() { return ShopManager::share && ShopManager::share->ShopIsShowing(); }
bool Guiding() { return GuideManager::share && GuideManager::share->Guiding(); }

// The energy icon flies from the play button to the energy bar's spot, then `done` runs.
void FlyEnergy(RectTransform* tag, RectTransform* spot, std::function<void()> done) {
    // With either end missing there is nothing to animate, yet `done` still runs, at once, so play
    // never hangs on the flight.
    if (!tag || !spot) {
        done();
        return;
    }
    tag->gameObject()->SetActive(true);
    // The icon and the spot have different parents, so their anchored positions cannot be
    // compared. The distance is taken between the centres on the screen and added to the icon's
    // own position.
    const UiRect from = tag->ScreenRect(), to = spot->ScreenRect();
    const glm::vec2 delta = to.center() - from.center();
    DOAnchorPos(tag, tag->anchoredPosition() + delta, LevelDisplayPanel::k_FlySeconds)
        ->SetEase(Ease::OutQuad)
        ->OnComplete(std::move(done));
}

}  // namespace

// Lays levels and chests out in one row. With 5 levels and chests 1 and 2 after levels 2 and 4
// there are 7 buttons: chest 1 lands on 2 + 0 + 1 = 3 and chest 2 on 4 + 1 + 1 = 6. Buttons 1, 2,
// 4, 5 and 7 are then levels 1 to 5, each being the id less the chests passed so far.
std::vector<JourneySlot> JourneyLayout(int levelCount, const std::vector<std::pair<int, int>>& chests) {
    std::vector<JourneySlot> slots;
    const int total = levelCount + static_cast<int>(chests.size());
    int chestsBefore = 0;
    for (int id = 1; id <= total; ++id) {
        JourneySlot slot;
        slot.buttonId = id;
        for (const auto& [chestId, levelId] : chests) {
            int below = 0;
            for (const auto& other : chests)
                if (other.second < levelId) ++below;
            // A chest stands one place past its level, pushed on by each chest of a lower level.
            // Two chests on the same level would claim the same place and only the first listed
            // would get it, so each chest needs a level of its own.
            if (levelId + below + 1 == id) {
                slot.isReward = true;
                slot.rewardId = chestId;
                break;
            }
        }
        if (slot.isReward) {
            ++chestsBefore;
        } else {
            slot.levelId = id - chestsBefore;
        }
        slots.push_back(slot);
    }
    return slots;
}

// Full pages first and the remainder last: 37 buttons at 15 a page give 15, 15 and 7. No buttons
// give an empty list. `perPage` must be above 0, or the loop would not end.
std::vector<int> JourneyPageSizes(int buttons, int perPage) {
    std::vector<int> pages;
    for (int left = buttons; left > 0; left -= perPage) pages.push_back(std::min(left, perPage));
    return pages;
}

// ---------------------------------------------------------------------------------------------
// LevelTargetItem

LevelTargetItem* LevelTargetItem::Create(Transform* parent, glm::vec2 pos) {
    UiImage* row = UiKit::Shape(parent, "LevelTargetItem", {0.5f, 1.0f}, {480, 48}, UiColor::Background, 24.0f, pos);
    auto* item = row->gameObject()->AddComponent<LevelTargetItem>();
    item->label = UiKit::Label(row->transform(), "Label", "", UiType::Body, {0.0f, 0.5f}, {340, 40}, {20, 0}, TextAnchor::MiddleLeft);
    item->count = UiKit::Label(row->transform(), "Count", "", UiType::Body, {1.0f, 0.5f}, {110, 40}, {-20, 0},
                               TextAnchor::MiddleRight, UiColor::Highlight, true);
    item->check = UiKit::Icon(row->transform(), "\xEF\x80\x8C", 28, {1.0f, 0.5f}, {-40, 0}, UiColor::Success)->gameObject();
    return item;
}

// Keeps the pointer rather than a copy, so the target has to outlive the row. It also calls Reset
// on the target itself, which is why the start screen fills its rows by hand instead of coming
// through here.
void LevelTargetItem::SetTarget(LevelTarget* target) {
    _target = target;
    if (label && target) label->text = Localization::Text(target->LabelKey());
    reset();
}

// The count is shown and the check hidden before Refresh runs, because Refresh can switch a row to
// the check but not back from it.
void LevelTargetItem::reset() {
    if (count) count->gameObject()->SetActive(true);
    if (check) check->SetActive(false);
    if (_target) _target->Reset();
    Refresh();
}

void LevelTargetItem::Refresh() {
    if (!_target) return;
    if (count) count->text = std::to_string(_target->progress) + "/" + std::to_string(_target->value);
    // Reaching or passing the value counts as met, so 5/5 and 6/5 both replace the count with the
    // check.
    if (_target->value - _target->progress <= 0) Check();
}

void LevelTargetItem::Check() {
    if (count) count->gameObject()->SetActive(false);
    if (check) check->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// LevelButton and LevelPage

LevelButton* LevelButton::Create(Transform* parent, glm::vec2 pos) {
    Button* b = UiKit::MakeButton(parent, "LevelButton", "", ButtonKind::Icon, {0.5f, 0.0f}, {104, 104}, pos);
    auto* lb = b->gameObject()->AddComponent<LevelButton>();
    lb->button = b;
    lb->_face = b->GetComponent<UiImage>();
    lb->_levelText = UiKit::Label(b->transform(), "Number", "", UiType::Heading, {0.5f, 0.5f}, {100, 50}, {0, 6},
                                  TextAnchor::MiddleCenter, UiColor::Text, true);
    lb->_icon = UiKit::Icon(b->transform(), "", 44, {0.5f, 0.5f}, {0, 0}, UiColor::Text);
    lb->_stars = UiKit::Icon(b->transform(), "", 20, {0.5f, 0.0f}, {0, 18}, UiColor::Text);
    // Three stars on one line, gold for those earned: the colours are markup, read as such.
    lb->_stars->richText = true;
    lb->_stars->wrap = false;
    EnsureRect(lb->_stars->gameObject())->sizeDelta = {84.0f, 28.0f};
    lb->_chestArt = UiKit::Rect(b->transform(), "ChestArt", {0.5f, 0.5f}, {88, 78}, {0, 2})->AddComponent<UiImage>();
    // The picture lies over the button's face and must let taps through to it.
    lb->_chestArt->raycastTarget = false;
    lb->_chestArt->gameObject()->SetActive(false);
    // The listener holds a bare pointer: the button and `lb` sit on the same object and go
    // together.
    b->onClick.Add([lb] { lb->Click(); });
    return lb;
}

// Reports the button id and not the level number; the map finds out what stands there.
void LevelButton::Click() {
    if (_clickListener) _clickListener(_buttonId);
}

// Makes the button a chest or a level, by what the layout has at this id. It runs again on the
// same button once a chest is opened, so the texts of the earlier state are cleared first.
void LevelButton::SetLevel(int buttonId) {
    _buttonId = buttonId;
    gameObject()->name = "LevelButton_" + std::to_string(buttonId);
    JourneyPanel* map = JourneyPanel::share;
    _stars->text.clear();
    _icon->text.clear();
    if (const LevelStageRewardProfile* chest = ChestAtButton(buttonId)) {
        IsReward = true;
        RewardId = chest->id;
        LevelId = 0;
        _levelText->gameObject()->SetActive(false);
        // A chest can be tapped in each of its states. LevelClickCallback decides what the tap
        // does: a preview, the goods, or nothing once it is opened.
        UiKit::SetInteractable(button, true);
        const bool opened = chest->Opened();
        art::RegisterChestSprites();
        _chestArt->sprite = Sprites::Find(opened ? "Chest/Opened" : "Chest/Closed");
        _chestArt->color = opened ? glm::vec4(1.0f, 1.0f, 1.0f, 0.7f) : glm::vec4(1.0f);
        _chestArt->gameObject()->SetActive(true);
        // An opened chest also carries a check, so it never reads by its look alone.
        if (opened) {
            _stars->text = "\xEF\x80\x8C";
            _stars->color = UiColor::Success;
        }
        _face->color = opened ? UiColor::Track : UiColor::Background;
        gameObject()->name = "Chest_" + std::to_string(chest->id);
    } else {
        IsReward = false;
        RewardId = 0;
        _chestArt->gameObject()->SetActive(false);
        _stars->color = UiColor::Text;
        // Only buttons already in the map's list are counted, so the ones below must have been set
        // before this one. With chests at buttons 3 and 6, button 7 is level 7 - 2 = 5; counted
        // too early it would come out too high.
        const int chestsBelow = map ? map->GetStagedRewardsCount(buttonId) : 0;
        LevelId = buttonId - chestsBelow;
        const LevelProfile* level = Level::all().Find(LevelId);
        _levelText->text = std::to_string(LevelId);
        // Finished is asked before the current stage, so a passed level keeps its stars whatever
        // CurrentStage says. A level that is neither is locked, and so is a number with no
        // profile.
        if (level && level->Finished()) {
            status = LevelStatus::PASSED;
            _stars->text = Stars(level->Star());
            _face->color = HexColor(0x2E5AAC);
        } else if (level && LevelId == CurrentStage()) {
            status = LevelStatus::UNLOCK;
            _face->color = UiColor::Primary;
        } else {
            status = LevelStatus::LOCK;
            _icon->text = UiIcon::Lock;
            _face->color = UiColor::Track;
        }
        // A locked level shows the padlock where its number would be and takes no taps.
        _levelText->gameObject()->SetActive(status != LevelStatus::LOCK);
        UiKit::SetInteractable(button, status != LevelStatus::LOCK);
        gameObject()->name = "Level_" + std::to_string(LevelId);
    }
    // From here on, buttons with higher ids count this one if it is a chest. When SetLevel runs
    // again for the same id the list stays as it was.
    if (map) map->AddLevelButton(buttonId, this);
}

glm::vec2 LevelPage::ButtonPosition(int index) {
    // Five rows of three, each row running the other way, so the path winds up the page. The
    // columns keep clear of the store and ranks controls in the map's lower corners.
    const int row = index / 3, col = index % 3;
    // Odd rows run right to left. Index 2 lies at (150, 60), and index 3, the first of row 1,
    // straight above it at (150, 220), so the road turns upward instead of crossing the page. The
    // middle column sits 20 higher.
    const int x = row % 2 == 0 ? col : 2 - col;
    const float wobble = (x == 1 ? 20.0f : 0.0f);
    return {-150.0f + 150.0f * static_cast<float>(x), 60.0f + 160.0f * static_cast<float>(row) + wobble};
}

// Makes a page with its buttons hidden; Init then shows as many as are needed. Pages are numbered
// from 1 and stack upward: page 1 starts at 0 and page 2 one page height above it.
LevelPage* LevelPage::Create(Transform* content, int pageId) {
    GameObject* go = UiKit::Rect(content, "LevelPage_" + std::to_string(pageId), {0.5f, 0.0f}, {640, k_Height},
                                 {0, k_Height * static_cast<float>(pageId - 1)});
    go->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    auto* page = go->AddComponent<LevelPage>();
    // The stage's court with a road winding through the buttons' centres, under them.
    std::vector<glm::vec2> nodes;
    // The 52 is half of a button's height of 104 and lifts each node from the button's position to
    // its centre.
    for (int i = 0; i < JourneyPanel::pageLevelCount; ++i) nodes.push_back(ButtonPosition(i) + glm::vec2(0.0f, 52.0f));
    UiImage* ground = UiKit::Rect(go->transform(), "Path", {0.5f, 0.0f}, {640, k_Height})->AddComponent<UiImage>();
    ground->sprite = Sprite::Whole(art::JourneyPagePicture(pathScene, nodes, 640, static_cast<int>(k_Height)));
    ground->raycastTarget = false;
    for (int i = 0; i < JourneyPanel::pageLevelCount; ++i) {
        LevelButton* b = LevelButton::Create(go->transform(), ButtonPosition(i));
        b->gameObject()->SetActive(false);
        page->_buttons.push_back(b);
    }
    return page;
}

void LevelPage::Init(int pageId, int count) {
    _pageId = pageId;
    // A count larger than the page's set of buttons is cut, so the loop stays inside the list.
    count = std::clamp(count, 0, static_cast<int>(_buttons.size()));
    for (int i = 0; i < count; ++i) {
        LevelButton* b = _buttons[i];
        b->gameObject()->SetActive(true);
        // Button ids run on from page to page. With 15 to a page, the first button of page 2 gets
        // 0 + 30 - 14 = 16.
        b->SetLevel(i + JourneyPanel::pageLevelCount * pageId - (JourneyPanel::pageLevelCount - 1));
        b->AddClickListener([](int id) {
            if (JourneyPanel::share) JourneyPanel::share->LevelClickCallback(id);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// LevelDisplayPanel

LevelDisplayPanel* LevelDisplayPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelDisplayPanel");
    auto* p = go->AddComponent<LevelDisplayPanel>();
    p->screenName = "LevelDisplayPanel";
    UiImage* box = UiKit::DialogPanel(go, {560, 700});
    box->gameObject()->name = "Box";
    // Between the advert strip at the bottom and the header's energy bar, where the energy flies.
    box->GetComponent<RectTransform>()->SetAnchoredPosition({0, -24});
    Transform* b = box->transform();
    p->titleText = UiKit::Label(b, "Title", "", UiType::Title, {0.5f, 1.0f}, {400, 60}, {0, -24}, TextAnchor::MiddleCenter,
                                UiColor::Text, true);
    // The court as a card on the left, the limit and the shooting spots beside it.
    UiImage* frame = UiKit::Shape(b, "Scene", {0.0f, 1.0f}, {200, 126}, UiColor::Track, 14.0f, {24, -96});
    frame->raycastTarget = false;
    p->sceneImage = UiKit::Shape(frame->transform(), "Picture", {0.5f, 0.5f}, {192, 118}, UiColor::Text, 10.0f);
    p->sceneImage->raycastTarget = false;
    p->courtText = UiKit::Label(b, "Court", "", UiType::Small, {0.0f, 1.0f}, {200, 26}, {24, -226}, TextAnchor::MiddleCenter,
                                UiColor::TextSecondary);
    p->limitText = UiKit::Label(b, "Limit", "", UiType::Body, {1.0f, 1.0f}, {292, 64}, {-24, -100}, TextAnchor::MiddleLeft,
                                UiColor::Text, true);
    p->limitText->wrap = true;
    p->shootModeText = UiKit::Label(b, "ShootMode", "", UiType::Small, {1.0f, 1.0f}, {292, 60}, {-24, -170},
                                    TextAnchor::MiddleLeft, UiColor::TextSecondary);
    p->shootModeText->wrap = true;
    UiKit::Label(b, "TargetsCaption", T("TARGETS"), UiType::Small, {0.5f, 1.0f}, {480, 26}, {0, -262}, TextAnchor::MiddleLeft,
                 UiColor::TextSecondary, true);
    p->targetParent = UiKit::Rect(b, "Targets", {0.5f, 1.0f}, {480, 104}, {0, -292})->transform();
    // The ball to play with: one of the two bars shows, in the same place.
    p->currenBallBar = BallBar::Create(b, {0.5f, 0.0f}, {0, 140});
    p->ballbar = BallRecommendBar::Create(b, {0.5f, 0.0f}, {0, 150});
    p->currenBallBar->gameObject()->SetActive(false);
    p->ballbar->gameObject()->SetActive(false);
    p->playButton = UiKit::MakeButton(b, "Play", "", ButtonKind::Primary, {0.5f, 0.0f}, {320, 96}, {0, 28});
    UiKit::Label(p->playButton->transform(), "Label", T("PLAY"), UiType::Heading, {0.5f, 0.5f}, {160, 60}, {-40, 0},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Icon(p->playButton->transform(), UiIcon::Energy, 30, {0.5f, 0.5f}, {60, 0}, UiColor::Text);
    UiKit::Label(p->playButton->transform(), "Cost", std::to_string(k_EnergyCost), UiType::Heading, {0.5f, 0.5f}, {40, 60},
                 {96, 0}, TextAnchor::MiddleCenter, UiColor::Text, true);
    p->playButton->gameObject()->AddComponent<BotTarget>();
    p->closeButton = UiKit::MakeButton(b, "Close", "", ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-12, -12});
    UiKit::Icon(p->closeButton->transform(), UiIcon::Close, 32, {0.5f, 0.5f}, {0, 0});
    // This second energy icon is the one that flies. It waits hidden over the play button until
    // FlyEnergy shows it.
    Text* tag = UiKit::Icon(b, UiIcon::Energy, 44, {0.5f, 0.0f}, {60, 46}, UiColor::Energy);
    tag->raycastTarget = false;
    p->energyTag = tag->GetComponent<RectTransform>();
    tag->gameObject()->SetActive(false);
    // The spot the icon flies to: where the energy bar sits in the header.
    GameObject* spot = UiKit::Rect(go->transform(), "EnergySpot", {1.0f, 1.0f}, {40, 40}, {-90, -110});
    p->energyBg = spot->GetComponent<RectTransform>();
    p->playButton->onClick.Add([p] { p->Play(); });
    p->closeButton->onClick.Add([p] { p->CloseDialog(); });
    return p;
}

// Create adds this component before it makes the bars, so an enable at that moment finds them
// null.
void LevelDisplayPanel::OnEnable() {
    transform()->SetAsLastSibling();
    if (currenBallBar) currenBallBar->gameObject()->SetActive(false);
    if (ballbar) ballbar->gameObject()->SetActive(false);
}

void LevelDisplayPanel::InitWithProfile(const LevelProfile& profile) {
    // Only the pointer is kept, so the profile must outlive the panel; the map passes entries of
    // the level catalogue. Play and StartGame both read it later.
    _profile = &profile;
    _playing = false;
    titleText->text = T("STAGE") + " " + std::to_string(profile.levelId);
    // Goes from the last child to the first, so the indexes still to come stay right even if a
    // destroyed child leaves the list at once.
    for (std::size_t i = targetParent->childCount(); i-- > 0;) GameObject::Destroy(targetParent->GetChild(i)->gameObject());
    float y = 0.0f;
    for (const LevelTarget& t : profile.targets) {
        LevelTargetItem* row = LevelTargetItem::Create(targetParent, {0, y});
        // The start screen shows what is asked; the running match owns the progress.
        row->label->text = Localization::Text(t.LabelKey());
        row->count->text = std::to_string(t.value);
        row->check->SetActive(false);
        y -= 56.0f;
    }
    std::string limit;
    // BALL shows only the balls and TIME only the seconds. Any other type shows both, so limits of
    // 60 and 20 give a line with the seconds and a second line with the balls.
    if (profile.limit.type != GameLimitType::BALL)
        limit += std::to_string(profile.limit.limitTime) + " " + T("SECONDS");
    if (profile.limit.type != GameLimitType::TIME) {
        if (!limit.empty()) limit += "\n";
        limit += std::to_string(profile.limit.limitBall) + " " + T("BALLS");
    }
    limitText->text = limit;
    shootModeText->text = T("Spots/" + std::string(ShootPointTypeName(profile.shootPos.type)));
    const GameSceneProfile* court =
        GameSceneAssistant::share ? GameSceneAssistant::share->GetGameSceneProfileByStage(profile.levelId) : nullptr;
    if (court) {
        art::RegisterArtSprites();
        sceneImage->sprite = Sprites::Find(court->sp);
        sceneImage->color = UiColor::Text;
        courtText->text = T("Court/" + court->SceneName());
    } else {
        // No court for the level: an empty card rather than a picture of another court.
        sceneImage->sprite = Sprite();
        sceneImage->color = UiColor::Background;
        courtText->text.clear();
    }
    UiKit::SetInteractable(playButton, true);
    UiKit::SetInteractable(closeButton, true);
    ShowRecommendBall();
}

void LevelDisplayPanel::ShowRecommendBall() {
    if (currenBallBar) currenBallBar->gameObject()->SetActive(false);
    if (ballbar) ballbar->gameObject()->SetActive(false);
    // The bars belong to opening a level from the map. While a match exists, or before a profile
    // is set, both stay hidden.
    if (GameController::share || !_profile) return;
    const BallProfile* current = Ball::GetCurrentBall();
    if (!current) return;
    // The comparison needs three things: the level recommends a ball, it is not the one in use,
    // and its name is in the catalogue. If one fails, the bar with the current ball shows instead.
    if (_profile->recommendBall && _profile->recommendBallName != current->itemName) {
        if (const BallProfile* recommended = Ball::GetProfileByName(_profile->recommendBallName)) {
            ballbar->Init(current, recommended);
            return;
        }
    }
    currenBallBar->gameObject()->SetActive(true);
    currenBallBar->Init(*current);
}

void LevelDisplayPanel::Play() {
    // A second press during the flight stops here, so the energy is not taken twice.
    if (_playing || !_profile) return;
    AudioAssistant::PlayStartButton();
    EnergyAssistant* energy = EnergyAssistant::share;
    if (energy && !energy->IsInfinity()) {
        // For whole numbers this is the same as less than the cost. The store opens with
        // `_playing` still false, so Play can be pressed again after buying.
        if (energy->EnergyCount() <= k_EnergyCost - 1) {
            ShopManager::Ensure()->OpenItemStore(PropType::ENERGY);
            return;
        }
        energy->AddEnergy(-k_EnergyCost);
    }
    // From here CloseDialog refuses as well, which keeps the panel alive until the flight has
    // ended.
    _playing = true;
    UiKit::SetInteractable(playButton, false);
    UiKit::SetInteractable(closeButton, false);
    // Raised once the energy question is settled and before the flight, so listeners hear of the
    // start while the panel is still up.
    EventOnPlay.Raise();
    // The flight may outlast the panel, for instance when the scene changes. Through the weak
    // pointer its end then does nothing.
    Weak<LevelDisplayPanel> self(this);
    FlyEnergy(energyTag, energyBg, [self] {
        if (LevelDisplayPanel* p = self.get()) p->StartGame();
    });
}

// Three ways to begin, tried in order: the match already on the court, the `startLevel` override,
// and the level's own scene.
void LevelDisplayPanel::StartGame() {
    AudioAssistant::Shot("EnergyOnSpot");
    if (!_profile) return;
    if (GameController* match = GameController::share) {
        // Hiding the panel leads to OnDisable, which destroys it, so the callback is taken out of
        // the member first. When set, it replaces the match's Restart.
        std::function<void()> start = std::move(onStart);
        gameObject()->SetActive(false);
        if (start) start();
        else match->Restart();
        return;
    }
    if (startLevel) {
        startLevel(*_profile);
        return;
    }
    // A level that Select refuses ends here, before any scene is registered or loaded.
    if (!LevelLauncher::Select(_profile->levelId)) return;
    LevelLauncher::Register();
    // With a scene manager the level goes through the loading scene; without one the launcher
    // plays it directly.
    if (GameSceneManager::share) GameSceneManager::share->Loading(LevelLauncher::k_Scene);
    else LevelLauncher::Play(_profile->levelId);
}

void LevelDisplayPanel::CloseDialog() {
    // Once Play has gone through, closing would destroy the panel and the flight would never reach
    // StartGame.
    if (_playing) return;
    AudioAssistant::PlayClose();
    gameObject()->SetActive(false);
    if (_closeListener) _closeListener();
}

// Hiding the panel is the same as closing it for good, so each opening needs a new one. The map
// therefore holds it only through a weak pointer.
void LevelDisplayPanel::OnDisable() { GameObject::Destroy(gameObject()); }

// ---------------------------------------------------------------------------------------------
// LevelDetailPanel

LevelDetailPanel* LevelDetailPanel::Create(Transform* parent) {
    GameObject* go = UiKit::Fill(parent, "LevelDetailPanel");
    UiKit::Dim(go->transform());
    auto* p = go->AddComponent<LevelDetailPanel>();
    p->screenName = "LevelDetailPanel";
    UiImage* box = UiKit::Box(go->transform(), "Box", {0.5f, 0.5f}, {560, 360}, {0, 0});
    Transform* b = box->transform();
    p->stageText = UiKit::Label(b, "Stage", "", UiType::Title, {0.5f, 1.0f}, {400, 60}, {0, -60}, TextAnchor::MiddleCenter,
                                UiColor::Text, true);
    p->playButton = UiKit::MakeButton(b, "Play", "", ButtonKind::Primary, {0.5f, 0.0f}, {320, 96}, {0, 50});
    UiKit::Label(p->playButton->transform(), "Label", T("PLAY"), UiType::Heading, {0.5f, 0.5f}, {160, 60}, {-40, 0},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Icon(p->playButton->transform(), UiIcon::Energy, 30, {0.5f, 0.5f}, {60, 0}, UiColor::Text);
    // The figure is written out here and again in Play's AddEnergy(-1), so the two have to change
    // together.
    UiKit::Label(p->playButton->transform(), "Cost", "1", UiType::Heading, {0.5f, 0.5f}, {40, 60}, {96, 0},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    p->playButton->gameObject()->AddComponent<BotTarget>();
    p->closeButton = UiKit::MakeButton(b, "Close", "", ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-12, -12});
    UiKit::Icon(p->closeButton->transform(), UiIcon::Close, 32, {0.5f, 0.5f}, {0, 0});
    Text* tag = UiKit::Icon(b, UiIcon::Energy, 44, {0.5f, 0.0f}, {60, 50}, UiColor::Energy);
    tag->raycastTarget = false;
    p->energyTag = tag->GetComponent<RectTransform>();
    tag->gameObject()->SetActive(false);
    p->energyBg = UiKit::Rect(go->transform(), "EnergySpot", {1.0f, 1.0f}, {40, 40}, {-90, -110})->GetComponent<RectTransform>();
    p->playButton->onClick.Add([p] { p->Play(); });
    p->closeButton->onClick.Add([p] { p->CloseDialog(); });
    return p;
}

void LevelDetailPanel::Init(const LevelProfile& profile) {
    _profile = &profile;
    _playing = false;
    stageText->text = "Stage " + std::to_string(profile.levelId);
}

void LevelDetailPanel::Play() {
    if (_playing) return;
    AudioAssistant::PlayStartButton();
    EnergyAssistant* energy = EnergyAssistant::share;
    // The count alone decides here, as IsInfinity is not asked: 0 opens the store and 1 is enough
    // to go on.
    if (energy && energy->EnergyCount() == 0) {
        ShopManager::Ensure()->OpenItemStore(PropType::ENERGY);
        return;
    }
    // A retry costs its one energy even while energy is unlimited.
    if (energy) energy->AddEnergy(-1);
    _playing = true;
    UiKit::SetInteractable(playButton, false);
    UiKit::SetInteractable(closeButton, false);
    Weak<LevelDetailPanel> self(this);
    FlyEnergy(energyTag, energyBg, [self] {
        if (LevelDetailPanel* p = self.get()) p->StartGame();
    });
}

// With a match on the court, `onStart` takes the place of the match's own StartGame. Without one
// this only records the mode and the level, and loads no scene.
void LevelDetailPanel::StartGame() {
    if (GameController* match = GameController::share) {
        gameObject()->SetActive(false);
        if (onStart) onStart();
        else match->StartGame();
        return;
    }
    GameGlobal::playMode = ControllerMode::Level;
    if (LevelAssistant::share) LevelAssistant::share->currentStageData = _profile;
}

void LevelDetailPanel::CloseDialog() {
    if (_playing) return;
    AudioAssistant::PlayButton();
    gameObject()->SetActive(false);
    if (_closeListener) _closeListener();
}

// As with the start screen, a hidden panel is destroyed and cannot be shown again.
void LevelDetailPanel::OnDisable() { GameObject::Destroy(gameObject()); }

// ---------------------------------------------------------------------------------------------
// StagedRewardsDialog

GameObject* StagedRewardsDialog::Open(const LevelStageRewardProfile& chest) {
    // Shows what a chest holds without giving it. It borrows the general item dialog, renames it,
    // and puts the level to pass into the title, so level 10 fills the {0} with "10". Null when
    // the manager pops no dialog.
    PopDialogManager* d = PopDialogManager::Ensure();
    GameObject* dialog = d->Pop(d->showItemDialog);
    if (!dialog) return nullptr;
    dialog->name = "StagedRewardsDialog";
    if (auto* show = dialog->GetComponentInChildren<DisplayItemDialog>(true)) {
        show->Init(chest.rewards);
        if (show->titleLabel)
            show->titleLabel->text = Format1(Localization::Text("Text/StageReward/Desc"), std::to_string(chest.levelId));
    }
    return dialog;
}

// ---------------------------------------------------------------------------------------------
// JourneyPanel

void JourneyPanel::Awake() {
    // Buttons find the map through `share` while Start makes them, so it has to be set before
    // then. Without it they would neither enter the list nor count the chests below them.
    RegisterShare(this);
    screenName = "JourneyPanel";
}

void JourneyPanel::OnDestroy() { UnregisterShare(this); }

// EventOnPlay is static and outlives the map. The handle is kept so OnDisable can take the
// listener off; otherwise a later play would call into a map that is gone.
void JourneyPanel::OnEnable() { _playHandle = LevelDisplayPanel::EventOnPlay.Add([this] { OnPlay(); }); }

void JourneyPanel::OnDisable() { LevelDisplayPanel::EventOnPlay.Remove(_playHandle); }

// The first button entered keeps the id. An opened chest comes through here again with the same
// button and changes nothing.
void JourneyPanel::AddLevelButton(int id, LevelButton* button) { _levelButtonList.try_emplace(id, button); }

int JourneyPanel::GetStagedRewardsCount(int buttonId) const {
    int n = 0;
    for (const auto& [id, b] : _levelButtonList)
        if (id < buttonId && b->IsReward) ++n;
    return n;
}

// Searches by level number, which falls behind the button id after each chest: with a chest at
// button 3, level 3 is at button 4. Null when no button carries the level.
LevelButton* JourneyPanel::FindLevelButton(int levelId) const {
    LevelButton* found = nullptr;
    for (const auto& [id, b] : _levelButtonList)
        if (!b->IsReward && b->LevelId == levelId) found = b;
    return found;
}

void JourneyPanel::Start() {
    if (AudioAssistant::share) AudioAssistant::share->PlayOutBgm();
    // Chests take up places on the map just as levels do, so both count toward the pages.
    const int n = static_cast<int>(Level::all().Count() + LevelStageReward::all().Count());
    const std::vector<int> sizes = JourneyPageSizes(n, pageLevelCount);
    auto* contentRect = pageContent->gameObject()->GetComponent<RectTransform>();
    // The content stays at least one page high even when there are no buttons.
    contentRect->sizeDelta = {640.0f, LevelPage::k_Height * static_cast<float>(std::max<std::size_t>(1, sizes.size()))};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        LevelPage* page = LevelPage::Create(pageContent, static_cast<int>(i) + 1);
        // Pages are filled from the first up, which gives SetLevel the rising order its chest
        // count depends on.
        page->Init(static_cast<int>(i) + 1, sizes[i]);
    }
    StartCoroutine(PlaceMarker());
    const int stage = CurrentStage();
    const int count = static_cast<int>(Level::all().Count());
    progressLabel->text = std::to_string(stage > 0 ? stage : count) + "/" + std::to_string(count);
    // Has to follow the page loop, since it looks for the level's button in the list those pages
    // fill.
    AutoShowNextStage();
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true, false);
    WillPlay = false;
}

Routine JourneyPanel::PlaceMarker() {
    // The marker waits for the end of the frame, when the rest of Start is done, and the view is
    // measured then instead of in the middle of building.
    co_await WaitForEndOfFrame();
    ResetScrollOffset();
}

void JourneyPanel::ResetScrollOffset() {
    LevelButton* b = FindLevelButton(MarkedLevel());
    // Without a button for the marked level, as with an empty catalogue, the marker stays hidden
    // and the map does not scroll.
    if (!b || !currentTag) return;
    auto* marker = currentTag->GetComponent<RectTransform>();
    // The marker moves onto the button's page, so the button's position can be used as it is and
    // both scroll together.
    currentTag->transform()->SetParent(b->transform()->parent(), false);
    const glm::vec2 at = b->GetComponent<RectTransform>()->anchoredPosition();
    marker->SetAnchoredPosition(at + glm::vec2(48.0f, 72.0f));
    currentTag->SetActive(true);
    currentTag->transform()->SetAsLastSibling();
    // Bring the button into the middle of the view, within the content's ends.
    auto* content = pageContent->gameObject()->GetComponent<RectTransform>();
    // Buttons are placed within their page, so the page's own offset is added to get the height
    // above the bottom of the content.
    const float pageBase = b->transform()->parent()->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y;
    const float y = pageBase + at.y;
    // The fallback of 700 is the height Build gives the map view.
    const float view = scrollView ? scrollView->GetComponent<RectTransform>()->ScreenRect().size.y : 700.0f;
    const float maxOffset = std::max(0.0f, content->sizeDelta.y - view);
    // With a view of 700, a button at height 1000 gives 1000 - 350 = 650, which puts it in the
    // middle. One at 220 gives -130 and is held at 0, so the map does not scroll past its lower
    // end; maxOffset does the same at the top.
    const float offset = std::clamp(y - view * 0.5f, 0.0f, maxOffset);
    // The content hangs from its bottom edge, so moving it down by the offset brings the higher
    // buttons into view.
    content->SetAnchoredPosition({0.0f, -offset});
}

// `id` is a button id. A level opens its start screen. A chest does nothing once opened, gives its
// goods when its level is finished, and otherwise shows what it holds.
void JourneyPanel::LevelClickCallback(int id) {
    const auto it = _levelButtonList.find(id);
    if (it == _levelButtonList.end()) return;
    LevelButton* b = it->second;
    if (!b->IsReward) {
        const LevelProfile* level = Level::all().Find(b->LevelId);
        if (!level) return;
        AudioAssistant::PlayButton();
        // Only one start screen is kept at a time. The weak pointer is empty if the last one has
        // already gone.
        if (GameObject* old = _levelPage.get()) GameObject::Destroy(old);
        LevelDisplayPanel* page = LevelDisplayPanel::Create(transform());
        page->transform()->SetAsLastSibling();
        page->InitWithProfile(*level);
        _levelPage = Weak<GameObject>(page->gameObject());
        return;
    }
    const LevelStageRewardProfile* chest = LevelStageReward::all().Find(b->RewardId);
    if (!chest || chest->Opened()) return;
    const LevelProfile* after = Level::all().Find(chest->levelId);
    if (after && after->Finished()) {
        if (UserData::share) UserData::share->AddItems(chest->rewards);
        PopDialogManager::Ensure()->PopGetItemDialog(chest->rewards);
        // Marked before SetLevel runs, because SetLevel asks Opened to choose between the closed
        // and the opened look.
        chest->SetOpened(true);
        b->SetLevel(id);
        return;
    }
    AudioAssistant::PlayButton();
    _chestDialog = Weak<GameObject>(StagedRewardsDialog::Open(*chest));
}

// Opens the level named by the keeper's goStageId. A value of 0 or less, a missing keeper or a
// level without a button leaves the map as it is.
void JourneyPanel::AutoShowNextStage() {
    const int g = LevelAssistant::share ? LevelAssistant::share->goStageId : -1;
    LevelButton* b = g > 0 ? FindLevelButton(g) : nullptr;
    if (!b) return;
    const int id = b->_buttonId;
    // A chest directly before the level is pressed first, so one earned by the level just passed
    // is opened on the way. For level 3 at button 4 that is button 3; if it was opened before, the
    // press does nothing.
    if (const auto before = _levelButtonList.find(id - 1); before != _levelButtonList.end() && before->second->IsReward)
        LevelClickCallback(id - 1);
    if (maskPanel) maskPanel->SetActive(true);
    StartCoroutine(ShowLater(id));
}

Routine JourneyPanel::ShowLater(int buttonId) {
    co_await WaitForSeconds(k_AutoShowDelay);
    // The stage opens before the mask goes, so no tap can reach the map in between.
    ShowStage(buttonId);
    if (maskPanel) maskPanel->SetActive(false);
}

void JourneyPanel::ShowStage(int buttonId) { LevelClickCallback(buttonId); }

void JourneyPanel::ReturnStartScene() {
    AudioAssistant::PlayClose();
    if (GameSceneManager::share) GameSceneManager::share->GotoStartScene(MainMenuType::MAIN);
}

void JourneyPanel::ShopBtnCallback() {
    AudioAssistant::PlayButton();
    ShopManager::Ensure()->OpenShop(StoreType::MAIN);
}

void JourneyPanel::GoogleRankBtnCallback() {
    AudioAssistant::PlayButton();
    if (GameSDKManager::share) GameSDKManager::share->GoogleLb();
}

void JourneyPanel::Update() {
    const bool dialog = DialogShowing();
    // A dialog that showed in the last frame still counts, since it may have closed on this same
    // key press. Without the memory one press would close the dialog and leave the map too.
    const bool dialogSeen = dialog || _dialogLastFrame;
    // Stored before the early return below, so it is up to date in each frame and not only when
    // the key is down.
    _dialogLastFrame = dialog;
    if (!Input::backKeyDown() || dialogSeen || ShopShowing() || WillPlay || Guiding()) return;
    // With a start screen up, the back key goes to it and is used up, even when CloseDialog
    // refuses because play has begun. Only without one does the key leave the map.
    if (GameObject* page = _levelPage.get(); page && page->activeSelf()) {
        if (auto* p = page->GetComponent<LevelDisplayPanel>()) p->CloseDialog();
        return;
    }
    ReturnStartScene();
}

// Assembles the scene from back to front: background, scrolling map, then the panel with the
// header, and the mask last. The pages and the marker's place come later, in Start.
JourneyPanel* JourneyPanel::Build() {
    Canvas* canvas = Canvas::Create("JourneyCanvas", 0);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    // The current stage's court theme behind the path.
    const GameSceneProfile* court =
        GameSceneAssistant::share ? GameSceneAssistant::share->GetGameSceneProfileByStage(std::max(1, MarkedLevel())) : nullptr;
    // Indexed by the court's type as a number, so a new type needs a colour here as well. The
    // first colour also serves when no court is found.
    static const unsigned themes[] = {0x1E4D7A, 0x6B4226, 0x8A5A2B, 0x1B1F3A, 0x3A1020};
    const unsigned theme = court ? themes[static_cast<int>(court->type)] : themes[0];
    // This static has to be set before Start makes the pages, because each page paints its road
    // picture for this scene as it is created.
    LevelPage::pathScene = court ? court->SceneName() : "S1";
    UiKit::Fill(root, "Background")->AddComponent<UiImage>()->color = HexColor(theme);

    // Above the advert strip at the bottom, below the header.
    GameObject* view = UiKit::Rect(root, "MapView", {0.5f, 0.0f}, {640, 700}, {0, 100});
    view->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    // The pages' pictures take no raycasts, so this almost clear image is what a drag between the
    // buttons lands on.
    view->AddComponent<UiImage>()->color = HexColor(0x000000, 0.01f);
    view->AddComponent<RectMask>();
    GameObject* content = UiKit::Rect(view->transform(), "PageContent", {0.5f, 0.0f}, {640, LevelPage::k_Height}, {0, 0});
    // ResetScrollOffset counts on this pivot: with it at the bottom, position 0 shows the first
    // page and negative values scroll upward.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;

    GameObject* panelGo = UiKit::Fill(root, "JourneyPanel");
    auto* panel = panelGo->AddComponent<JourneyPanel>();
    // Start uses pageContent and progressLabel without a null check, so Build must fill in both
    // before the panel starts.
    panel->pageContent = content->transform();
    panel->scrollView = scroll;

    // The marker: the player's badge.
    UiImage* marker = UiKit::Shape(content->transform(), "CurrentTag", {0.5f, 0.0f}, {48, 48}, UiColor::Highlight, 24.0f);
    marker->raycastTarget = false;
    UiKit::Label(marker->transform(), "Level", std::to_string(UserData::share ? UserData::share->Lv() : 1), UiType::Body,
                 {0.5f, 0.5f}, {48, 48}, {0, 0}, TextAnchor::MiddleCenter, UiColor::Background, true);
    // Stays hidden until ResetScrollOffset has found the button it belongs to.
    marker->gameObject()->SetActive(false);
    panel->currentTag = marker->gameObject();

    // The header: back, the title with the progress, the money bar; the store and ranks below.
    UiImage* header = UiKit::Shape(panelGo->transform(), "Header", {0.5f, 1.0f}, {640, 160}, UiColor::Panel, 0.0f);
    Button* back = UiKit::MakeButton(header->transform(), "Back", "", ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {16, -20});
    UiKit::Icon(back->transform(), UiIcon::Back, 36, {0.5f, 0.5f}, {0, 0});
    back->onClick.Add([panel] { panel->ReturnStartScene(); });
    MoneyHeader::Create(header->transform());
    UiKit::Label(header->transform(), "Title", T("TITLE"), UiType::Heading, {0.0f, 0.0f}, {140, 44}, {24, 12},
                 TextAnchor::MiddleLeft, UiColor::Text, true);
    panel->progressLabel = UiKit::Label(header->transform(), "Progress", "", UiType::Heading, {0.0f, 0.0f}, {120, 44},
                                        {170, 12}, TextAnchor::MiddleLeft, UiColor::Highlight, true);
    Button* shop = UiKit::MakeButton(panelGo->transform(), "Store", "", ButtonKind::Icon, {0.0f, 0.0f}, {88, 88}, {16, 112});
    UiKit::Icon(shop->transform(), UiIcon::Store, 34, {0.5f, 0.5f}, {0, 0});
    shop->onClick.Add([panel] { panel->ShopBtnCallback(); });
    Button* rank = UiKit::MakeButton(panelGo->transform(), "Ranks", "", ButtonKind::Icon, {1.0f, 0.0f}, {88, 88}, {-16, 112});
    UiKit::Icon(rank->transform(), UiIcon::Trophy, 34, {0.5f, 0.5f}, {0, 0});
    rank->onClick.Add([panel] { panel->GoogleRankBtnCallback(); });

    // Catches every tap while the map opens a level by itself.
    UiImage* mask = UiKit::Fill(panelGo->transform(), "MaskPanel")->AddComponent<UiImage>();
    // With an alpha of 0 the mask cannot be seen, yet it still takes the taps. It is made after
    // the header and the corner buttons so that it lies over them.
    mask->color = HexColor(0x000000, 0.0f);
    mask->gameObject()->SetActive(false);
    panel->maskPanel = mask->gameObject();
    PopDialogManager::Ensure();
    ShopManager::Ensure();
    return panel;
}

}  // namespace swish
