/*
 * Builds the championship's screens in code and drives the player through them: court choice,
 * search, bracket, match and back. CSPanelManager switches between the three menu pages, while the
 * round panel and the game-over layer belong to a match. The pages share no state directly; they
 * read and advance the one CSMatchCore, which outlives the scene changes. The game-over layer
 * records the series and advances the bracket, and the bracket page then either starts the next
 * match or ends the championship. Create methods leave their page inactive, and OnEnable fills it
 * when it is shown.
 */
#include "versus/ChampionshipScreens.h"

#include "audio/AudioAssistant.h"
#include "core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "player/PlayerReports.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "session/GameSceneProfile.h"
#include "session/PlayOutcome.h"
#include "shooting/GoalReplay.h"
#include "shooting/SwipeShooter.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"
#include "versus/CSMatchCore.h"
#include "versus/ChampionshipsController.h"
#include "versus/VersusLook.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text(key); }

// The trophy icon has to stay the first child, since SetCupWon finds it by that position to
// recolour it.
UiImage* Cup(Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 pos) {
    UiImage* back = UiKit::Shape(parent, name, anchor, {36, 36}, UiColor::Track, 18.0f, pos);
    UiKit::Icon(back->transform(), UiIcon::Trophy, 22, {0.5f, 0.5f}, {0, 0}, VersusLook::Grey);
    return back;
}

void SetCupWon(UiImage* cup, bool won) {
    // FlyCup may pass a missing cup here, so null is accepted.
    if (!cup) return;
    cup->color = won ? HexColor(0x3A2E0A) : UiColor::Track;
    if (cup->transform()->childCount() > 0)
        if (auto* icon = cup->transform()->GetChild(0)->gameObject()->GetComponent<Text>())
            icon->color = won ? VersusLook::Gold : VersusLook::Grey;
}

// The dark mark a pairing card gives its loser's picture.
const glm::vec4 k_GrayColor = HexColor(0x6B7890);

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSRoundPanel

CSRoundPanel* CSRoundPanel::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "CSRoundPanel");
    auto* panel = root->AddComponent<CSRoundPanel>();
    for (int i = 0; i < 3; ++i) {
        // Both rows fill from left to right. The player's cups stand at x 28, 72 and 116 from the
        // left edge, the rival's at -116, -72 and -28 from the right edge.
        panel->playerCups[static_cast<std::size_t>(i)] = Cup(root->transform(), "PlayerCup", {0.0f, 1.0f}, {28.0f + 44.0f * i, -262.0f});
        panel->rivalCups[static_cast<std::size_t>(i)] = Cup(root->transform(), "RivalCup", {1.0f, 1.0f}, {-28.0f - 44.0f * (2 - i), -262.0f});
    }
    GameObject* banner = UiKit::Rect(root->transform(), "RoundBanner", {0.5f, 0.5f}, {420, 90}, {0, 200});
    UiKit::Shape(banner->transform(), "Back", {0.5f, 0.5f}, {420, 90}, UiColor::Panel, 24.0f);
    panel->_roundText = UiKit::FillLabel(banner->transform(), "", UiType::Title, true);
    // ShowRound fades the banner through this group, so it must exist before the first round is
    // shown.
    banner->AddComponent<CanvasGroup>();
    banner->SetActive(false);
    panel->banner = banner;
    // The backing shape is fully transparent, so just the gold trophy is seen in flight. The shape
    // gives it the 120 by 120 frame that FlyCup scales.
    UiImage* flying = UiKit::Shape(root->transform(), "ActionCup", {0.5f, 0.5f}, {120, 120}, glm::vec4(0.0f), 0.0f);
    UiKit::Icon(flying->transform(), UiIcon::Trophy, 96, {0.5f, 0.5f}, {0, 0}, VersusLook::Gold);
    flying->gameObject()->AddComponent<CanvasGroup>();
    flying->gameObject()->SetActive(false);
    panel->_actionCup = flying;
    return panel;
}

void CSRoundPanel::ShowRound(int round) {
    if (_roundText) _roundText->text = T("Text/Championship/Round") + std::to_string(round);
    if (!banner) return;
    banner->SetActive(true);
    auto* group = banner->GetComponent<CanvasGroup>();
    // The previous fade left the group at 0, so without this reset the banner of the next round
    // would stay invisible.
    group->alpha = 1.0f;
    Tweens::Kill(banner);
    GameObject* b = banner;
    // The banner stands for 2.2 seconds, fades for 0.6 and is then switched off, 2.8 seconds after
    // it appeared.
    DOFade(group, 0.0f, 0.6f)->SetDelay(2.2f)->OnComplete([b] { b->SetActive(false); });
}

// Marks the round as won at once and then plays the flight, so cupsWon is right before the cup
// lands. `done` is called on both paths, with or without the animation, and callers can wait for
// it.
void CSRoundPanel::FlyCup(bool toPlayer, int round, std::function<void()> done) {
    // Rounds count from 1 and the cups from 0. The clamp keeps the index in the three-cup arrays:
    // round 1 gives 0, round 3 gives 2, and round 5 would also give 2.
    const std::size_t i = static_cast<std::size_t>(std::clamp(round - 1, 0, 2));
    UiImage* target = toPlayer ? playerCups[i] : rivalCups[i];
    (toPlayer ? _playerWon : _rivalWon)[i] = true;
    if (!_actionCup || !target) {
        // With nothing to animate, the cup is coloured directly and the caller still gets its
        // callback.
        SetCupWon(target, true);
        if (done) done();
        return;
    }
    GameObject* cup = _actionCup->gameObject();
    Transform* t = cup->transform();
    cup->SetActive(true);
    // The flying cup is reused for each win, so the place, scale and turn left by the last flight
    // are reset before it grows again.
    t->localPosition = {0.0f, 0.0f, -75.0f};
    t->localScale = glm::vec3(0.0f);
    t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    auto* group = cup->GetComponent<CanvasGroup>();
    group->alpha = 0.1f;
    DOFade(group, 1.0f, 0.3f)->SetEase(Ease::InQuad);
    // The small cup sits under another anchor, so its centre goes through screen space into this
    // panel's frame. It is measured once, before the flight starts.
    const glm::vec2 end = EnsureRect(transform()->gameObject())->ScreenToLocal(target->rectTransform()->ScreenRect().center());
    // The flying cup is 120 wide and the small one 36, so a scale of 0.3 makes them match on
    // landing.
    const float endScale = 36.0f / 120.0f;
    // The steps are nested because each one starts when the last has ended: grow for 0.3 seconds,
    // rise for 0.7, drop onto the target for 0.3, then tilt and straighten for 0.15 each. The cup
    // lands in its row after about 1.6 seconds.
    DOScale(t, 0.8f, 0.3f)->SetEase(Ease::OutBack)->OnComplete([this, t, end, endScale, target, cup, done] {
        DOScale(t, 1.0f, 0.7f);
        DOLocalMove(t, {0.0f, 60.0f, -75.0f}, 0.7f)->SetEase(Ease::OutQuad)->OnComplete([t, end, endScale, target, cup, done] {
            DOScale(t, endScale, 0.3f);
            DOLocalMove(t, {end.x, end.y, -75.0f}, 0.3f)->SetEase(Ease::InQuad)->OnComplete([t, target, cup, done] {
                DOLocalRotate(t, {0.0f, 0.0f, -30.0f}, 0.15f)->SetEase(Ease::Linear)->OnComplete([t, target, cup, done] {
                    DOLocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.15f)->SetEase(Ease::Linear)->OnComplete([target, cup, done] {
                        cup->SetActive(false);
                        // The row's cup turns gold as the flying one disappears, so the two look
                        // like one object.
                        SetCupWon(target, true);
                        DOPunchScale(target->transform(), 1.3f, 0.3f);
                        // Called as the punch begins, so the caller does not wait for that last
                        // 0.3 seconds.
                        if (done) done();
                    });
                });
            });
        });
    });
}

int CSRoundPanel::cupsWon(bool player) const {
    int n = 0;
    // Counts flags, not rounds: a round won twice by the same side still counts once.
    for (bool w : player ? _playerWon : _rivalWon) n += w ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// CSGameOverLayer

CSGameOverLayer* CSGameOverLayer::Create(Transform* parent) {
    UiImage* dim = UiKit::Dim(parent);
    dim->gameObject()->name = "CSGameOverLayer";
    dim->color = HexColor(0x14213D, 0.94f);
    auto* layer = dim->gameObject()->AddComponent<CSGameOverLayer>();
    Transform* r = dim->transform();
    // Just under the banner's strip along a match's top.
    layer->resultTag = UiKit::Label(r, "Result", "", 64, {0.5f, 1.0f}, {600, 90}, {0, -SafeArea::TopInset() - 4.0f},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    UiImage* box = UiKit::Box(r, "Box", {0.5f, 0.5f}, {580, 440}, {0, 10});
    Transform* b = box->transform();
    layer->playerName = UiKit::Label(b, "PlayerName", "", UiType::Body, {0.5f, 1.0f}, {240, 34}, {-140, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
    layer->playerName->richText = false;  // a name shows as typed
    layer->rivalName = UiKit::Label(b, "RivalName", "", UiType::Body, {0.5f, 1.0f}, {240, 34}, {140, -30},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    layer->rivalName->richText = false;  // a name shows as typed
    layer->playerScoreText = UiKit::Label(b, "PlayerRounds", "0", 72, {0.5f, 1.0f}, {200, 90}, {-140, -76},
                                          TextAnchor::MiddleCenter, UiColor::Text, true);
    layer->rivalScoreText = UiKit::Label(b, "RivalRounds", "0", 72, {0.5f, 1.0f}, {200, 90}, {140, -76},
                                         TextAnchor::MiddleCenter, UiColor::Text, true);
    // Side 0 is the player on the left and side 1 the rival on the right. Both tags start hidden,
    // and OnEnable shows the one of the winner.
    for (int side = 0; side < 2; ++side) {
        GameObject* tag = UiKit::Rect(b, "WinTag", {0.5f, 1.0f}, {140, 36}, {side == 0 ? -140.0f : 140.0f, -172});
        UiKit::Shape(tag->transform(), "Back", {0.5f, 0.5f}, {140, 36}, UiColor::Success, 14.0f);
        UiKit::FillLabel(tag->transform(), T("Text/Versus/WINNER"), UiType::Small, true);
        tag->SetActive(false);
        (side == 0 ? layer->playerWinTag : layer->rivalWinTag) = tag;
    }
    for (int i = 0; i < 3; ++i) {
        // One row for each possible round, 56 apart: y is -236, -292 and -348.
        const float y = -236.0f - 56.0f * i;
        UiKit::Label(b, "Round", T("Text/Championship/Round") + std::to_string(i + 1), UiType::Small, {0.5f, 1.0f},
                     {140, 40}, {0, y}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        const std::size_t k = static_cast<std::size_t>(i);
        layer->playerRoundScores[k] = UiKit::Label(b, "PlayerScore", "-", UiType::Heading, {0.5f, 1.0f}, {100, 40},
                                                   {-120, y}, TextAnchor::MiddleCenter, UiColor::Text, true);
        layer->rivalRoundScores[k] = UiKit::Label(b, "RivalScore", "-", UiType::Heading, {0.5f, 1.0f}, {100, 40},
                                                  {120, y}, TextAnchor::MiddleCenter, UiColor::Text, true);
        layer->playerMedals[k] = UiKit::Label(b, "PlayerMedal", UiIcon::Trophy, 28, {0.5f, 1.0f}, {40, 40}, {-210, y},
                                              TextAnchor::MiddleCenter, VersusLook::Gold);
        // The trophy is an icon character, so the label needs the icon style to draw it.
        layer->playerMedals[k]->fontStyle = FontStyle::Icon;
        layer->rivalMedals[k] = UiKit::Label(b, "RivalMedal", UiIcon::Trophy, 28, {0.5f, 1.0f}, {40, 40}, {210, y},
                                             TextAnchor::MiddleCenter, VersusLook::Gold);
        layer->rivalMedals[k]->fontStyle = FontStyle::Icon;
    }
    AddWatchLastGoalButton(r, dim->gameObject(), {0.5f, 0.0f}, {0, 150});
    // Set when all fields are filled. OnEnable returns early without it, so enabling the
    // half-built layer does not touch missing labels.
    layer->built = true;
    dim->gameObject()->SetActive(false);
    return layer;
}

// Fills the result from the finished match, records the series in the bracket and starts the way
// back. It must run after the controller has its final round scores, because they are read here
// once and not followed later.
void CSGameOverLayer::OnEnable() {
    if (!built) return;
    auto* match = dynamic_cast<ChampionshipsController*>(GameController::share);
    // The layer needs the championship's own controller; under any other game controller it shows
    // nothing and starts nothing.
    if (!match) return;
    const bool win = match->IsPlayerWin();
    if (resultTag) {
        resultTag->text = T(win ? "Text/Versus/VICTORY" : "Text/Versus/DEFEAT");
        resultTag->color = win ? UiColor::Coin : UiColor::TextSecondary;
    }
    if (playerName && match->playerShooter()) playerName->text = match->playerShooter()->playerPf.name;
    if (rivalName) rivalName->text = match->rivalProfile().name;
    if (playerWinTag) playerWinTag->SetActive(win);
    if (rivalWinTag) rivalWinTag->SetActive(!win);
    for (std::size_t i = 0; i < 3; ++i) {
        const ScoreSet& s = match->_scoreSets[i];
        // Rounds that were not needed show a dash. After a 2-0 series, with Round() at 2, the
        // third row has "-" on both sides and no medal.
        const bool played = static_cast<int>(i) < match->Round();
        playerRoundScores[i]->text = played ? std::to_string(s.playerScore) : "-";
        rivalRoundScores[i]->text = played ? std::to_string(s.rivalScore) : "-";
        // A drawn round gives neither side a medal, because both comparisons are strict.
        playerMedals[i]->gameObject()->SetActive(played && s.playerScore > s.rivalScore);
        rivalMedals[i]->gameObject()->SetActive(played && s.rivalScore > s.playerScore);
    }
    if (playerScoreText) playerScoreText->text = std::to_string(match->playerWinTimes);
    if (rivalScoreText) rivalScoreText->text = std::to_string(match->rivalWinTimes);
    CSMatchCore* core = CSMatchCore::share;
    // Must come before BackToBracket calls DoGroup, which promotes whoever leads in the recorded
    // scores.
    if (core) core->RecordSeries(match->playerWinTimes, match->rivalWinTimes);
    // The championship's outcome is known here when the human is out or has won the final.
    const bool decided = !win || (core && core->Status() == CSStatus::FINAL);
    if (decided && core) {
        if (win) core->PayPrize();
    }
    // A won quarter-final or semi-final is not announced, since the championship goes on.
    if (decided) PlayOutcome::resultShown.Raise("championship");
    StartCoroutine(BackToBracket());
}

Routine CSGameOverLayer::BackToBracket() {
    co_await WaitForSeconds(3.0f);
    // The bracket advances before the menu scene opens, so the bracket page already finds the next
    // stage. The core is looked up after the wait, as it may have been removed meanwhile.
    if (CSMatchCore::share) CSMatchCore::share->DoGroup();
    VersusScenes::GotoStartScene(MainMenuType::TOURNAMENT_MATCH);
}

// ---------------------------------------------------------------------------------------------
// CSMatchPanel and CSMatchLayer

void CSMatchPanel::Show(const CSMatchGroup& g) {
    // Shows a pairing in one of three states: open seat, not yet played, or decided. Names,
    // pictures and medals are first set back to neutral, because a card is reused and may still
    // carry the marks of an earlier result.
    gameObject()->SetActive(true);
    name1->text = g.player1.name;
    name2->text = g.player2 ? g.player2->name : "???";
    name1->color = name2->color = UiColor::Text;
    head1->sprite = Sprites::Find("Sprite/Ball_" + std::to_string(g.player1.usingBall));
    head2->sprite = g.player2 ? Sprites::Find("Sprite/Ball_" + std::to_string(g.player2->usingBall)) : Sprite{};
    head1->color = head2->color = glm::vec4(1.0f);
    medal1->gameObject()->SetActive(false);
    medal2->gameObject()->SetActive(false);
    // Equal scores mean that no winner is known yet, so the card stays without medal or grey
    // picture.
    if (g.score1 == g.score2) return;
    // At 2-1 the first player gets the medal, and the second one's picture and name are dimmed.
    const bool first = g.score1 > g.score2;
    (first ? medal1 : medal2)->gameObject()->SetActive(true);
    (first ? head2 : head1)->color = k_GrayColor;
    (first ? name2 : name1)->color = UiColor::TextSecondary;
}

// The look of a pairing that does not exist yet, such as the final while the quarter-finals are
// still open.
void CSMatchPanel::Clear() {
    name1->text = name2->text = "???";
    head1->sprite = head2->sprite = Sprite{};
    name1->color = name2->color = UiColor::Text;
    head1->color = head2->color = glm::vec4(1.0f);
    medal1->gameObject()->SetActive(false);
    medal2->gameObject()->SetActive(false);
}

namespace {

CSMatchPanel* PairCard(Transform* parent, glm::vec2 pos) {
    UiImage* card = UiKit::Box(parent, "CSMatchPanel", {0.5f, 0.5f}, {280, 100}, pos);
    auto* p = card->gameObject()->AddComponent<CSMatchPanel>();
    Transform* c = card->transform();
    // Row 0 is the first player at y 22 and row 1 the second at y -22. The same parts are built
    // for both and stored in the matching fields of the panel.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 22.0f : -22.0f;
        UiImage* head = UiKit::Shape(c, "Head", {0.0f, 0.5f}, {30, 30}, UiColor::Primary, 15.0f, {10, y});
        Text* name = UiKit::Label(c, "Name", "???", UiType::Small, {0.0f, 0.5f}, {190, 30}, {46, y}, TextAnchor::MiddleLeft,
                                  UiColor::Text, true);
        name->richText = false;  // a name shows as typed
        Text* medal = UiKit::Label(c, "Medal", UiIcon::Trophy, 20, {1.0f, 0.5f}, {28, 28}, {-8, y}, TextAnchor::MiddleCenter,
                                   VersusLook::Gold);
        medal->fontStyle = FontStyle::Icon;
        medal->gameObject()->SetActive(false);
        (row == 0 ? p->head1 : p->head2) = head;
        (row == 0 ? p->name1 : p->name2) = name;
        (row == 0 ? p->medal1 : p->medal2) = medal;
    }
    return p;
}

std::string& ShownMessage() {
    // Kept outside the layer, so the last message can still be read after the page and its scene
    // are gone.
    static std::string m;
    return m;
}

}  // namespace

CSMatchLayer* CSMatchLayer::Create(Transform* parent) {
    UiImage* bg = UiKit::Fill(parent, "CSMatchLayer")->AddComponent<UiImage>();
    bg->color = UiColor::Background;
    auto* layer = bg->gameObject()->AddComponent<CSMatchLayer>();
    Transform* r = bg->transform();
    UiKit::Label(r, "Title", T("Text/Championship/TITLE"), UiType::Title, {0.5f, 1.0f}, {560, 70}, {0, -30},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Label(r, "Quarter", T("Text/Championship/QUARTER"), UiType::Small, {0.5f, 0.5f}, {300, 30}, {0, 320},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    // Lays the quarter-finals out two by two: pairings 0 and 1 in the upper row, 2 and 3 in the
    // lower. The winners of the upper row meet in the left semi-final card, those of the lower row
    // in the right one.
    for (int i = 0; i < 4; ++i)
        layer->_quarterfinals[static_cast<std::size_t>(i)] = PairCard(r, {i % 2 == 0 ? -150.0f : 150.0f, i < 2 ? 245.0f : 135.0f});
    UiKit::Label(r, "Semi", T("Text/Championship/SEMI"), UiType::Small, {0.5f, 0.5f}, {300, 30}, {0, 62},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    layer->_semifinals = {PairCard(r, {-150.0f, -5.0f}), PairCard(r, {150.0f, -5.0f})};
    UiKit::Label(r, "Final", T("Text/Championship/FINAL"), UiType::Small, {0.5f, 0.5f}, {300, 30}, {0, -78},
                 TextAnchor::MiddleCenter, VersusLook::Gold, true);
    layer->_final = PairCard(r, {0.0f, -145.0f});
    UiImage* msg = UiKit::Box(r, "Message", {0.5f, 0.0f}, {560, 100}, {0, 170});
    layer->message = UiKit::FillLabel(msg->transform(), "", UiType::Body, true);
    layer->_returnButton = UiKit::MakeButton(r, "Return", T("Text/Versus/CONTINUE"), ButtonKind::Primary, {0.5f, 0.0f},
                                             {300, 88}, {0, 60});
    layer->_returnButton->gameObject()->AddComponent<BotTarget>();
    // The button is a descendant of the layer, so the captured pointer is used by a control that
    // belongs to it.
    layer->_returnButton->onClick.Add([layer] { layer->ReturnBtnCallback(); });
    layer->built = true;
    bg->gameObject()->SetActive(false);
    return layer;
}

const std::string& CSMatchLayer::shownMessage() const { return ShownMessage(); }

// Draws the whole bracket and then decides how the championship goes on. A promoted human gets no
// button, and the next match starts by itself; anyone else gets the button that leaves. Without a
// bracket the page stays as it is.
void CSMatchLayer::OnEnable() {
    if (!built) return;
    CSMatchCore* core = CSMatchCore::share;
    if (!core) return;
    const auto show = [](auto& panels, std::vector<CSMatchGroup>& groups) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            if (i < groups.size()) panels[i]->Show(groups[i]);
            else panels[i]->Clear();
        }
    };
    show(_quarterfinals, core->QuarterfinalGroups());
    show(_semifinals, core->SemifinalGroups());
    // The single final is wrapped in an array so the same lambda can fill it.
    std::array<CSMatchPanel*, 1> finals{_final};
    show(finals, core->FinalGroups());
    std::string text;
    if (core->Promoted()) {
        // Hidden so that the player cannot leave while the match is about to load.
        _returnButton->gameObject()->SetActive(false);
        if (core->Status() == CSStatus::QUARTERFINAL) {
            Debug("1/4 赛开始！");
            text = "Semi-Final I will begin!";
        } else {
            Debug("恭喜进入下一轮！");
            text = "Congratulations! You will move to next round!";
        }
        StartCoroutine(StartMatch());
    } else {
        _returnButton->gameObject()->SetActive(true);
        if (core->Status() == CSStatus::END && core->ChallengeSuccess()) {
            Debug("夺取总冠军");
            text = "Congratulations! You won the tourament!";
        } else if (core->Status() == CSStatus::END) {
            Debug("获取亚军");
            text = "Congratulations! You won the runner up!";
        } else {
            Debug("很遗憾！晋级失败！");
            text = "You lose! Try again win the reward!";
        }
    }
    ShownMessage() = text;
    if (message) message->text = text;
}

// Leaves the bracket in view for a moment, then decides the computer pairings and loads the
// human's court.
Routine CSMatchLayer::StartMatch() {
    // The wait is multiplied by the time scale, so at double speed it asks for 6 seconds instead
    // of 3.
    co_await WaitForSeconds(3.0f * Time::timeScale);
    CSMatchCore* core = CSMatchCore::share;
    // The bracket may have been removed during the wait, or the human may have no pairing in this
    // stage. In both cases no match is loaded.
    if (!core || !core->MyselfGroup()) co_return;
    // The other pairings are settled before the human plays, so DoGroup finds complete scores when
    // the match is over.
    core->DoAI();
    // Mode and scene data are globals, set before the load so that they are in place when the
    // court starts.
    GameGlobal::playMode = ControllerMode::Tournament;
    if (core->court) {
        GameGlobal::sceneData = core->court;
        VersusScenes::LoadCourt(*core->court);
    }
}

// Ends the championship: the bracket is removed and the player is back at the court choice, where
// a new entry charges a new fee.
void CSMatchLayer::ReturnBtnCallback() {
    AudioAssistant::PlayButton();
    CSMatchCore::RemoveCSMatchCore();
    if (CSPanelManager::share) CSPanelManager::share->Show(MainMenuType::TOURNAMENT_SELECT);
}

// ---------------------------------------------------------------------------------------------
// CSMatchStart

CSMatchStart* CSMatchStart::Create(Transform* parent) {
    UiImage* bg = UiKit::Fill(parent, "CSMatchStart")->AddComponent<UiImage>();
    bg->color = UiColor::Background;
    auto* page = bg->gameObject()->AddComponent<CSMatchStart>();
    Transform* r = bg->transform();
    UiKit::Label(r, "Title", T("Text/Championship/TITLE"), UiType::Title, {0.5f, 1.0f}, {560, 70}, {0, -30},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Icon(r, UiIcon::Trophy, 140, {0.5f, 0.5f}, {0, 120}, VersusLook::Gold);
    // The search page shows a fixed status text and a leave button; the page changes by itself
    // when Search is done.
    page->status = UiKit::Label(r, "Status", T("Text/Championship/SEARCHING"), UiType::Heading, {0.5f, 0.5f}, {560, 60},
                                {0, -20}, TextAnchor::MiddleCenter, UiColor::Text, true);
    page->_returnButton = UiKit::MakeButton(r, "Return", T("Text/Versus/LEAVE"), ButtonKind::Secondary, {0.5f, 0.0f},
                                            {260, 88}, {0, 80});
    page->_returnButton->onClick.Add([page] { page->ReturnBtnCallback(); });
    page->built = true;
    bg->gameObject()->SetActive(false);
    return page;
}

void CSMatchStart::OnEnable() {
    if (!built) return;
    // Normally returns the bracket that Choose has just set up. A page opened without that step
    // gets a fresh one, which has no court.
    CSMatchCore::AddCSMatchCore();
    StartCoroutine(Search());
}

Routine CSMatchStart::Search() {
    // The search lasts at least this long, even though the draw needs no waiting.
    co_await WaitForSeconds(3.0f * Time::timeScale);
    // MatchSuccess is set by the draw. The null check matters because leaving the page removes the
    // bracket while this may still be waiting.
    co_await WaitUntil([] { return CSMatchCore::share && CSMatchCore::share->MatchSuccess(); });
    if (CSPanelManager::share) CSPanelManager::share->Show(MainMenuType::TOURNAMENT_MATCH);
}

void CSMatchStart::ReturnBtnCallback() {
    AudioAssistant::PlayClose();
    // Leaving the search drops the bracket together with its chosen court, so the next choice
    // starts from a clean draw.
    CSMatchCore::RemoveCSMatchCore();
    if (CSPanelManager::share) CSPanelManager::share->Show(MainMenuType::TOURNAMENT_SELECT);
}

// ---------------------------------------------------------------------------------------------
// CSScenePageManager

CSScenePageManager* CSScenePageManager::Create(Transform* parent, int page) {
    UiImage* bg = UiKit::Fill(parent, "CSScenePageManager")->AddComponent<UiImage>();
    bg->color = UiColor::Background;
    auto* mgr = bg->gameObject()->AddComponent<CSScenePageManager>();
    Transform* r = bg->transform();
    UiKit::Label(r, "Title", T("Text/Championship/TITLE"), UiType::Title, {0.5f, 1.0f}, {560, 70}, {0, -30},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    int row = 0;
    // Adds one card for each known scene type that has a championship court. `page` is the row
    // whose play button the computer hand should press; a number without a row marks none.
    for (const char* name : k_GameSceneTypeNames) {
        const GameSceneProfile* court = VersusScenes::Court(name);
        // A type without a court is skipped and does not use up a row, so the cards stay without
        // gaps at y 300, 160, 20 and so on.
        if (!court) continue;
        const float y = 300.0f - 140.0f * row;
        UiImage* card = UiKit::Box(r, std::string("Court ") + name, {0.5f, 0.5f}, {560, 120}, {0, y});
        UiImage* pic = UiKit::Shape(card->transform(), "Court", {0.0f, 0.5f}, {150, 96}, UiColor::Track, 12.0f, {12, 0});
        pic->sprite = Sprites::Find(court->sp);
        // White shows the picture in its own colours. Without a picture the card keeps the plain
        // track colour as a placeholder.
        if (pic->sprite) pic->color = glm::vec4(1.0f);
        // The name, the prize and the fee each on a line of their own, clear of the play control.
        UiKit::Label(card->transform(), "Name", T("Text/Versus/Court/" + court->SceneName()), UiType::Heading, {0.0f, 0.5f},
                     {236, 40}, {174, 26}, TextAnchor::MiddleLeft, UiColor::Text, true);
        // Amounts on chips with their currency's icon, so a cash prize never reads as coins.
        UiKit::Label(card->transform(), "PrizeCaption", T("Text/Versus/PRIZE"), UiType::Small, {0.0f, 0.5f}, {96, 26},
                     {174, -12}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
        ScreenKit::MoneyChip(card->transform(), "Prize", court->tourCfg.prize, {0.0f, 0.5f}, {136, 26}, {272, -12});
        UiKit::Label(card->transform(), "FeeCaption", T("Text/Versus/FEE"), UiType::Small, {0.0f, 0.5f}, {96, 26},
                     {174, -40}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
        ScreenKit::MoneyChip(card->transform(), "Fee", court->tourCfg.entryFee, {0.0f, 0.5f}, {136, 26}, {272, -40});
        Button* go = UiKit::MakeButton(card->transform(), "Go", T("Text/Versus/PLAY"), ButtonKind::Primary, {1.0f, 0.5f},
                                       {130, 88}, {-12, 0});
        // Captures the profile by pointer, so the court profiles must live at least as long as
        // this page.
        go->onClick.Add([mgr, court] { mgr->Choose(*court); });
        if (row == page) go->gameObject()->AddComponent<BotTarget>();
        ++row;
    }
    // The way back to the menu, when the menu hosting these pages gives one.
    Button* back = UiKit::MakeButton(r, "Back", UiIcon::Back, ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {20, -20});
    back->onClick.Add([] {
        AudioAssistant::PlayClose();
        if (CSPanelManager::onBack) CSPanelManager::onBack();
    });
    // Visibility is decided once, here, so onBack has to be set before the pages are created. The
    // click handler tests it again, since it may be cleared later.
    back->gameObject()->SetActive(static_cast<bool>(CSPanelManager::onBack));
    bg->gameObject()->SetActive(false);
    return mgr;
}

// Enters a championship: pay, set up the bracket, then show the search. The order matters, as a
// refused payment must leave no bracket behind.
void CSScenePageManager::Choose(const GameSceneProfile& court) {
    AudioAssistant::PlayButton();
    const GameMoney& fee = court.tourCfg.entryFee;
    // The fee is taken as the search starts; short of it, the no-money note and nothing else.
    if (!UserData::share || !UserData::share->TrySpend(fee)) return;
    GameGlobal::sceneData = &court;
    // Created before the search page opens, so that page finds this bracket and does not make one
    // without a court.
    CSMatchCore* core = CSMatchCore::AddCSMatchCore();
    // Needed before the draw, which takes the rivals' strength from the court, and later for the
    // prize and for loading the scene.
    core->court = &court;
    // Kept for the run report; the money itself was taken above.
    core->feePaid = fee.num;
    if (CSPanelManager::share) CSPanelManager::share->Show(MainMenuType::TOURNAMENT_SEARCH);
}

// ---------------------------------------------------------------------------------------------
// CSPanelManager

CSPanelManager* CSPanelManager::Open(Transform* parent, MainMenuType page, int court) {
    // Builds all three pages at once, each inactive, and then shows the requested one. Later page
    // changes just switch them on and off. `court` is passed on as the row for the computer hand.
    Canvas* canvas = Canvas::Create("ChampionshipCanvas", 20, parent);
    auto* mgr = canvas->gameObject()->AddComponent<CSPanelManager>();
    mgr->select = CSScenePageManager::Create(canvas->transform(), court);
    mgr->search = CSMatchStart::Create(canvas->transform());
    mgr->bracket = CSMatchLayer::Create(canvas->transform());
    mgr->Show(page);
    return mgr;
}

// The requested page is corrected to fit the bracket before anything is switched. Asking for the
// search in the middle of the semi-finals shows the bracket page.
void CSPanelManager::Show(MainMenuType page) {
    // A bracket that has been drawn is shown rather than searched for again.
    if (page == MainMenuType::TOURNAMENT_SEARCH && CSMatchCore::share && CSMatchCore::share->Status() != CSStatus::NONE)
        page = MainMenuType::TOURNAMENT_MATCH;
    // Without a bracket there is nothing to show or play, so the player lands on the court choice.
    // This check comes second because the one above may just have changed the page.
    if (page == MainMenuType::TOURNAMENT_MATCH && !CSMatchCore::share) page = MainMenuType::TOURNAMENT_SELECT;
    // At most one page ends up active, and a page value outside these three hides them all.
    // Switching a page on lets its OnEnable read the current bracket, so the bracket must be up to
    // date before Show is called.
    select->gameObject()->SetActive(page == MainMenuType::TOURNAMENT_SELECT);
    search->gameObject()->SetActive(page == MainMenuType::TOURNAMENT_SEARCH);
    bracket->gameObject()->SetActive(page == MainMenuType::TOURNAMENT_MATCH);
}

}  // namespace swish
