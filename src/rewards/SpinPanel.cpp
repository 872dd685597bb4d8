/*
 * Builds the lucky-spin screen and drives its wheel frame by frame. The start button and a watched
 * video both ask SpinAssistant for a spin on the panel's own wheel, and when it answers Started
 * the panel raises its mask, locks the shop panel and starts the spin sound. Update then advances
 * the wheel until it reports the stop, and RollOver undoes those three steps before handing the
 * wheel to SpinAssistant. Build fills in the widget pointers after the panel component exists, so
 * methods that can run earlier test them for null.
 */
#include "rewards/SpinPanel.h"

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/GameItemDisplay.h"
#include "player/GameMoneyLabel.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "session/GameManager.h"
#include "ui/UiKit.h"
#include "ui/guide/GuideManager.h"

namespace swish {

namespace {
constexpr float k_Cell = 168.0f;
constexpr float k_Gap = 14.0f;
// The video and token row, above the advert strip along the bottom (100 high).
constexpr float k_RowY = 110.0f;

// Cell i of the wheel on the 3 × 3 board, clockwise from the top left.
glm::vec2 CellPosition(int i) {
    // The pitch is 168 + 14 = 182, so cell 0 lies at (-182, 182) and cell 3 at (182, 0).
    // Neighbours in this list must be neighbours on the board, because the wheel steps by index
    // and the highlight would jump otherwise. The centre (0, 0) is left out for the start button.
    static const glm::ivec2 grid[SpinWheel::k_cellCount] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
    return glm::vec2(grid[i]) * (k_Cell + k_Gap);
}
}  // namespace

void SpinRewardItem::Init(const SpinReward& reward) {
    if (display) display->InitWithInfo(reward);
}

GameObject* SpinPanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "SpinPanel");
    auto* p = ScreenPanel::Build<SpinPanel>(root, Localization::Text("Text/Spin/Title"));
    // The board sits high enough that the video and token row below it clears the advert strip.
    Transform* board = UiKit::Rect(p->body, "Board", {0.5f, 0.5f}, {3 * k_Cell + 2 * k_Gap, 3 * k_Cell + 2 * k_Gap}, {0, 80})->transform();
    // Without a SpinAssistant the list is empty and the eight cells are built with no reward in
    // them; entries past the eighth are not shown.
    const std::vector<SpinReward> rewards = SpinAssistant::share ? SpinAssistant::share->rewards : std::vector<SpinReward>{};
    for (int i = 0; i < SpinWheel::k_cellCount; ++i) {
        UiImage* cell = ScreenKit::Tile(board, "Cell_" + std::to_string(i), {k_Cell, k_Cell}, {0.5f, 0.5f}, CellPosition(i));
        auto* item = cell->gameObject()->AddComponent<SpinRewardItem>();
        item->display = GameItemDisplay::Create(cell->transform(), {0.5f, 0.5f}, {k_Cell - 16, k_Cell - 16}, {0, 0});
        if (i < static_cast<int>(rewards.size())) item->Init(rewards[i]);
        p->items[i] = item;
    }
    // A hollow frame: the fill is fully transparent and the outline alone shows. It is 8 larger
    // than a cell, so it runs round the cell's edge, and it takes no touches.
    UiImage* tag = UiKit::Shape(board, "RollTag", {0.5f, 0.5f}, {k_Cell + 8, k_Cell + 8}, glm::vec4(0.0f), 26.0f);
    tag->outlineWidth = 6.0f;
    tag->outlineColor = HexColor(0xFFD23F);
    tag->raycastTarget = false;
    p->rollTag = tag;
    p->startBtn = UiKit::MakeButton(board, "Start", "", ButtonKind::Primary, {0.5f, 0.5f}, {k_Cell, k_Cell});
    UiKit::Label(p->startBtn->transform(), "Label", Localization::Text("Text/Spin/Spin"), UiType::Heading, {0.5f, 0.5f},
                 {k_Cell, 50}, {0, 24}, TextAnchor::MiddleCenter, UiColor::Text, true);
    const GameMoney cost = SpinAssistant::share ? SpinAssistant::share->spinCost : GameMoney(MoneyType::Token, 1);
    UiImage* pill = UiKit::Shape(p->startBtn->transform(), "Cost", {0.5f, 0.5f}, {120, 44}, UiColor::Panel, 22.0f, {0, -30});
    pill->raycastTarget = false;
    p->costLabel = GameMoneyLabel::Create(pill->transform(), {0.5f, 0.5f}, {90, 40}, {6, 0});
    p->costLabel->SetMoney(cost);
    p->videoBtn = UiKit::MakeButton(p->body, "Video", "", ButtonKind::Secondary, {0.5f, 0.0f}, {300, 88}, {-150 - 10, k_RowY});
    UiKit::Icon(p->videoBtn->transform(), UiIcon::Video, 36, {0.0f, 0.5f}, {16, 0}, UiColor::Text);
    p->videoText = UiKit::Label(p->videoBtn->transform(), "Label", "", UiType::Body, {0.0f, 0.5f}, {220, 60}, {70, 0},
                                TextAnchor::MiddleLeft, UiColor::Text, true);
    p->videoText->bestFit = true;
    UiImage* tokens = UiKit::Shape(p->body, "Tokens", {0.5f, 0.0f}, {260, 88}, UiColor::Panel, 44.0f, {150 + 10, k_RowY});
    UiKit::Icon(tokens->transform(), UiIcon::Token, 34, {0.0f, 0.5f}, {16, 0}, UiColor::Token);
    p->tokenText = UiKit::Label(tokens->transform(), "Count", "0", UiType::Heading, {0.0f, 0.5f}, {120, 60}, {68, 0},
                                TextAnchor::MiddleLeft, UiColor::Text, true);
    p->addTokenBtn = UiKit::MakeButton(tokens->transform(), "AddToken", "", ButtonKind::Primary, {1.0f, 0.5f}, {88, 88});
    UiKit::Label(p->addTokenBtn->transform(), "Plus", "+", UiType::Title, {0.5f, 0.5f}, {88, 88}, {0, 3},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    // While the wheel runs nothing else on the screen can be pressed.
    UiImage* mask = UiKit::Fill(root->transform(), "Mask")->AddComponent<UiImage>();
    mask->color = glm::vec4(0.0f);
    p->mask = mask->gameObject();
    p->mask->SetActive(false);
    // The handlers hold the panel weakly, so a press that arrives once the panel is gone does
    // nothing.
    Weak<SpinPanel> self(p);
    p->startBtn->onClick.Add([self] { if (self) self->StartBtnCallback(); });
    p->videoBtn->onClick.Add([self] { if (self) self->VideoBtnCallback(); });
    p->addTokenBtn->onClick.Add([self] { if (self) self->AddTokenBtnCallback(); });
    p->PlaceTag();
    p->ShowGuide();
    return root;
}

// Reuses the existing panel, even a deactivated one, and brings it to the front; `parent` then has
// no effect. The wheel therefore goes on from the cell where it stood.
void SpinPanel::Open(Transform* parent) {
    if (share) {
        share->gameObject()->SetActive(true);
        share->transform()->SetAsLastSibling();
        return;
    }
    Build(parent);
}

void SpinPanel::OnEnable() {
    ScreenPanel::OnEnable();
    // Subscribing twice would overwrite _videoHandle, and the first subscription could then no
    // longer be removed.
    if (!_listening) {
        Weak<SpinPanel> self(this);
        _videoHandle = GameSDKManager::EventVideoWatched.Add([self](VideoForSomething reason) {
            // The event also reports videos watched for other purposes, so the reason has to match
            // before a spin is started.
            if (self && reason == VideoForSomething::FREE_SPIN && self->isActiveAndEnabled()) self->OnVideoCallback();
        });
        _listening = true;
    }
    ShowGuide();
}

// Runs from OnEnable and again at the end of Build. The startBtn test turns a call made before the
// button exists into a no-op, and the call in Build makes up for it. Without a GameManager the
// unlock level falls back to 1.
void SpinPanel::ShowGuide() {
    GuideManager* gm = GuideManager::share;
    const int unlock = GameManager::share ? GameManager::share->miniGameUnlockLv : 1;
    if (startBtn && gm && gm->IsGuideAtStep(k_GuideId, k_GuideStartStep) && UserData::share && UserData::share->Lv() >= unlock)
        gm->SetMaskAndBtnHiglight(startBtn->gameObject(), startBtn->gameObject(), Localization::Text("Text/Guide/5"));
}

// Runs the disable step once more so that no video subscription outlives the panel; _listening
// keeps a repeated call from removing the handle twice.
void SpinPanel::OnDestroy() {
    SpinPanel::OnDisable();
    UnregisterShare(this);
}

void SpinPanel::OnDisable() {
    ScreenPanel::OnDisable();
    if (_listening) GameSDKManager::EventVideoWatched.Remove(_videoHandle);
    _listening = false;
}

void SpinPanel::StartBtnCallback() {
    AudioAssistant::PlayStartButton();
    SpinAssistant* spin = SpinAssistant::share;
    if (!spin || _wheel.rolling()) return;
    GuideManager* gm = GuideManager::share;
    // The spin guide's first spin is on the house.
    const bool guideSpin = gm && gm->IsGuideAtStep(k_GuideId, k_GuideStartStep);
    // The step was read into guideSpin beforehand, because PaidSpin still needs that answer after
    // the guide has been finished.
    if (guideSpin) {
        gm->FinishGuide(k_GuideId);
        gm->HideMask();
    }
    if (spin->PaidSpin(_wheel, guideSpin) == SpinStartResult::Started) Started();
}

// Asks for the video and nothing more. The spin starts in OnVideoCallback, once EventVideoWatched
// arrives with FREE_SPIN.
void SpinPanel::VideoBtnCallback() {
    AudioAssistant::PlayButton();
    if (SpinAssistant::share && !_wheel.rolling()) SpinAssistant::share->AskVideoSpin();
}

void SpinPanel::OnVideoCallback() {
    if (SpinAssistant::share && SpinAssistant::share->VideoSpin(_wheel) == SpinStartResult::Started) Started();
}

void SpinPanel::AddTokenBtnCallback() {
    AudioAssistant::PlayButton();
    if (!_wheel.rolling()) ShopManager::Ensure()->OpenMoneyStore(MoneyType::Token);
}

// Mask, shop lock and sound each have their counterpart in RollOver. Anything added here must be
// undone there, or it outlasts the spin.
void SpinPanel::Started() {
    if (mask) mask->SetActive(true);
    if (ShopManager::share) ShopManager::share->SetPanelLocked(true);
    AudioAssistant::PlaySound("Spin", true);
    PlaceTag();
}

// Runs once per spin, in the frame where the wheel's Update returns true. Mask and lock are lifted
// and _lastWon is stored before SpinAssistant is called, so whatever it triggers finds the panel
// usable again and the result in place.
void SpinPanel::RollOver() {
    AudioAssistant::StopSound("Spin");
    if (mask) mask->SetActive(false);
    if (ShopManager::share) ShopManager::share->SetPanelLocked(false);
    _lastWon = _wheel.rewardIndex();
    if (SpinAssistant::share) SpinAssistant::share->RollOver(_wheel);
}

// Follows the highlighted cell, not the drawn one; the two coincide when the wheel stops.
void SpinPanel::PlaceTag() {
    if (rollTag) rollTag->rectTransform()->SetAnchoredPosition(CellPosition(_wheel.current()));
}

void SpinPanel::Back() {
    // A running wheel cannot be left; it stops on its own.
    if (_wheel.rolling()) return;
    ScreenPanel::Back();
}

void SpinPanel::Update() {
    ScreenPanel::Update();
    // The wheel moves before PlaceTag runs, so the frame is drawn on the new cell without a frame
    // of delay.
    if (_wheel.Update(Time::deltaTime)) RollOver();
    PlaceTag();
    SpinAssistant* spin = SpinAssistant::share;
    if (tokenText) tokenText->text = std::to_string(UserData::share ? UserData::share->Token() : 0);
    // Without a SpinAssistant this is false, which hides the video button.
    const bool canVideo = spin && spin->CanFreeSpin();
    if (videoBtn) videoBtn->gameObject()->SetActive(canVideo);
    if (videoText && spin) {
        // Shows what is left, not what was used: with freeSpinMax 5 and 2 spins taken, the text
        // ends in "3/5".
        videoText->text = Localization::Text("Text/Spin/Free") + " " + std::to_string(spin->freeSpinMax - spin->FreeSpinTimes()) +
                          "/" + std::to_string(spin->freeSpinMax);
    }
    if (costLabel && spin) ScreenKit::ShowAffordable(costLabel, spin->spinCost);
}

}  // namespace swish
