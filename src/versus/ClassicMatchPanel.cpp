/*
 * Builds the page shown before a classic match and runs it from the search to the loading court.
 * SetScene has to come before the page is activated: it stores the court and resets the labels,
 * and OnEnable starts a search only if a court is set. From there one chain runs: Search rolls
 * pictures, MatchOver presents the rival, Chips throws the fees into the pot, and the player's
 * last chip to land calls ChipsMoveEnd, which pays and loads. Deactivating the page is the way to
 * abandon it, since OnDisable stops the coroutines, silences the search sound and unlocks the
 * menu.
 */
#include "versus/ClassicMatchPanel.h"

#include "audio/AudioAssistant.h"
#include "core/Random.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "player/PlayerReports.h"
#include "player/UserData.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "ui/UiKit.h"
#include "versus/ChipFlight.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/PlayerManager.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

// The pictures that roll past while the rival is searched for.
constexpr int k_RollHeads = 12;

// Builds one competitor's column. The fee panel's rectangle doubles as the starting point of that
// side's flying chips.
VSMatchPlayerUI* Side(Transform* parent, const char* name, float x, glm::vec4 flag) {
    UiImage* panel = UiKit::Box(parent, name, {0.5f, 0.5f}, {250, 330}, {x, 60});
    auto* ui = panel->gameObject()->AddComponent<VSMatchPlayerUI>();
    Transform* p = panel->transform();
    ui->headImage = UiKit::Shape(p, "Head", {0.5f, 1.0f}, {120, 120}, UiColor::Track, 60.0f, {0, -24});
    ui->flag = UiKit::Shape(p, "Flag", {0.5f, 1.0f}, {120, 8}, flag, 4.0f, {0, -152});
    ui->nameText = UiKit::Label(p, "Name", "", UiType::Body, {0.5f, 1.0f}, {230, 34}, {0, -166}, TextAnchor::MiddleCenter,
                                UiColor::Text, true);
    ui->nameText->richText = false;  // a name shows as typed
    ui->lvLabel = UiKit::Label(p, "Lv", "", UiType::Small, {0.5f, 1.0f}, {230, 28}, {0, -200}, TextAnchor::MiddleCenter,
                               UiColor::TextSecondary);
    GameObject* fee = UiKit::Rect(p, "FeePanel", {0.5f, 0.0f}, {230, 56}, {0, 24});
    UiKit::Icon(fee->transform(), UiIcon::Coin, 28, {0.0f, 0.5f}, {26, 0}, UiColor::Coin);
    ui->feeText = UiKit::Label(fee->transform(), "Fee", "0", UiType::Heading, {0.5f, 0.5f}, {150, 44}, {20, 0},
                               TextAnchor::MiddleCenter, UiColor::Coin, true);
    ui->feePanel = fee;
    ui->chip = EnsureRect(fee);
    // Sits exactly where the name label does, so only one of the two may be visible;
    // SearchingStart and SearchingEnd swap them.
    GameObject* searching = UiKit::Rect(p, "Searching", {0.5f, 1.0f}, {230, 34}, {0, -166});
    UiKit::FillLabel(searching->transform(), Localization::Text("Text/Universal/Searching"), UiType::Body, true);
    searching->SetActive(false);
    ui->searchingPanel = searching;
    return ui;
}

}  // namespace

void VSMatchPlayerUI::SetPlayerInfo(const PlayerProfile& profile) {
    if (nameText) nameText->text = profile.name;
    if (lvLabel) lvLabel->text = Localization::Text("Text/Versus/LV") + std::to_string(profile.lv);
}

void VSMatchPlayerUI::SetFeeLabel(int n) {
    if (feeText) feeText->text = FormatN0(n);
}

void VSMatchPlayerUI::SetHeadImage(int ballId) {
    if (!headImage) return;
    headImage->sprite = Sprites::Find("Sprite/Ball_" + std::to_string(ballId));
    // White leaves the picture's own colours untouched; without a picture the head falls back to a
    // plain disc in the track colour.
    headImage->color = headImage->sprite ? glm::vec4(1.0f) : UiColor::Track;
}

void VSMatchPlayerUI::SearchingStart() {
    if (searchingPanel) searchingPanel->SetActive(true);
    if (nameText) nameText->gameObject()->SetActive(false);
    if (lvLabel) lvLabel->gameObject()->SetActive(false);
}

void VSMatchPlayerUI::SearchingEnd() {
    if (searchingPanel) searchingPanel->SetActive(false);
    if (nameText) nameText->gameObject()->SetActive(true);
    if (lvLabel) lvLabel->gameObject()->SetActive(true);
}

ClassicMatchPanel* ClassicMatchPanel::Create(Transform* parent) {
    UiImage* dim = UiKit::Dim(parent);
    dim->gameObject()->name = "ClassicMatchPanel";
    dim->color = HexColor(0x14213D, 0.97f);
    auto* panel = dim->gameObject()->AddComponent<ClassicMatchPanel>();
    dim->gameObject()->AddComponent<CanvasGroup>();
    Transform* root = dim->transform();
    panel->titleImage = UiKit::Label(root, "Title", "", UiType::Title, {0.5f, 1.0f}, {560, 70}, {0, -60},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
    UiImage* pot = UiKit::Box(root, "Pot", {0.5f, 1.0f}, {300, 90}, {0, -150});
    UiKit::Label(pot->transform(), "Caption", Localization::Text("Text/Versus/PRIZE"), UiType::Small, {0.5f, 1.0f}, {280, 26},
                 {0, -6}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    UiKit::Icon(pot->transform(), UiIcon::Coin, 30, {0.0f, 0.5f}, {30, -10}, UiColor::Coin);
    panel->prizeLabel = UiKit::Label(pot->transform(), "Amount", "0", 40, {0.5f, 0.5f}, {200, 50}, {20, -10},
                                     TextAnchor::MiddleCenter, UiColor::Coin, true);
    // The pot's own rectangle is the target of both sides' chips.
    panel->chipMoveEnd = EnsureRect(pot->gameObject());
    panel->playerUI = Side(root, "PlayerUI", -145, UiColor::Primary);
    panel->rivalUI = Side(root, "RivalUI", 145, UiColor::Cash);
    GameObject* vs = UiKit::Rect(root, "VS", {0.5f, 0.5f}, {90, 90}, {0, 60});
    UiKit::Shape(vs->transform(), "Back", {0.5f, 0.5f}, {90, 90}, UiColor::Primary, 45.0f);
    UiKit::FillLabel(vs->transform(), Localization::Text("Text/Versus/VS"), UiType::Heading, true);
    vs->SetActive(false);
    panel->vsTag = vs;
    panel->chipParent = EnsureRect(UiKit::Fill(root, "Chips"));
    panel->returnButton = UiKit::MakeButton(root, "Return", Localization::Text("Text/Versus/LEAVE"), ButtonKind::Secondary,
                                            {0.5f, 0.0f}, {260, 88}, {0, 80});
    panel->returnButton->onClick.Add([panel] { panel->ReturnBtnCallback(); });
    // The page is handed over switched off, so that the caller can set a court before OnEnable
    // starts the search.
    dim->gameObject()->SetActive(false);
    return panel;
}

void ClassicMatchPanel::OnEnable() {
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
        DOFade(group, 1.0f, 0.5f);
    }
    if (playerUI && PlayerManager::share) {
        const PlayerProfile me = PlayerManager::share->GetUserInfo();
        playerUI->SetPlayerInfo(me);
        playerUI->SetHeadImage(me.usingBall);
    }
    _found = false;
    _loading = false;
    // Chips compares this count with chipsCount for equality, so it has to start from zero at each
    // opening or the match would never load.
    _playerArrived = 0;
    if (_pf) SearchingRival();
}

void ClassicMatchPanel::OnDisable() {
    // Leaving during the search or the throwing of chips ends the chain here, before it can reach
    // the payment.
    StopAllCoroutines();
    AudioAssistant::StopSound("SearchingRivalStart");
    // However the panel goes (the return control, a fee that can no longer be paid, the page
    // closing under it), the menu must not stay locked behind it.
    LockMenu(false);
}

void ClassicMatchPanel::LockMenu(bool locked) {
    if (lockMenu) lockMenu(locked);
}

void ClassicMatchPanel::SetScene(const GameSceneProfile& p, bool isVideo) {
    // Only the address is kept, and it is later passed on to GameGlobal::sceneData, so the profile
    // must outlive this page.
    _pf = &p;
    _isVideo = isVideo;
    _tempPrize = 0;
    _tempPlayerFee = _tempRivalFee = p.classicCfg.entryFee.num;
    if (titleImage) titleImage->text = Localization::Text("Text/Versus/Court/" + p.SceneName());
    if (prizeLabel) prizeLabel->text = "0";
    if (playerUI) playerUI->SetFeeLabel(_tempPlayerFee);
    if (rivalUI) rivalUI->SetFeeLabel(_tempRivalFee);
    // Hidden during the search; MatchOver brings it back once there is a rival.
    if (returnButton) returnButton->gameObject()->SetActive(false);
    if (vsTag) vsTag->SetActive(false);
    LockMenu(false);
}

void ClassicMatchPanel::SearchingRival() {
    // A whole number of seconds, 5, 6 or 7.
    _searchingTime = Random::RangeInclusive(5, 7);
    _dt = 0.0f;
    if (rivalUI) rivalUI->SearchingStart();
    AudioAssistant::PlaySound("SearchingRivalStart", true);
    StartCoroutine(Search());
}

Routine ClassicMatchPanel::Search() {
    // Adding 0.1f over and over may end a hair below the whole number; the small tolerance keeps
    // that from costing an extra step.
    while (_dt < static_cast<float>(_searchingTime) - 1e-4f) {
        co_await WaitForSeconds(0.1f);
        _dt += 0.1f;
        // The index wraps within 0 to 11 and the picture number is one higher: after index 11
        // (Ball_12) comes 0 (Ball_1).
        _headIdx = (_headIdx + 1) % k_RollHeads;
        if (rivalUI) rivalUI->SetHeadImage(_headIdx + 1);
    }
    MatchOver();
    // Gives the player a second to see the rival before the chips start.
    co_await WaitForSeconds(1.0f);
    ChipsMoveStart();
}

void ClassicMatchPanel::MatchOver() {
    if (!_pf) return;
    PlayerProfile rival;
    if (PlayerManager::share) rival = PlayerManager::share->GetRivalInfo(_pf->ClassicAIDiff());
    // Kept outside the page, so the rival presented here is still known after the page is gone.
    if (ClassicModeAssistant::share) ClassicModeAssistant::share->currentRival = rival;
    if (rivalUI) {
        rivalUI->SearchingEnd();
        rivalUI->SetHeadImage(rival.usingBall);
        rivalUI->SetPlayerInfo(rival);
    }
    if (returnButton) returnButton->gameObject()->SetActive(true);
    if (vsTag) vsTag->SetActive(true);
    // From the rival found to the court loading, the menu's pages stay where they are.
    LockMenu(true);
    _found = true;
    AudioAssistant::StopSound("SearchingRivalStart");
    AudioAssistant::Shot("SearchingRivalEnd");
}

void ClassicMatchPanel::ChipsMoveStart() { StartCoroutine(Chips()); }

// Throws one chip per side every 0.1 s. A fee label drops when its chip leaves, while the prize
// rises when a chip lands. With 8 chips and a fee of 100, each takes 100 / 7 = 14: the label shows
// 86, 72, 58, 44, 30, 16, 2 and then 0 by the clamp. A prize of 180 grows by 25 to 175, and the
// eighth chip stops it at 180.
Routine ClassicMatchPanel::Chips() {
    if (!_pf) co_return;
    const int fee = _pf->classicCfg.entryFee.num;
    const int prize = _pf->classicCfg.prize.num;
    for (int i = 0; i < chipsCount; ++i) {
        _tempPlayerFee = ChipCount::Leave(_tempPlayerFee, fee, chipsCount);
        _tempRivalFee = ChipCount::Leave(_tempRivalFee, fee, chipsCount);
        if (playerUI) playerUI->SetFeeLabel(_tempPlayerFee);
        if (rivalUI) rivalUI->SetFeeLabel(_tempRivalFee);
        FlyChip(chipParent, playerUI ? playerUI->ChipPos() : nullptr, chipMoveEnd, 0.0f, [this, prize] {
            _tempPrize = ChipCount::Arrive(_tempPrize, prize, chipsCount);
            if (prizeLabel) prizeLabel->text = FormatN0(_tempPrize);
            // The loop is over before the last chip lands, since a flight takes a second, so the
            // landing itself has to trigger the next stage. With 8 chips the last leaves after
            // about 0.7 s and lands at about 1.7 s.
            if (++_playerArrived == chipsCount) ChipsMoveEnd();
        });
        // The rival's chip is for show: its empty callback keeps the pot and the arrival count
        // tied to the player's chips alone, so nothing is counted twice.
        FlyChip(chipParent, rivalUI ? rivalUI->ChipPos() : nullptr, chipMoveEnd, 0.0f, {});
        co_await WaitForSeconds(0.1f);
    }
}

void ClassicMatchPanel::ChipsMoveEnd() {
    // A chip may land after the page was closed; the active check then prevents a payment for a
    // match the player has left.
    if (!_pf || _loading || !isActiveAndEnabled()) return;
    // From here on the return control is ignored and a second call does nothing; only a refused
    // payment clears the flag in this method.
    _loading = true;
    GameGlobal::playMode = ControllerMode::Classic;
    GameGlobal::sceneData = _pf;
    // Stays 0 when _isVideo is set or there is no UserData, so feePaid records what was really
    // taken and not the court's price.
    int paid = 0;
    const GameMoney& fee = _pf->classicCfg.entryFee;
    if (!_isVideo && UserData::share) {
        // The fee is taken only now, as the court loads: leaving earlier costs nothing. The
        // balance may have fallen since the court was chosen (spent elsewhere): no match on credit.
        if (!UserData::share->TrySpend(fee)) {
            _loading = false;
            // Closing the page runs OnDisable, which also frees the menu.
            gameObject()->SetActive(false);
            return;
        }
        paid = fee.num;
    }
    if (ClassicModeAssistant::share) ClassicModeAssistant::share->feePaid = paid;
    VersusScenes::LoadCourt(*_pf);
}

void ClassicMatchPanel::ReturnBtnCallback() {
    // Once the fee is being taken and the court loaded, it is too late to leave.
    if (_loading) return;
    AudioAssistant::PlayClose();
    gameObject()->SetActive(false);
}

}  // namespace swish
