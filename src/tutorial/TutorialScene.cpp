/*
 * Registers the tutorial scene and builds its screen in code. Build puts the controller on an
 * inactive object inside the court, BuildScreen creates the widgets and stores pointers to them in
 * the controller, and only then is the object switched on. From there the controller shows and
 * hides the parts step by step, and the buttons call back into it. Among parts with the same
 * parent, the order of creation matters, since later ones draw over earlier ones.
 */
#include "tutorial/TutorialScene.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtScene.h"
#include "shooting/GoalReplay.h"
#include "shooting/PlusScoreText.h"
#include "shooting/ScoreAnimate.h"
#include "tutorial/NewGuideController.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
const std::string kHandUp = "\xEF\x82\xA6";  // hand-o-up
const std::string kBall = "\xEF\x84\x91";    // circle
}  // namespace

// The tuning is loaded before the scene is registered, so a controller built by this scene finds
// the configured values in its Awake. Build is handed over as a callback for the engine to run.
void TutorialScene::Register() {
    NewGuideController::LoadConfig();
    CourtScene::RegisterCourts();
    Engine::RegisterScene(k_Scene, [] { Build(); });
}

// Sets the mode and the S1 profile and leaves the loading to the caller, who gets the scene's
// name. Without a GameSceneAssistant the scene data stays as it was.
const char* TutorialScene::Select() {
    GameGlobal::playMode = ControllerMode::NewGuide;
    if (GameSceneAssistant::share) GameGlobal::sceneData = GameSceneAssistant::share->GetGameSceneProfileByType(GameSceneType::S1);
    return k_Scene;
}

void TutorialScene::Build() {
    CourtScene::Build(k_Court, [] {
        GameObject* go = GameObject::Create("NewGuideController");
        // The object stays off while BuildScreen fills in the pointers. Start reads _finger,
        // _coinText and _cashText, and would pass over them if it ran while they were still null.
        go->SetActive(false);
        auto* c = go->AddComponent<NewGuideController>();
        BuildScreen(*c);
        go->SetActive(true);
    });
}

// Expects a controller that has not started yet. Parts that belong to a later step are built here
// too and left inactive, so the steps only have to switch them on.
void TutorialScene::BuildScreen(NewGuideController& c) {
    Canvas* canvas = Canvas::Create("TutorialCanvas", 10);
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();

    // Header: the score and the skip control.
    // Everything the player reads or presses stays under the banner's strip along the top.
    GameObject* head = UiKit::Fill(root, "MainMenu");
    SafeArea::Stretch(head->GetComponent<RectTransform>());
    head->AddComponent<UiScreen>()->screenName = "Tutorial";
    c._mainMenu = head;
    UiImage* bar = UiKit::Shape(head->transform(), "Bar", {0.5f, 1}, {640, 120}, UiColor::Panel, 0.0f);
    bar->rectTransform()->SpanWidth();
    UiKit::Label(bar->transform(), "Caption", "SCORE", UiType::Small, {0, 1}, {200, 30}, {24, -14},
                 TextAnchor::MiddleLeft, UiColor::TextSecondary);
    c._scoreText = UiKit::Label(bar->transform(), "Score", "0", UiType::Score, {0, 1}, {200, 64}, {24, -44},
                                TextAnchor::MiddleLeft, UiColor::Text, true);
    Button* skip = UiKit::MakeButton(bar->transform(), "Skip", "SKIP", ButtonKind::Secondary, {1, 1}, {160, 88}, {-24, -16});
    // The click handlers copy this bare pointer, so the controller has to live as long as the
    // buttons can be pressed.
    NewGuideController* ctl = &c;
    skip->onClick.Add([ctl] { ctl->SkipButtonCallback(); });
    c._skipButton = skip->gameObject();

    // The three ball marks of the three goals to score.
    GameObject* balls = UiKit::Rect(head->transform(), "Balls", {0.5f, 1}, {240, 70}, {0, -130});
    // The marks sit at x = -70, 0 and 70, and the list order lets OnGoal light them from left to
    // right. The start of -70 centres three marks, so another k_Goals needs another start.
    for (int i = 0; i < NewGuideController::k_Goals; ++i)
        c._ballImages.push_back(UiKit::Icon(balls->transform(), kBall, 44, {0.5f, 0.5f}, {-70.0f + 70.0f * i, 0}, UiColor::Track));
    c._ballPanel = balls;
    // Stays hidden until step 5, when the goals begin to count.
    balls->SetActive(false);

    // The goal pop-up.
    GameObject* pop = UiKit::Rect(root, "GoalScore", {0.5f, 0.5f}, {480, 130}, {0, 170});
    auto* plus = pop->AddComponent<PlusScoreText>();
    plus->_scoreText = UiKit::Label(pop->transform(), "Points", "", UiType::Score, {0.5f, 1}, {480, 70}, {0, 0},
                                    TextAnchor::MiddleCenter, UiColor::Text, true);
    plus->_descText = UiKit::Label(pop->transform(), "Desc", "", UiType::Heading, {0.5f, 0}, {480, 44}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Highlight, true);
    plus->_colors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    plus->_descColors = {UiColor::Text, UiColor::Cash, UiColor::Highlight};
    pop->AddComponent<ScoreAnimate>()->followHoop = true;  // beside the ring, under the top bar
    // OnGoal switches it on after setting its texts.
    pop->SetActive(false);
    c._plusScoreText = plus;

    // The message panel: the typed message, the tap tip, the finger, and a layer that takes a tap
    // anywhere while the tip shows.
    GameObject* tip = UiKit::Fill(root, "TipPanel");
    SafeArea::Stretch(tip->GetComponent<RectTransform>());
    c._tipPanel = tip;
    // The layer is the panel's first child, so the message and the finger, made after it, draw on
    // top of its dark tint.
    Button* layer = UiKit::Fill(tip->transform(), "TapLayer")->AddComponent<Button>();
    layer->gameObject()->AddComponent<UiImage>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.25f);
    // The layer does not decide whether a tap counts: GuideLayerClick checks _tapEnable and
    // otherwise ignores it.
    layer->onClick.Add([ctl] { ctl->GuideLayerClick(); });
    layer->gameObject()->AddComponent<BotTarget>()->priority = 5;
    // SetTap switches the layer on with the tip and off again with each new step, so it does not
    // take the presses meant for the ball.
    layer->gameObject()->SetActive(false);
    c._tapLayer = layer;
    // The message sits at the bottom, under the ball, so the court and the ball stay in view.
    UiImage* box = UiKit::Box(tip->transform(), "Message", {0.5f, 0}, {600, 140}, {0, 12});
    // The box lies over the tap layer; without this it would catch taps on the message itself and
    // they would not reach the layer.
    box->raycastTarget = false;
    c._guideText = UiKit::Label(box->transform(), "Text", "", UiType::Body, {0.5f, 1}, {560, 84}, {0, -8},
                                TextAnchor::MiddleCenter, UiColor::Text, true);
    c._guideText->wrap = true;
    Text* tapTip = UiKit::Label(box->transform(), "TapTip", "Tap to continue", UiType::Small, {0.5f, 0}, {400, 34},
                                {0, 8}, TextAnchor::MiddleCenter, UiColor::Highlight);
    c._tipText = tapTip->gameObject();
    c._tipText->SetActive(false);
    // The finger starts on the ball, in the lower fifth of the screen.
    Text* finger = UiKit::Icon(tip->transform(), kHandUp, 96, {0.5f, 0}, {30, 170}, UiColor::Text);
    finger->dropShadow = true;
    // Start records this position as the foot of the upward sweep, so moving the icon here moves
    // the whole demonstration.
    c._finger = finger->gameObject();
    c._finger->SetActive(false);
    // Step 1 switches the panel on, and later steps only change the parts inside it.
    tip->SetActive(false);
    // The header draws over the tip's tap layer, so Skip stays pressable while a message waits.
    head->transform()->SetAsLastSibling();

    // The reward dialog at the end.
    GameObject* reward = UiKit::Fill(root, "RewardDialog");
    // Created after the header was moved to the end, the dialog becomes the last child and covers
    // the header as well.
    reward->AddComponent<UiScreen>()->screenName = "TutorialReward";
    UiKit::Dim(reward->transform());
    UiImage* rbox = UiKit::Box(reward->transform(), "Box", {0.5f, 0.5f}, {560, 460});
    UiKit::Icon(rbox->transform(), UiIcon::Gift, 64, {0.5f, 1}, {0, -60}, UiColor::Primary);
    UiKit::Label(rbox->transform(), "Title", "WELL PLAYED!", UiType::Title, {0.5f, 1}, {500, 60}, {0, -120},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    UiKit::Icon(rbox->transform(), UiIcon::Coin, 34, {0.5f, 0.5f}, {-150, 10}, UiColor::Coin);
    // The "0" is a placeholder: Start writes the bonus into it, for example 500, before step 6
    // shows the dialog. The cash label below is filled in the same way.
    c._coinText = UiKit::Label(rbox->transform(), "Coins", "0", UiType::Heading, {0.5f, 0.5f}, {140, 50}, {-50, 10},
                               TextAnchor::MiddleLeft, UiColor::Coin, true);
    UiKit::Icon(rbox->transform(), UiIcon::Cash, 34, {0.5f, 0.5f}, {50, 10}, UiColor::Cash);
    c._cashText = UiKit::Label(rbox->transform(), "Cash", "0", UiType::Heading, {0.5f, 0.5f}, {140, 50}, {150, 10},
                               TextAnchor::MiddleLeft, UiColor::Cash, true);
    Button* cont = UiKit::MakeButton(rbox->transform(), "Continue", "CONTINUE", ButtonKind::Primary, {0.5f, 0},
                                     {360, 88}, {0, 122});
    cont->onClick.Add([ctl] { ctl->ContinueButtonCallback(); });
    cont->gameObject()->AddComponent<BotTarget>()->priority = 1;
    AddWatchLastGoalButton(rbox->transform(), reward, {0.5f, 0}, {0, 18}, {300, 56});
    // Step 6 shows the dialog, in the same step that hides the skip button.
    reward->SetActive(false);
    c._rewardDialog = reward;
}

}  // namespace swish
