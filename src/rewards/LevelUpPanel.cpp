/*
 * Builds the whole level-up presentation in code on one canvas and walks it from screen to screen.
 * Create makes the screens hidden and wires their buttons, and Init fixes the level texts and the
 * unlock. StartAnim then shows the main screen, whose button leads through ShowBox and OnBoxOpened
 * to the rewards. When the player taps on from there, onDone calls ShowNextPanel, which shows a
 * single unlock screen or closes at once. Each unlock button ends in Close, which destroys the
 * canvas object and the screens under it. The _boxShown and _showOver flags keep a step from
 * running early or twice.
 */
#include "rewards/LevelUpPanel.h"

#include "art/ChestArt.h"
#include "audio/AudioAssistant.h"
#include "balls/Ball.h"
#include "bridge/GameSDKManager.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "rewards/RewardTiles.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/TreasureBoxOpening.h"
#include "session/GameSceneManager.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

constexpr int kSortingOrder = 60;

// Grows in and fades in, `delay` seconds from now.
void Appear(GameObject* go, float delay, float fade) {
    // The object is hidden at once and only the growth waits for the delay, so nothing flashes at
    // full size beforehand. The growth takes half a second whatever `fade` is.
    go->transform()->localScale = glm::vec3(0.0f);
    for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) {
        // The graphic's present alpha becomes the goal of its fade, so translucent parts return to
        // their own strength. A second call on the same object before the fade has ended would
        // take the lowered alpha as the goal.
        const float alpha = g->color.a;
        g->color.a = 0.0f;
        Tweens::DelayedCall(delay, [g, alpha, fade] { DOFade(g, alpha, fade); })->SetTarget(g->gameObject());
    }
    Tweens::DelayedCall(delay, [go] { DOScale(go->transform(), 1.0f, 0.5f); })->SetTarget(go);
}

// Shared frame of the four unlock screens, returned hidden for ShowNextPanel to switch on. Create
// looks up the child named "Dialog" to add its own content, so that name must stay the same in
// both places.
GameObject* EventScreen(Transform* parent, const std::string& name, const std::string& title, const std::string& glyph,
                        glm::vec4 colour, const std::string& body, const std::string& button, std::function<void()> onPress) {
    GameObject* go = UiKit::Fill(parent, name);
    UiKit::Dim(go->transform());
    UiImage* box = UiKit::Box(go->transform(), "Dialog", {0.5f, 0.5f}, {560, 620});
    UiKit::Label(box->transform(), "Title", title, UiType::Title, {0.5f, 1}, {520, 60}, {0, -24}, TextAnchor::MiddleCenter,
                 colour, true);
    // An empty glyph leaves the top of the box free; the energy screen puts its two figures there
    // and the ball screen its row of balls.
    if (!glyph.empty()) UiKit::Icon(box->transform(), glyph, 110, {0.5f, 1}, {0, -130}, colour);
    Text* t = UiKit::Label(box->transform(), "Body", body, UiType::Body, {0.5f, 0.5f}, {480, 110}, {0, -20});
    t->wrap = true;
    Button* b = UiKit::MakeButton(box->transform(), "Continue", button, ButtonKind::Primary, {0.5f, 0}, {320, 88}, {0, 36});
    b->onClick.Add(std::move(onPress));
    b->gameObject()->AddComponent<BotTarget>()->priority = 30;
    go->SetActive(false);
    return go;
}

}  // namespace

// ---- rewards ----

void LevelUpRewardPanel::Init(const std::vector<GameItemData>& items) {
    // Tiles of an earlier call go first, and the list is cleared with them so that it keeps no
    // pointers to destroyed objects.
    for (GameObject* g : _itemList) GameObject::Destroy(g);
    _itemList.clear();
    _showOver = false;
    // A float count keeps the half steps and avoids unsigned arithmetic in the centring below. Two
    // tiles land at -70 and 70, three at -140, 0 and 140; with no items the loop does not run.
    const float n = static_cast<float>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        GameObject* tile = MakeRewardTile(rewardParent, items[i], {(static_cast<float>(i) - (n - 1) / 2.0f) * 140.0f, 0});
        tile->SetActive(false);
        _itemList.push_back(tile);
    }
    StartCoroutine(ShowItems());
}

// Reveals the tiles 0.1 s apart, then waits another 0.5 s before a tap counts. With three tiles
// that is about 0.8 s: the last has grown to full size by about 0.7 s but is still fading in until
// about 1.2 s. An empty list goes straight to the half-second wait, so the player can still move
// on.
Routine LevelUpRewardPanel::ShowItems() {
    for (GameObject* tile : _itemList) {
        tile->SetActive(true);
        Appear(tile, 0.0f, 1.0f);
        co_await WaitForSeconds(0.1f);
    }
    co_await WaitForSeconds(0.5f);
    _showOver = true;
    // Found by the name Create gives it. The tip is also the full-screen button, so it stays
    // hidden until taps are accepted.
    if (Transform* tip = transform()->FindDeep("Tip")) tip->gameObject()->SetActive(true);
}

void LevelUpRewardPanel::Update() {
    // A release anywhere counts, besides the tip's own button. One tap may reach Continue by both
    // ways; the flag it clears lets just the first through.
    if (_showOver && Input::GetMouseButtonUp(0)) Continue();
}

void LevelUpRewardPanel::Continue() {
    if (!_showOver) return;
    // Cleared before onDone runs, so a second call cannot advance the presentation twice.
    _showOver = false;
    gameObject()->SetActive(false);
    if (onDone) onDone();
}

// ---- unlocks ----

void LevelUpBallUnlockedPanel::Start() {
    // Without user data the level is taken as 1.
    const int lv = UserData::share ? UserData::share->Lv() : 1;
    const std::vector<const BallProfile*> balls = Ball::GetUnlockBallsByLv(lv);
    const float n = static_cast<float>(balls.size());
    float delay = 0.0f;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        GameObject* bar = UiKit::Rect(itemParent, "Ball", {0.5f, 0.5f}, {150, 150},
                                      {(static_cast<float>(i) - (n - 1) / 2.0f) * 160.0f, 0});
        UiKit::Shape(bar->transform(), "Back", {0.5f, 0.5f}, {140, 140}, UiColor::Background, 70.0f);
        UiKit::Icon(bar->transform(), "\xEF\x85\xBD", 64, {0.5f, 0.5f}, {0, 16}, UiColor::Primary);
        UiKit::Label(bar->transform(), "Name", balls[i]->DisplayName(), UiType::Small, {0.5f, 0}, {150, 30}, {0, 14},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        // Called after the back, icon and name exist, because Appear fades just the graphics it
        // finds at that moment. Three balls start at 0, 0.1 and 0.2 s.
        Appear(bar, delay, 1.5f);
        delay += 0.1f;
        _itemList.push_back(bar);
    }
}

// Fills in the energy cap before and after the level: at level 5, e1 shows the cap of level 4 and
// e2 that of level 5. Without the energy assistant both labels stay empty.
void LevelUpEnergyPanel::Start() {
    const int lv = UserData::share ? UserData::share->Lv() : 1;
    if (EnergyAssistant* e = EnergyAssistant::share) {
        if (e1) e1->text = std::to_string(e->GetEnergyMax(lv - 1));
        if (e2) e2->text = std::to_string(e->GetEnergyMax(lv));
    }
}

// ---- presentation ----

LevelUpPanel* LevelUpPanel::Create(int newLv) {
    Canvas* canvas = Canvas::Create("LevelUpCanvas", kSortingOrder);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    Transform* root = canvas->transform();
    // The button handlers below capture this pointer; they belong to objects under the panel's own
    // canvas.
    auto* p = canvas->gameObject()->AddComponent<LevelUpPanel>();

    p->mainPanel = UiKit::Fill(root, "Main");
    UiKit::Dim(p->mainPanel->transform());
    UiImage* box = UiKit::Box(p->mainPanel->transform(), "Dialog", {0.5f, 0.5f}, {560, 640});
    UiKit::Label(box->transform(), "Title", Localization::Text("Text/LevelUp/TITLE"), UiType::Title, {0.5f, 1}, {520, 60},
                 {0, -24}, TextAnchor::MiddleCenter, UiColor::Primary, true);
    p->lv1 = UiKit::Label(box->transform(), "Lv1", "", UiType::Heading, {0.5f, 0.5f}, {180, 60}, {-150, 130},
                          TextAnchor::MiddleCenter, UiColor::TextSecondary, true);
    UiKit::Icon(box->transform(), UiIcon::Forward, 40, {0.5f, 0.5f}, {0, 130}, UiColor::Highlight);
    p->lv2 = UiKit::Label(box->transform(), "Lv2", "", UiType::Title, {0.5f, 0.5f}, {200, 70}, {150, 130},
                          TextAnchor::MiddleCenter, UiColor::Success, true);
    // The free box waiting to be opened.
    art::RegisterChestSprites();
    UiImage* chest = UiKit::Rect(box->transform(), "Chest", {0.5f, 0.5f}, {160, 140}, {0, 10})->AddComponent<UiImage>();
    // Looked up by name, so the chest sprites have to be registered first.
    chest->sprite = Sprites::Find("Chest/Closed");
    chest->color = glm::vec4(1.0f);
    chest->raycastTarget = false;
    UiKit::Label(box->transform(), "BoxTip", Localization::Text("Text/LevelUp/BOX_TIP"), UiType::Body, {0.5f, 0.5f},
                 {480, 40}, {0, -100});
    p->boxButton = UiKit::MakeButton(box->transform(), "OpenBox", Localization::Text("Text/LevelUp/OPEN_BOX"),
                                     ButtonKind::Primary, {0.5f, 0}, {320, 88}, {0, 40});
    p->boxButton->onClick.Add([p] { p->ShowBox(); });
    p->boxButton->gameObject()->AddComponent<BotTarget>()->priority = 30;
    p->mainPanel->SetActive(false);

    GameObject* rewards = UiKit::Fill(root, "Rewards");
    UiKit::Dim(rewards->transform());
    UiKit::Label(rewards->transform(), "Title", Localization::Text("Text/LevelUp/REWARDS"), UiType::Title, {0.5f, 0.5f},
                 {520, 60}, {0, 180}, TextAnchor::MiddleCenter, UiColor::Primary, true);
    p->rewardPanel = rewards->AddComponent<LevelUpRewardPanel>();
    p->rewardPanel->rewardParent = UiKit::Rect(rewards->transform(), "Items", {0.5f, 0.5f}, {600, 160}, {0, 20})->transform();
    GameObject* tip = UiKit::Rect(rewards->transform(), "Tip", {0.5f, 0.5f}, {640, 960}, {0, 0});
    // Fully transparent: it gives the tip's button its area without covering the tiles.
    tip->AddComponent<UiImage>()->color = glm::vec4(0.0f);
    tip->AddComponent<Button>()->onClick.Add([p] { p->rewardPanel->Continue(); });
    tip->AddComponent<BotTarget>()->priority = 30;
    UiKit::Label(tip->transform(), "Text", Localization::Text("Text/LevelUp/TAP"), UiType::Body, {0.5f, 0.5f}, {480, 40},
                 {0, -160}, TextAnchor::MiddleCenter, UiColor::Highlight, true);
    tip->SetActive(false);
    p->rewardPanel->onDone = [p] { p->ShowNextPanel(); };
    rewards->SetActive(false);

    auto close = [p] { p->Close(); };
    auto home = [p] { p->GoMiniGame(); };
    p->unlockArcadePanel = EventScreen(root, "UnlockArcade", Localization::Text("Text/LevelUp/ARCADE"), UiIcon::Trophy,
                                       UiColor::Coin, Localization::Text("Text/LevelUp/ARCADE_BODY"),
                                       Localization::Text("Text/LevelUp/GO"), home);
    p->unlock1v1Panel = EventScreen(root, "Unlock1v1", Localization::Text("Text/LevelUp/VERSUS"), "\xEF\x83\x80",
                                    UiColor::Cash, Localization::Text("Text/LevelUp/VERSUS_BODY"),
                                    Localization::Text("Text/LevelUp/GO"), [p] { p->GoPvp(); });
    p->energyPanel = EventScreen(root, "EnergyMax", Localization::Text("Text/LevelUp/ENERGY"), "", UiColor::Energy,
                                 Localization::Text("Text/LevelUp/ENERGY_BODY"), Localization::Text("Text/LevelUp/OK"), close);
    auto* energy = p->energyPanel->AddComponent<LevelUpEnergyPanel>();
    Transform* ebox = p->energyPanel->transform()->Find("Dialog");
    energy->e1 = UiKit::Label(ebox, "E1", "", UiType::Title, {0.5f, 1}, {160, 80}, {-120, -130}, TextAnchor::MiddleCenter,
                              UiColor::TextSecondary, true);
    UiKit::Icon(ebox, UiIcon::Energy, 56, {0.5f, 1}, {0, -130}, UiColor::Energy);
    energy->e2 = UiKit::Label(ebox, "E2", "", UiType::Title, {0.5f, 1}, {160, 80}, {120, -130}, TextAnchor::MiddleCenter,
                              UiColor::Energy, true);
    p->unlockBallPanel = EventScreen(root, "UnlockBalls", Localization::Text("Text/LevelUp/BALLS"), "", UiColor::Primary,
                                     Localization::Text("Text/LevelUp/BALLS_BODY"), Localization::Text("Text/LevelUp/OK"),
                                     close);
    auto* balls = p->unlockBallPanel->AddComponent<LevelUpBallUnlockedPanel>();
    balls->itemParent =
        UiKit::Rect(p->unlockBallPanel->transform()->Find("Dialog"), "Balls", {0.5f, 1}, {520, 160}, {0, -110})->transform();
    // Comes last because Init writes to lv1 and lv2, which must exist by then.
    p->Init(newLv);
    return p;
}

void LevelUpPanel::Awake() { share = this; }
void LevelUpPanel::OnDestroy() { UnregisterShare(this); }

void LevelUpPanel::OnEnable() {
    _boxHandle = TreasureBoxOpening::EventBoxOpened.Add([this](const std::vector<GameItemData>& items) {
        // The event is shared by every box opening, so boxes opened before this panel's own button
        // was pressed are ignored.
        if (_boxShown) OnBoxOpened(items);
    });
}

void LevelUpPanel::OnDisable() {
    // The handler captures this panel, so it must not stay registered once the panel is disabled
    // or destroyed.
    TreasureBoxOpening::EventBoxOpened.Remove(_boxHandle);
    if (GameSDKManager::share && mainPanel && mainPanel->activeSelf()) GameSDKManager::share->ShowBanner(true, _bannerIsTop);
}

void LevelUpPanel::Init(int newLv) {
    // Taken from the level passed in, not the player's current one, so a presentation held back
    // for a while keeps the unlock of its own level.
    _eventType = LevelUpEventAssistant::EventTypeAt(newLv);
    lv1->text = "LV " + std::to_string(newLv - 1);
    lv2->text = "LV " + std::to_string(newLv);
}

void LevelUpPanel::StartAnim() {
    if (GameSDKManager::share) {
        _bannerIsTop = GameSDKManager::share->BannerIsTop();
        if (GameSDKManager::share->HasBanner()) GameSDKManager::share->ShowBanner(true, false);
    }
    mainPanel->SetActive(true);
    // Set back to 0.9 so the tween has something to grow from; OutBack runs slightly past full
    // size before settling at 1.
    mainPanel->transform()->localScale = glm::vec3(0.9f);
    DOScale(mainPanel->transform(), 1.0f, 0.25f)->SetEase(Ease::OutBack);
    AudioAssistant::Shot("BallLevelUp");
}

void LevelUpPanel::ShowBox() {
    // The box is granted once per presentation, however often the button is pressed.
    if (_boxShown) return;
    // Set before the grant, so an opening announced while GrantLevelUpBox is still running already
    // passes the check in OnEnable.
    _boxShown = true;
    AudioAssistant::PlayButton();
    mainPanel->SetActive(false);
    std::vector<GameItemData> rewards;
    // Without the treasure box assistant the list stays empty, and the presentation can still
    // carry on through an empty rewards screen.
    if (TreasureBoxAssistant* boxes = TreasureBoxAssistant::share) rewards = boxes->GrantLevelUpBox();
    // No box presentation to wait for: the rewards screen follows at once.
    if (!PopDialogManager::share || !PopDialogManager::share->boxPanel()) OnBoxOpened(rewards);
}

void LevelUpPanel::OnBoxOpened(const std::vector<GameItemData>& items) {
    // Switched on before Init, which starts the coroutine that reveals the tiles.
    rewardPanel->gameObject()->SetActive(true);
    rewardPanel->Init(items);
}

// Runs after the rewards are tapped away. For UNLOCK_1V1, for example, it shows unlock1v1Panel,
// whose button calls GoPvp; NONE has no screen and ends the presentation here.
void LevelUpPanel::ShowNextPanel() {
    switch (_eventType) {
        case LevelUpEventType::NONE: Close(); break;
        case LevelUpEventType::UNLOCK_BASKETBALL: unlockBallPanel->SetActive(true); break;
        case LevelUpEventType::UNLOCK_1V1: unlock1v1Panel->SetActive(true); break;
        case LevelUpEventType::UNLOCK_ARCADE: unlockArcadePanel->SetActive(true); break;
        case LevelUpEventType::INCREASE_ENERGY_MAX: energyPanel->SetActive(true); break;
    }
}

void LevelUpPanel::Close() {
    AudioAssistant::PlayClose();
    // Takes the screens off display and runs the OnDisable clean-up before the object is handed
    // over for destruction.
    gameObject()->SetActive(false);
    GameObject::Destroy(gameObject());
}

void LevelUpPanel::GoPvp() {
    // Closing first removes the overlay before the menu opens. Close destroys this panel's object,
    // so nothing after it may use the panel's members; the scene manager is reached through its
    // own share.
    Close();
    if (GameSceneManager::share) GameSceneManager::share->OpenStartScene(MainMenuType::CLASSIC_SELECT);
}

void LevelUpPanel::GoMiniGame() {
    Close();
    if (GameSceneManager::share) GameSceneManager::share->OpenStartScene(MainMenuType::MINI_GAMES);
}

}  // namespace swish
