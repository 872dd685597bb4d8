/*
 * Builds the canvas of a single-player match and connects it to the match's controller. Create
 * makes the screens one after another by the same recipe: a closed panel with an animator, the
 * component that runs the screen, its labels and controls stored in that component's fields, and
 * clicks bound to its methods. What a controller needs later is kept in private fields, and Wire
 * copies it over, so Create has to run first and Wire before the controller opens a panel. From
 * then on panels are opened and closed through the panel manager by their animators, while presses
 * go to the screen components. GotoStartScene is the way out of a match and needs no instance.
 */
#include "modes/single/SingleUIManager.h"

#include "audio/AudioAssistant.h"
#include "journey/LevelTargetPanel.h"
#include "modes/single/ChallengeController.h"
#include "modes/single/ChallengeScorePage.h"
#include "modes/single/ChallengeUIManager.h"
#include "modes/single/MissionDisplay.h"
#include "modes/single/MissionFailed.h"
#include "modes/single/MissionSucceed.h"
#include "modes/single/SingleExtraUIManager.h"
#include "modes/single/SingleGameOverUIManager.h"
#include "modes/single/SingleMainMenu.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SinglePauseUIManager.h"
#include "modes/single/SingleScreenText.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScreen.h"
#include "player/ShotChartView.h"
#include "session/GameGlobal.h"
#include "session/GameSceneManager.h"
#include "shooting/GoalReplay.h"
#include "shooting/HoopCore.h"
#include "shooting/PausePanel.h"
#include "shooting/PlusScoreText.h"
#include "shooting/ScoreAnimate.h"
#include "ui/PanelManager.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

using single_screen::FillStatistics;
using single_screen::Grouped;
using single_screen::T;

// A screen: a panel object that starts closed, with the standard open and close animation.
GameObject* Screen(Transform* root, const std::string& name, bool dim = true) {
    // The object fills its parent, so a box placed at its centre is centred on the canvas, and a
    // control placed on the object itself can sit at the edge of the screen.
    GameObject* go = UiKit::Fill(root, name);
    // The dim layer is made before the caller adds the box, which makes it the first child. The
    // header goes without it, because the court has to stay clear during play.
    if (dim) UiKit::Dim(go->transform());
    go->AddComponent<Animator>()->controller = AnimatorController::PanelOpenClose();
    go->AddComponent<UiScreen>();  // the report names the screen on top by its object's name
    // Closed from the start: callers add the screen's component and fill its fields on an inactive
    // object, so a half-built screen is not on show.
    go->SetActive(false);
    return go;
}

// The position is an offset from the parent's centre with y pointing up: {0, -200} lies 200 below
// it. Size and position come in the opposite order to MakeButton, which takes the size first.
Button* Btn(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind, glm::vec2 pos,
            glm::vec2 size = {360, 88}) {
    return UiKit::MakeButton(parent, name, label, kind, {0.5f, 0.5f}, size, pos);
}

// A control the computer hand presses when it plays a match to its end.
void BotPress(Button* b, int priority) { b->gameObject()->AddComponent<BotTarget>()->priority = priority; }

// The click sound is started before the action, because the action may close the screen or lead
// out of the match. The actions capture their screen component as a bare pointer; this holds
// because each button hangs below the object that carries the component.
void OnClick(Button* b, std::function<void()> f) {
    b->onClick.Add([f = std::move(f)] {
        AudioAssistant::PlayButton();
        f();
    });
}

// The eight statistics as rows of a caption and a number; text 0 is the big score above them.
std::array<Text*, 8> StatisticRows(Transform* box, float top) {
    // The order has to match SingleStatistics, since captions and numbers are paired by index
    // alone. Entry 0 belongs to the big score, which gets no caption row but keeps the others
    // aligned; entry 6 is the score once more, as a row.
    static const std::array<const char*, 8> captions = {"SCORE", "BEST",     "SHOTS",  "GOALS",
                                                        "CLEAN", "ACCURACY", "POINTS", "COMBO"};
    std::array<Text*, 8> texts{};
    texts[0] = UiKit::Label(box, "Score", "0", UiType::Score, {0.5f, 1}, {480, 70}, {0, top}, TextAnchor::MiddleCenter,
                            UiColor::Text, true);
    for (int i = 1; i < 8; ++i) {
        // Row 1 starts 110 below the top of the big score: 70 for its height and one step of 40.
        // With top at -90 the rows run from -200 for BEST to -440 for COMBO.
        const float y = top - 70.0f - 40.0f * static_cast<float>(i);
        // Caption and value are each 220 wide and centred at -110 and 110, so they meet in the
        // middle: captions read from the left edge, numbers end at the right one.
        UiKit::Label(box, std::string("Caption") + std::to_string(i), T(captions[i]), UiType::Small, {0.5f, 1},
                     {220, 36}, {-110, y}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
        texts[i] = UiKit::Label(box, std::string("Value") + std::to_string(i), "0", UiType::Body, {0.5f, 1}, {220, 36},
                                {110, y}, TextAnchor::MiddleRight, UiColor::Text, true);
    }
    return texts;
}

// Makes one ladder card, with the component on the background's own object, so moving that object
// moves the number, the caption and the tags together. Caption and score are filled in later
// through Show.
ChallengeScorePage* Card(Transform* parent, const std::string& name, glm::vec2 pos) {
    UiImage* bg = UiKit::Shape(parent, name, {0.5f, 0.5f}, {190, 220}, UiColor::Background, 24.0f, pos);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = UiColor::Track;
    auto* card = bg->gameObject()->AddComponent<ChallengeScorePage>();
    Transform* t = bg->transform();
    card->_captionText = UiKit::Label(t, "Caption", "", UiType::Small, {0.5f, 1}, {180, 34}, {0, -14},
                                      TextAnchor::MiddleCenter, UiColor::TextSecondary);
    card->_scoreText = UiKit::Label(t, "Score", "0", UiType::Score, {0.5f, 0.5f}, {180, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    // All three tags take the same spot at the card's lower edge, so two active at once would
    // cover each other. They start hidden, and a card carries no verdict until SetTags gives it
    // one.
    auto tag = [t](const char* name, const std::string& text, glm::vec4 colour) {
        UiImage* img = UiKit::Shape(t, name, {0.5f, 0}, {160, 40}, colour, 18.0f, {0, 16});
        UiKit::FillLabel(img->transform(), text, UiType::Small, true);
        img->gameObject()->SetActive(false);
        return img->gameObject();
    };
    card->_successTag = tag("Success", T("PASSED"), UiColor::Success);
    card->_failTag = tag("Fail", T("FAILED"), UiColor::Warning);
    card->_newTag = tag("New", T("NEXT"), UiColor::Primary);
    return card;
}

}  // namespace

// Leaves the match for a page of the start scene. The page is stored before any branch, so it is
// already in GameGlobal whichever way the next scene gets loaded.
void SingleUIManager::GotoStartScene(MainMenuType page) {
    GameGlobal::mainMenuType = page;
    // Both are needed for the normal way: the scene manager to make the change and a start scene
    // to go to. If either is absent, the engine loads a scene directly below.
    if (GameSceneManager::share && Engine::HasScene(GameSceneManager::k_StartScene)) {
        GameSceneManager::share->GotoStartScene(page);
        return;
    }
    Engine* engine = Engine::current();
    // Without a running engine nothing can be loaded; the call ends with only the page remembered.
    if (!engine) return;
    // No menus in this run: a fresh match of the same kind.
    engine->LoadScene(Engine::HasScene(GameSceneManager::k_StartScene) ? GameSceneManager::k_StartScene
                                                                        : engine->activeScene());
}

// Builds everything once and returns the component, which belongs to the canvas object. The result
// is not yet tied to a controller; the caller has to pass one to Wire.
SingleUIManager* SingleUIManager::Create() {
    Canvas* canvas = Canvas::Create("SingleCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<SingleUIManager>();
    ui->panels = canvas->gameObject()->AddComponent<PanelManager>();

    // Header: a main panel without the dim layer.
    GameObject* head = Screen(root, "SingleMainMenu", false);
    auto* header = head->AddComponent<SingleMainMenu>();
    // The shared pause, while the header shows: the pause screen follows the match's pause, so the
    // button and the back key act alike; it opens over the header through the mode's panels.
    head->AddComponent<PausePanel>()->show = [](bool shown) {
        // Looked up at every pause and not captured, because the controller receives its panels
        // from Wire only after Create has returned. With no controller on show, or one without its
        // panels, a pause opens no screen.
        SingleModeController* c = CurrentSingleController();
        if (!c || !c->_pauseMenu || !c->_menuManager) return;
        if (shown) c->_menuManager->OpenSubPanel(c->_pauseMenu);
        else c->_menuManager->CloseSubPanel(c->_pauseMenu);
    };
    ui->header = header;
    Transform* h = head->transform();
    // Under the banner's strip, which a match keeps along the top.
    const float strip = SafeArea::TopInset();
    UiImage* bar = UiKit::Shape(h, "Bar", {0.5f, 1}, {640, 150}, UiColor::Panel, 0.0f, {0, -strip});
    bar->rectTransform()->SpanWidth();  // the score and the limit at a wide screen's corners
    header->_nameText = UiKit::Label(bar->transform(), "Name", "", UiType::Small, {0, 1}, {240, 30}, {24, -14},
                                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
    header->_nameText->richText = false;  // a name shows as typed
    header->_scoreText = UiKit::Label(bar->transform(), "Score", "0", UiType::Score, {0, 1}, {240, 64}, {24, -44},
                                      TextAnchor::MiddleLeft, UiColor::Text, true);
    header->_fireBar = UiKit::Bar(bar->transform(), "Fire", {0, 1}, 220, HexColor(0xFF5A1F), {24, -118});
    // The meter is 220 wide and starts at 24, so it ends at 244 and the mark follows 8 further on.
    // The field holds the label's object and not its text, as the mark is only switched on and
    // off.
    header->_fireMark = UiKit::Label(bar->transform(), "FireMark", T("FIRE"), UiType::Small, {0, 1}, {120, 30},
                                     {252, -110}, TextAnchor::MiddleLeft, HexColor(0xFFD23F), true)
                            ->gameObject();
    header->_fireMark->SetActive(false);
    // Makes one limit display and returns two handles: the panel, to show or hide icon, caption
    // and number as a whole, and the text that takes the changing number.
    auto chip = [&](const char* name, const std::string& icon, const std::string& caption, float x) {
        GameObject* panel = UiKit::Rect(bar->transform(), name, {0.5f, 1}, {130, 110}, {x, -20});
        UiKit::Icon(panel->transform(), icon, 22, {0.5f, 1}, {-40, -8}, UiColor::TextSecondary);
        UiKit::Label(panel->transform(), "Caption", caption, UiType::Small, {0.5f, 1}, {100, 30}, {28, -8},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        Text* value = UiKit::Label(panel->transform(), "Value", "0", 44, {0.5f, 1}, {130, 56}, {0, -44},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
        return std::pair{panel, value};
    };
    static const std::string kClock = "\xEF\x80\x97";   // clock-o
    static const std::string kBall = "\xEF\x84\x91";    // circle
    static const std::string kTarget = "\xEF\x85\x80";  // dot-circle-o
    auto [timePanel, timeText] = chip("TimePanel", kClock, T("TIME"), 60);
    // Balls and time share the offset 60, so only one of them can be on show. The target stands at
    // -80: with chips 130 wide it ends at -15 and its neighbour begins at -5, which lets it appear
    // beside either.
    auto [ballPanel, ballText] = chip("BallPanel", kBall, T("BALLS"), 60);
    auto [targetPanel, targetText] = chip("TargetPanel", kTarget, T("TARGET"), -80);
    header->_timePanel = timePanel;
    header->_ballPanel = ballPanel;
    header->_targetPanel = targetPanel;
    // The header and the controller hold the same time text: the header gets it here, the
    // controller through Wire. A change to how one of them writes it shows in the other's output.
    header->_timeText = timeText;
    header->_pauseButton = UiKit::MakeButton(bar->transform(), "Pause", UiIcon::Pause, ButtonKind::Icon, {1, 1},
                                             {88, 88}, {-24, -30});
    header->_pauseButton->onClick.Add([header] {
        AudioAssistant::PlayButton();
        header->OpenPause();
    });
    // The hoop's bonus as a chip under the header: a bank shot collects it.
    UiImage* bonus = UiKit::Shape(h, "HoopBonus", {0.5f, 1}, {300, 56}, HexColor(0x0B132B, 0.8f), 18.0f, {0, -166 - strip});
    bonus->outlineWidth = 2.0f;
    bonus->outlineColor = UiColor::Highlight;
    ui->header->_hoopBonusText = UiKit::Label(bonus->transform(), "Value", "", UiType::Body, {0.5f, 0.5f}, {140, 50},
                                              {-70, 0}, TextAnchor::MiddleCenter, UiColor::Highlight, true);
    UiKit::Label(bonus->transform(), "Hint", T("BANK SHOT"), UiType::Small, {0.5f, 0.5f}, {150, 50}, {70, 0},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    header->_hoopBonus = bonus->gameObject();
    header->_hoopBonus->SetActive(false);
    // The header fills the whole canvas while the match is played underneath, so presses outside
    // its controls must get through to the court. Otherwise the header could swallow the player's
    // throws.
    UiKit::PassPointerThrough(h);

    // The countdown and the goal pop-up float over the court.
    Text* countDown = UiKit::Label(root, "CountDown", "3", UiType::Countdown, {0.5f, 0.5f}, {400, 220}, {0, 60},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
    countDown->dropShadow = true;
    countDown->gameObject()->SetActive(false);
    GameObject* pop = UiKit::Rect(root, "GoalScore", {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = UiKit::Label(pop->transform(), "Points", "", UiType::Score, {0.5f, 1}, {480, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_descText = UiKit::Label(pop->transform(), "Desc", "", UiType::Heading, {0.5f, 0}, {480, 44}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Highlight, true);
    plus->_scoreText->dropShadow = plus->_descText->dropShadow = true;
    plus->_colors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    plus->_descColors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    pop->AddComponent<ScoreAnimate>()->followHoop = true;  // beside the ring, under the top bar
    // Hidden only after both components and both labels are in place. The pop-up is no panel: it
    // has no panel animator, and the controller reaches it through the PlusScoreText handed over
    // in Wire.
    pop->SetActive(false);
    ui->header->_scoreText->dropShadow = true;

    // Keep references the controllers take in Wire.
    ui->_countDown = countDown;
    ui->_plus = plus;
    ui->_timeText = timeText;
    // The header component has the panels of the ball and target chips but not their number texts.
    // These two fields are the pointers Create keeps to them, and Wire depends on them.
    ui->_ballText = ballText;
    ui->_targetText = targetText;

    // Pause.
    {
        GameObject* s = Screen(root, "SinglePause");
        auto* m = s->AddComponent<SinglePauseUIManager>();
        ui->pause = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 760});
        UiKit::Label(box->transform(), "Title", T("PAUSED"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -24},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_infoTexts = StatisticRows(box->transform(), -90);
        Button* cont = Btn(box->transform(), "Continue", T("CONTINUE"), ButtonKind::Primary, {0, -200});
        // Two buttons of 170 at -95 and 95 leave 20 between them and together span 360, the
        // default width of the Continue button above.
        Button* replay = Btn(box->transform(), "Replay", T("REPLAY"), ButtonKind::Secondary, {-95, -300}, {170, 80});
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {95, -300}, {170, 80});
        OnClick(cont, [m] { m->Continue(); });
        OnClick(replay, [m] { m->Replay(); });
        OnClick(home, [m] { m->Home(); });
        // The animator, not the screen component, is the handle by which the panel manager opens
        // and closes a panel. It was added in Screen, and this field carries it to Wire.
        ui->_pauseAnim = s->GetComponent<Animator>();
    }

    // Relive offer.
    {
        GameObject* s = Screen(root, "SingleExtra");
        auto* m = s->AddComponent<SingleExtraUIManager>();
        ui->extra = m;
        // Time and price are copied from the tuning once, replacing the defaults of 5 seconds and
        // 2 cash in the class. Tuning changed after the canvas is built does not reach this offer.
        m->_stayTime = SingleModeController::Tuning().stayTime;
        m->_extraCost = SingleModeController::Tuning().extraCost;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 560});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("KEEP GOING?"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_extraText = UiKit::Label(b, "Extra", "", UiType::Heading, {0.5f, 1}, {500, 50}, {0, -100},
                                     TextAnchor::MiddleCenter, UiColor::Highlight, true);
        m->_progressImage = UiKit::Bar(b, "Countdown", {0.5f, 1}, 440, UiColor::Primary, {0, -170});
        // The video and cash controls have places of their own, at 10 and -90, so the offer can
        // show both or either one without moving anything.
        Button* video = Btn(b, "Video", T("WATCH VIDEO"), ButtonKind::Primary, {0, 10});
        UiKit::Icon(video->transform(), UiIcon::Video, 30, {0, 0.5f}, {36, 0});
        m->_videoImage = video->gameObject();
        Button* use = Btn(b, "Use", T("CONTINUE"), ButtonKind::Primary, {0, -90});
        m->_useText = use->gameObject();
        // The price tag is a child of the cash button and therefore disappears with it. Its own
        // object is kept as well, so the tag can be hidden while the button stays.
        UiImage* cost = UiKit::Shape(use->transform(), "Cost", {1, 0.5f}, {90, 56}, HexColor(0x0B132B, 0.6f), 14.0f,
                                     {-14, 0});
        UiKit::Icon(cost->transform(), UiIcon::Cash, 22, {0, 0.5f}, {18, 0}, UiColor::Cash);
        // The 2 is only the text at building time and is not tied to _extraCost; a tuned price
        // shows once the field's value is written here.
        m->_costText = UiKit::Label(cost->transform(), "Value", "2", UiType::Body, {1, 0.5f}, {50, 50}, {-6, 0},
                                    TextAnchor::MiddleRight, UiColor::Cash, true);
        m->_costBg = cost->gameObject();
        Button* no = Btn(b, "NoThanks", T("NO THANKS"), ButtonKind::Secondary, {0, -190});
        OnClick(video, [m] { m->Video(); });
        OnClick(use, [m] { m->Use(); });
        OnClick(no, [m] { m->NoUse(); });
        // Of the three answers only the refusal is marked, so the computer hand declines the offer
        // and spends neither cash nor a video on it.
        BotPress(no, 5);
        ui->_extraAnim = s->GetComponent<Animator>();
    }

    // Result.
    {
        GameObject* s = Screen(root, "SingleGameOver");
        auto* m = s->AddComponent<SingleGameOverUIManager>();
        ui->gameOver = m;
        // Lowered by half the inset, which centres the box in the space left under the top strip:
        // an inset of 100 moves it down by 50.
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 820}, {0, -SafeArea::TopInset() / 2.0f});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("GAME OVER"), UiType::Title, {0.5f, 1}, {500, 60}, {0, -24},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_infoTexts = StatisticRows(b, -90);
        // The big score starts at 90 and is 70 tall, so it ends at 160 and the tag comes 8 below
        // it. A taller score or another top for the rows means moving the tag too.
        UiImage* tag = UiKit::Shape(b, "HighScore", {0.5f, 1}, {240, 44}, UiColor::Highlight, 18.0f, {0, -168});
        UiKit::FillLabel(tag->transform(), T("NEW RECORD!"), UiType::Body, true)->color = UiColor::Background;
        m->_highScoreTag = tag->gameObject();
        m->_highScoreTag->SetActive(false);
        // The last statistics row begins at 440 and is 36 tall, ending at 476, so the reward at
        // 530 stays clear of it. One more row of 40 would end at 516 and still fit.
        UiImage* reward = UiKit::Shape(b, "Reward", {0.5f, 1}, {300, 60}, UiColor::Background, 18.0f, {0, -530});
        UiKit::Icon(reward->transform(), UiIcon::Coin, 30, {0, 0.5f}, {40, 0}, UiColor::Coin);
        m->_rewardText = UiKit::Label(reward->transform(), "Value", "0", UiType::Heading, {0.5f, 0.5f}, {120, 56},
                                      {-10, 0}, TextAnchor::MiddleRight, UiColor::Coin, true);
        UiKit::Label(reward->transform(), "Unit", T("COINS"), UiType::Small, {0.5f, 0.5f}, {90, 56}, {100, 0},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        Button* cont = Btn(b, "Continue", T("CONTINUE"), ButtonKind::Primary, {0, -240});
        Button* replay = Btn(b, "Replay", T("REPLAY"), ButtonKind::Secondary, {0, -340});
        // Continue calls Home on this screen, whereas the button of the same name in the pause
        // screen calls Continue. The match is over here, so there is nothing to resume.
        OnClick(cont, [m] { m->Home(); });
        OnClick(replay, [m] { m->Replay(); });
        BotPress(cont, 1);
        m->_shotChart = ShotChartSwitch::Create(b, 560.0f, 92.0f, 410.0f);
        // Placed on the screen object and not in the box, so it is anchored to the bottom of the
        // screen yet still vanishes together with the result.
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_gameOverAnim = s->GetComponent<Animator>();
    }

    // Challenge ladder.
    {
        GameObject* s = Screen(root, "ChallengeLadder");
        auto* m = s->AddComponent<ChallengeUIManager>();
        ui->challenge = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {600, 800});
        Transform* b = box->transform();
        m->_titleText = UiKit::Label(b, "Title", T("CHALLENGE"), UiType::Title, {0.5f, 1}, {540, 60}, {0, -24},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_levelText = UiKit::Label(b, "Level", "", UiType::Heading, {0.5f, 1}, {540, 44}, {0, -90},
                                     TextAnchor::MiddleCenter, UiColor::Primary, true);
        // The cards slide inside a window as wide as two cards.
        GameObject* strip = UiKit::Rect(b, "Cards", {0.5f, 1}, {440, 260}, {0, -150});
        // Without the mask the waiting third card would be visible beside the box's other content,
        // and cards would show outside the window while they slide.
        strip->AddComponent<RectMask>();
        m->_targetCard = Card(strip->transform(), "Target", {-110, 0});
        m->_scoreCard = Card(strip->transform(), "Score", {110, 0});
        // The cards stand k_CardStep, 220, apart, and the window reaches from -220 to 220. This
        // card covers 235 to 425 and is out of sight; one step to the left puts it at 110, the
        // score card at -110 and the target card at -330, outside. Keep these positions and the
        // constant in agreement.
        m->_nextCard = Card(strip->transform(), "Next", {330, 0});
        UiImage* mark = UiKit::Shape(b, "Checkpoint", {0.5f, 1}, {260, 40}, UiColor::Success, 18.0f, {0, -420});
        UiKit::FillLabel(mark->transform(), T("CHECKPOINT"), UiType::Small, true)->color = UiColor::Background;
        m->_checkpointMark = mark->gameObject();
        m->_checkpointMark->SetActive(false);
        UiImage* reward = UiKit::Shape(b, "Reward", {0.5f, 1}, {260, 50}, UiColor::Background, 18.0f, {0, -470});
        UiKit::Icon(reward->transform(), UiIcon::Coin, 26, {0, 0.5f}, {34, 0}, UiColor::Coin);
        m->_rewardText = UiKit::Label(reward->transform(), "Value", "", UiType::Heading, {0.5f, 0.5f}, {110, 46},
                                      {-10, 0}, TextAnchor::MiddleRight, UiColor::Coin, true);
        UiKit::Label(reward->transform(), "Unit", T("COINS"), UiType::Small, {0.5f, 0.5f}, {80, 46}, {90, 0},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        m->_rewardLine = reward->gameObject();
        m->_checkpointText = UiKit::Label(b, "CheckpointLevel", "", UiType::Small, {0.5f, 1}, {540, 34}, {0, -430},
                                          TextAnchor::MiddleCenter, UiColor::TextSecondary);
        // The hint covers 420 to 510 below the top, the same area as the checkpoint mark at 420,
        // the checkpoint line at 430 and the reward at 470. It cannot be read together with them,
        // so whoever fills it has to leave those empty or hidden.
        m->_hintText = UiKit::Label(b, "Hint", "", UiType::Body, {0.5f, 1}, {520, 90}, {0, -420},
                                    TextAnchor::MiddleCenter, UiColor::TextSecondary);
        m->_hintText->wrap = true;
        // The four menus lie on the same spot and start inactive; the state of the ladder decides
        // which one is shown. Button offsets count from the menu's centre, so rows at 100, 0 and
        // -100 fit its height of 300.
        auto menu = [b](const char* name) {
            GameObject* g = UiKit::Rect(b, name, {0.5f, 0}, {560, 300}, {0, 20});
            g->SetActive(false);
            return g;
        };
        m->_menu1 = menu("New");
        m->_menu2 = menu("Continue");
        m->_menu3 = menu("Failed");
        m->_menu4 = menu("Passed");
        Button* play1 = Btn(m->_menu1->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, 40});
        Button* home1 = Btn(m->_menu1->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -60});
        Button* play2 = Btn(m->_menu2->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, 90});
        Button* reset2 = Btn(m->_menu2->transform(), "Reset", T("START OVER"), ButtonKind::Secondary, {0, -10});
        Button* home2 = Btn(m->_menu2->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -110});
        Button* retryCash = Btn(m->_menu3->transform(), "RetryCash", T("RETRY"), ButtonKind::Primary, {0, 100});
        UiImage* cost = UiKit::Shape(retryCash->transform(), "Cost", {1, 0.5f}, {90, 56}, HexColor(0x0B132B, 0.6f),
                                     14.0f, {-14, 0});
        UiKit::Icon(cost->transform(), UiIcon::Cash, 22, {0, 0.5f}, {18, 0}, UiColor::Cash);
        m->_retryCostText = UiKit::Label(cost->transform(), "Value", "2", UiType::Body, {1, 0.5f}, {50, 50}, {-6, 0},
                                         TextAnchor::MiddleRight, UiColor::Cash, true);
        // It takes exactly the place of the cash retry, so one of the two has to be hidden
        // whenever this menu is open. _videoOffered records that the video is the one on show.
        Button* retryVideo = Btn(m->_menu3->transform(), "RetryVideo", T("RETRY"), ButtonKind::Primary, {0, 100});
        UiKit::Icon(retryVideo->transform(), UiIcon::Video, 30, {0, 0.5f}, {36, 0});
        m->_retryCash = retryCash->gameObject();
        m->_retryVideo = retryVideo->gameObject();
        Button* back3 = Btn(m->_menu3->transform(), "Return", T("CHECKPOINT"), ButtonKind::Secondary, {-95, 0}, {170, 80});
        Button* reset3 = Btn(m->_menu3->transform(), "Reset", T("START OVER"), ButtonKind::Secondary, {95, 0}, {170, 80});
        Button* home3 = Btn(m->_menu3->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -100});
        Button* next4 = Btn(m->_menu4->transform(), "Next", T("NEXT LEVEL"), ButtonKind::Primary, {0, 40});
        Button* home4 = Btn(m->_menu4->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -60});
        // The three buttons run the same Play, which is not told which was pressed. A new ladder,
        // a continued one and the next level have to be told apart from the ladder's own state.
        for (Button* p : {play1, play2, next4}) OnClick(p, [m] { m->Play(); });
        for (Button* p : {home1, home2, home3, home4}) OnClick(p, [m] { m->GoStartMenu(); });
        for (Button* p : {reset2, reset3}) OnClick(p, [m] { m->ResetGame(); });
        OnClick(back3, [m] { m->ReturnLevel(); });
        OnClick(retryCash, [m] { m->RetryLevel(); });
        OnClick(retryVideo, [m] { m->RetryVideo(); });
        BotPress(play1, 5);
        BotPress(play2, 5);
        // After a level, passed or failed, the computer hand goes home: neither the retries nor
        // the next level are marked. It therefore plays a single level and cannot climb or pay
        // without end.
        BotPress(home3, 1);
        BotPress(home4, 1);
        ui->_challengeAnim = s->GetComponent<Animator>();
    }

    // Mission briefing, success and failure.
    {
        GameObject* s = Screen(root, "MissionDisplay");
        auto* m = s->AddComponent<MissionDisplay>();
        ui->missionDisplay = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 460});
        m->_titleText = UiKit::Label(box->transform(), "Title", "", UiType::Title, {0.5f, 1}, {500, 60}, {0, -30},
                                     TextAnchor::MiddleCenter, UiColor::Text, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Heading, {0.5f, 1}, {500, 140}, {0, -100});
        m->_descText->wrap = true;
        m->_bonusText = UiKit::Label(box->transform(), "Bonus", "", UiType::Body, {0.5f, 1}, {500, 40}, {0, -250},
                                     TextAnchor::MiddleCenter, UiColor::Coin, true);
        Button* play = Btn(box->transform(), "Play", T("PLAY"), ButtonKind::Primary, {0, -160});
        OnClick(play, [m] { m->Play(); });
        // The briefing's only button, so the computer hand needs it marked to get a mission
        // started at all.
        BotPress(play, 5);
        ui->_missionDisplayAnim = s->GetComponent<Animator>();
    }
    {
        GameObject* s = Screen(root, "MissionSucceed");
        auto* m = s->AddComponent<MissionSucceed>();
        ui->missionSucceed = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 520});
        UiKit::Icon(box->transform(), UiIcon::Trophy, 64, {0.5f, 1}, {0, -60}, UiColor::Coin);
        UiKit::Label(box->transform(), "Title", T("MISSION COMPLETE"), UiType::Title, {0.5f, 1}, {520, 60}, {0, -120},
                     TextAnchor::MiddleCenter, UiColor::Success, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Body, {0.5f, 1}, {500, 90}, {0, -180});
        m->_descText->wrap = true;
        m->_bonusText = UiKit::Label(box->transform(), "Bonus", "", UiType::Heading, {0.5f, 1}, {500, 44}, {0, -280},
                                     TextAnchor::MiddleCenter, UiColor::Coin, true);
        UiKit::Label(box->transform(), "Hint", T("COLLECT IN MISSIONS"), UiType::Small, {0.5f, 1}, {500, 30},
                     {0, -322}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        Button* next = Btn(box->transform(), "Next", T("MISSIONS"), ButtonKind::Primary, {0, -130}, {250, 88});
        // This placement replaces the one given on creation. At -135 and 135 the two buttons of
        // 250 leave 20 between them and span 520 of the box's 560.
        next->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {250, 88}, {-135, -190});
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {135, -190}, {250, 88});
        OnClick(next, [m] { m->Next(); });
        OnClick(home, [m] { m->GoMenu(); });
        BotPress(next, 1);
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_missionSucceedAnim = s->GetComponent<Animator>();
    }
    {
        GameObject* s = Screen(root, "MissionFailed");
        auto* m = s->AddComponent<MissionFailed>();
        ui->missionFailed = m;
        UiImage* box = UiKit::Box(s->transform(), "Box", {0.5f, 0.5f}, {560, 560});
        UiKit::Label(box->transform(), "Title", T("MISSION FAILED"), UiType::Title, {0.5f, 1}, {520, 60}, {0, -40},
                     TextAnchor::MiddleCenter, UiColor::Warning, true);
        m->_descText = UiKit::Label(box->transform(), "Desc", "", UiType::Body, {0.5f, 1}, {500, 90}, {0, -110});
        m->_descText->wrap = true;
        Button* retry = Btn(box->transform(), "Retry", T("RETRY"), ButtonKind::Primary, {0, 10});
        Button* skip = Btn(box->transform(), "Skip", "", ButtonKind::Secondary, {0, -90});
        UiKit::Icon(skip->transform(), UiIcon::Coin, 26, {0, 0.5f}, {40, 0}, UiColor::Coin);
        // The button was made with an empty label, and that label is fetched here so the skip
        // price can be written into it later. The lookup is by type, so another Text placed ahead
        // of the label inside the button could be found instead.
        m->_skipText = skip->gameObject()->GetComponentInChildren<Text>();
        m->_skipButton = skip;
        Button* home = Btn(box->transform(), "Home", T("HOME"), ButtonKind::Secondary, {0, -190});
        OnClick(retry, [m] { m->Retry(); });
        OnClick(skip, [m] { m->Skip(); });
        OnClick(home, [m] { m->Home(); });
        // Leaving is the marked choice: a marked retry could keep the computer hand on one mission
        // for ever, and a marked skip would spend the player's coins.
        BotPress(home, 1);
        AddWatchLastGoalButton(s->transform(), s, {0.5f, 0}, {0, 8}, {300, 56});
        ui->_missionFailedAnim = s->GetComponent<Animator>();
    }
    ui->_headerAnim = head->GetComponent<Animator>();
    ui->_levelTarget = LevelTargetPanel::Create(root);
    return ui;
}

// Copies pointers and nothing else: the objects stay with the canvas, and the controller may use
// them only as long as it exists. Several controllers can be wired to the same screens, as nothing
// here is used up.
void SingleUIManager::Wire(SingleModeController& c) {
    c._menuManager = panels;
    c._mainMenu = _headerAnim;
    c._extraMenu = _extraAnim;
    c._gameOverMenu = _gameOverAnim;
    c._missionDisplay = _missionDisplayAnim;
    c._missionSucceed = _missionSucceedAnim;
    c._missionFailed = _missionFailedAnim;
    c._pauseMenu = _pauseAnim;
    c._countDownText = _countDown;
    c._timeText = _timeText;
    c._ballText = _ballText;
    c._plusScoreText = _plus;
    c._levelTargetPanel = _levelTarget;
}

void SingleUIManager::Wire(ChallengeController& c) {
    // The cast picks the overload for the base class. Without it the call would choose this same
    // function again and never end.
    Wire(static_cast<SingleModeController&>(c));
    c._challengeMenu = _challengeAnim;
    // The target number goes to the challenge controller alone; the base overload leaves it out,
    // so a controller of another variant gets no text for it here.
    c._targetText = _targetText;
}

}  // namespace swish
