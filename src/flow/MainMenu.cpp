/*
 * Builds the main menu in code and runs it: one panel per menu page on a single canvas, a header,
 * and the handlers that move between them. Build creates the pages inactive and lists them in
 * paneList; Start then tries the tutorial on a first start, or goes to Arrive, which opens a page
 * and picks at most one greeting. Several pages only host a screen kept elsewhere: onOpened brings
 * it up, and Update leaves the page once hostedShowing says it has gone. StartMode notes the
 * current page so that a later Arrive can reopen it.
 */
#include "flow/MainMenu.h"

#include <algorithm>

#include "arcade/ArcadeEntry.h"
#include "audio/AudioAssistant.h"
#include "balls/NewBallStore.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "core/StartupTrace.h"
#include "flow/EconomyPages.h"
#include "flow/PlayModes.h"
#include "journey/LevelAssistant.h"
#include "modes/single/SinglePlayerPage.h"
#include "modes/single/SingleTypes.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerInfoPanel.h"
#include "player/ScreenPanel.h"
#include "player/ShotChartView.h"
#include "player/UserData.h"
#include "player/UserProfilePanel.h"
#include "player/store/Purchase.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyBar.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardCenterDialog.h"
#include "rewards/SpinPanel.h"
#include "rewards/Task.h"
#include "session/GameManager.h"
#include "session/GameSceneManager.h"
#include "tutorial/NewGuideController.h"
#include "ui/ConfirmDialog.h"
#include "ui/PanelManager.h"
#include "ui/PopDialogManager.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"
#include "ui/guide/EquipGuide.h"
#include "ui/guide/GuideManager.h"
#include "versus/ChampionshipScreens.h"
#include "bridge/DesktopHostScreen.h"
#include "art/CardArt.h"
#include "platform/ui/Sprite.h"
#include "versus/ClassicMatchPanel.h"
#include "versus/ClassicSelectPanel.h"
#include "versus/VersusScenes.h"
#include "session/GameSceneProfile.h"
#include "shooting/SwipeSensitivity.h"

namespace swish {

namespace {

// Takes the key without its "Text/Menu/" prefix; guide texts lie outside it and go to Localization
// with their whole key.
std::string T(const std::string& key) { return Localization::Text("Text/Menu/" + key); }

// One table serves both directions, ParseType and TypeName, and through TypeName also names the
// page objects. A menu type without a row here would be named MAIN.
const std::vector<std::pair<MainMenuType, const char*>>& TypeNames() {
    static const std::vector<std::pair<MainMenuType, const char*>> names = {
        {MainMenuType::MAIN, "MAIN"},
        {MainMenuType::CLASSIC_SELECT, "CLASSIC_SELECT"},
        {MainMenuType::CLASSIC_MATCH, "CLASSIC_MATCH"},
        {MainMenuType::TOURNAMENT_SELECT, "TOURNAMENT_SELECT"},
        {MainMenuType::TOURNAMENT_SEARCH, "TOURNAMENT_SEARCH"},
        {MainMenuType::TOURNAMENT_MATCH, "TOURNAMENT_MATCH"},
        {MainMenuType::MINI_GAMES, "MINI_GAMES"},
        {MainMenuType::USER_PROFILE, "USER_PROFILE"},
        {MainMenuType::SPIN, "SPIN"},
        {MainMenuType::MISSION, "MISSION"},
        {MainMenuType::EQUIP, "EQUIP"},
        {MainMenuType::STORE, "STORE"},
        {MainMenuType::SINGLE_PLAYER, "SINGLE_PLAYER"},
    };
    return names;
}

// Without user data the player counts as level 1, so entries with a higher unlock level read as
// locked.
int PlayerLevel() { return UserData::share ? UserData::share->Lv() : 1; }

// A living GameManager's own levels win over the configured ones. They are copied into one shared
// static on each call, so a reference kept by a caller sees later changes. The values go in by
// position: arcade, versus, mini games, ball upgrade.
const UnlockLevels& Unlocks() {
    static UnlockLevels fromManager;
    if (GameManager* m = GameManager::share) {
        fromManager = UnlockLevels{m->arcadeUnlockLv, m->pvpUnlockLv, m->miniGameUnlockLv, m->ballUpgradeLv};
        return fromManager;
    }
    return GameManager::ConfiguredUnlockLevels();
}

// A full-screen page with its title under the header.
MainMenuPage* MakePage(Transform* root, MainMenuType type, const std::string& title) {
    GameObject* go = UiKit::Fill(root, "Page_" + MainMenuManager::TypeName(type));
    auto* page = go->AddComponent<MainMenuPage>();
    page->type = type;
    page->screenName = MainMenuManager::TypeName(type);
    go->AddComponent<Animator>()->controller = AnimatorController::PageOpenClose();
    if (!title.empty())
        UiKit::Label(go->transform(), "Title", title, UiType::Title, {0.5f, 1.0f}, {560, 60}, {0, -150},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
    // Build makes all the pages at once; left active, they would all show on top of each other.
    go->SetActive(false);
    return page;
}

// A large card of the main page: a way to play, with a lock and its level while locked.
Button* Card(Transform* parent, const std::string& name, const std::string& title, const std::string& detail,
             glm::vec4 colour, glm::vec2 pos, int unlockLv, float width = 560.0f, const std::string& picture = "") {
    Button* b = UiKit::MakeButton(parent, name, "", ButtonKind::Secondary, {0.5f, 0.5f}, {width, 130}, pos);
    if (auto* img = b->GetComponent<UiImage>()) img->color = colour;
    if (!picture.empty()) {
        // The way to play's court and subject on the card's right, as tall as the card, fading into its colour.
        auto* art = UiKit::Rect(b->transform(), "Picture", {1.0f, 0.5f}, {std::min(300.0f, width * 0.5f), 130})->AddComponent<UiImage>();
        auto* rt = art->GetComponent<RectTransform>();
        // Stretched over the card's full height with a height offset of 0, so the picture follows
        // when IntoBand changes that height; the 130 above would stay fixed. Its width is half the
        // card's, at most 300: 280 on a 560 card, 195 on a 390 one.
        rt->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f});
        rt->sizeDelta = {std::min(300.0f, width * 0.5f), 0.0f};
        art->sprite = Sprites::Find(picture);
        // The picture takes no pointer hits, so a press on it reaches the card's button.
        art->raycastTarget = false;
    }
    UiKit::FitLabel(b->transform(), "Title", title, UiType::Heading, {0.0f, 0.5f}, {width - 200.0f, 50}, {32, 18},
                    TextAnchor::MiddleLeft, UiColor::Text, true);
    // The detail keeps clear of the right-hand column (the lock with its level, or the arrow).
    // on up to two lines, shrinking when even two are too few.
    Text* d = UiKit::Label(b->transform(), "Detail", detail, UiType::Small, {0.0f, 0.5f}, {width - 180.0f, 52}, {32, -28},
                           TextAnchor::MiddleLeft, UiColor::Text);
    d->wrap = true;
    d->bestFit = true;
    d->minFontSize = 14;
    // A level equal to unlockLv is open. The lock or arrow is fixed while the menu is built; the
    // press handlers compare the levels again, so the icon does not decide whether the entry
    // opens.
    if (PlayerLevel() < unlockLv) {
        // One column centred 80 from the right edge: the lock over its level.
        UiKit::Icon(b->transform(), UiIcon::Lock, 40, {1.0f, 0.5f}, {-60, 16}, UiColor::Text);
        UiKit::Label(b->transform(), "Locked", T("LEVEL") + " " + std::to_string(unlockLv), UiType::Small, {1.0f, 0.5f},
                     {140, 30}, {-10, -26}, TextAnchor::MiddleCenter, UiColor::Text, true);
    } else {
        UiKit::Icon(b->transform(), UiIcon::Forward, 40, {1.0f, 0.5f}, {-50, 0}, UiColor::Text);
    }
    return b;
}

// Sets a card into row `row` (0 at the top) of the main page's `rows` equal bands: it keeps its
// width and horizontal place and takes its band's height, so a taller screen gets taller cards.
void IntoBand(Button* card, int row, int rows) {
    auto* rt = card->GetComponent<RectTransform>();
    // Read before the anchors change, because position and size are measured against them.
    const float x = rt->anchoredPosition().x, width = rt->sizeDelta.x;
    // Anchors count from the bottom while rows count from the top, hence the 1 minus. Row 1 of 3
    // runs from 0.333 to 0.667 of the parent's height.
    const float top = 1.0f - static_cast<float>(row) / static_cast<float>(rows);
    rt->SetAnchors({0.5f, top - 1.0f / static_cast<float>(rows)}, {0.5f, top}, {0.5f, 0.5f});
    // With stretched anchors the height is an offset from the band's own: the card ends up 16
    // shorter, 8 free above and 8 below.
    rt->sizeDelta = {width, -16.0f};
    rt->SetAnchoredPosition({x, 0.0f});
}

// Whether the main page's cards stand in a row: a screen at least as wide as 16 : 9 has room.
bool InARow() { return UiDesign::canvas().x >= 1560.0f; }

// A card of the mini-games page: the mode's picture over its name.
Button* PictureCard(Transform* parent, const std::string& name, const std::string& label, const std::string& picture,
                    ButtonKind kind, glm::vec2 pos) {
    Button* b = UiKit::MakeButton(parent, name, "", kind, {0.5f, 1.0f}, {200, 150}, pos);
    UiImage* art = UiKit::Rect(b->transform(), "Picture", {0.5f, 1.0f}, {160, 100}, {0, -6})->AddComponent<UiImage>();
    art->sprite = Sprites::Find(picture);
    art->raycastTarget = false;
    Text* caption = UiKit::Label(b->transform(), "Label", label, UiType::Small, {0.5f, 0.0f}, {190, 40}, {0, 2},
                                 TextAnchor::MiddleCenter, UiColor::Text, true);
    // The caption keeps to one line and shrinks, down to size 14, so a long translation does not
    // wrap up into the picture.
    caption->wrap = false;
    caption->bestFit = true;
    caption->minFontSize = 14;
    return b;
}

// A round entry with its icon and a caption beneath.
Button* Round(Transform* parent, const std::string& name, const std::string& icon, const std::string& caption, glm::vec2 pos) {
    Button* b = UiKit::MakeButton(parent, name, "", ButtonKind::Icon, {0.5f, 0.0f}, {96, 96}, pos);
    UiKit::Icon(b->transform(), icon, 40, {0.5f, 0.5f}, {0, 0}, UiColor::Text);
    UiKit::Label(b->transform(), "Caption", caption, UiType::Small, {0.5f, 0.0f}, {118, 30}, {0, -36}, TextAnchor::MiddleCenter,
                 UiColor::TextSecondary)
        ->bestFit = true;
    return b;
}

// `pos` counts from the parent's top centre, so places further down the page have a negative y.
Button* Wide(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind, glm::vec2 pos,
             glm::vec2 size = {420, 88}) {
    return UiKit::MakeButton(parent, name, label, kind, {0.5f, 1.0f}, size, pos);
}

// A locked entry says what opens it ("Reach level 6 to play the arcade") instead of doing nothing.
void SayLocked(const std::string& key, int level) {
    std::string text = T(key);
    // Only the first "{0}" is filled in, and a text without one is shown as it stands. The test is
    // needed because replace at npos would throw.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
    AudioAssistant::PlayButton();
    if (PopDialogManager::share) PopDialogManager::share->PopMessage(text);
}

}  // namespace

// The order is the priority, and the first match wins, so an arrival gets one greeting at most.
// Guide 1 has no level to wait for; the others are passed over until theirs is reached. With
// guide11 and guide5 both pending at level 6, pvpUnlockLv 8 and miniGameUnlockLv 5, the result is
// Guide5.
MenuArrival ChooseArrival(const ArrivalState& s) {
    if (s.guide1) return MenuArrival::Guide1;
    if (s.guide11 && s.level >= s.pvpUnlockLv) return MenuArrival::Guide11;
    if (s.guide5 && s.level >= s.miniGameUnlockLv) return MenuArrival::Guide5;
    if (s.guide12 && s.level >= s.arcadeUnlockLv) return MenuArrival::Guide12;
    if (!s.dailyRewardReceived) return MenuArrival::DailyReward;
    if (!s.loginToday) return MenuArrival::LoginToday;
    return MenuArrival::None;
}

// The match is exact, case included. An unknown name gives an empty result the caller can refuse,
// whereas TypeName falls back to "MAIN".
std::optional<MainMenuType> MainMenuManager::ParseType(const std::string& name) {
    for (const auto& [type, n] : TypeNames())
        if (name == n) return type;
    return std::nullopt;
}

std::string MainMenuManager::TypeName(MainMenuType type) {
    for (const auto& [t, n] : TypeNames())
        if (t == type) return n;
    return "MAIN";
}

// Null for a type that has no entry; OpenMenu and OpenPanel each deal with that in their own way.
PanelBase* MainMenuManager::GetMenuData(MainMenuType t) const {
    for (const MainMenuData& d : paneList)
        if (d.type == t) return d.panel;
    return nullptr;
}

// The test of p matters: with no page open, current() is null, and a type without a page would
// otherwise compare equal to it.
bool MainMenuManager::IsCurrent(MainMenuType t) const {
    PanelBase* p = GetMenuData(t);
    return p && p == current();
}

// Looks the open panel up by pointer; no open panel, or one that is not in paneList, counts as
// MAIN.
MainMenuType MainMenuManager::currentType() const {
    for (const MainMenuData& d : paneList)
        if (d.panel == current()) return d.type;
    return MainMenuType::MAIN;
}

// A type without a page opens the main page, so the menu does not end up empty. OpenPanel differs:
// there a missing page leaves the current one in place.
void MainMenuManager::OpenMenu(MainMenuType type) {
    PanelBase* page = GetMenuData(type);
    if (!page) page = GetMenuData(MainMenuType::MAIN);
    PanelBaseManager::OpenPanel(page, true);
}

void MainMenuManager::OpenPanel(MainMenuType type) {
    if (PanelBase* page = GetMenuData(type)) PanelBaseManager::OpenPanel(page, false);
}

void MainMenuManager::CareerButtonCallback() {
    AudioAssistant::PlayButton();
    GuideManager* guides = GuideManager::share;
    // The shortcut needs the guide at its first step and a level 1 in the catalogue. The guide is
    // moved to step 2 before the level starts, so Arrive, which looks for step 1, does not lift
    // this button again afterwards. Otherwise the press leads to the level scene.
    if (guides && guides->IsGuideAtStep(1, 1) && Level::all().Find(1)) {
        // The very first level starts at once, without the map.
        guides->SetGuideAtStep(1, 2);
        guides->HideMask();
        StartMode("level", {{"level", "1"}});
        return;
    }
    if (GameSceneManager::share) GameSceneManager::share->GotoLevelScene(-1);
}

void MainMenuManager::PvpBtnCallback() {
    // SayLocked plays the button sound itself, so the locked way out returns before PlayButton;
    // the other order would sound it twice.
    if (PlayerLevel() < Unlocks().pvpUnlockLv) return SayLocked("LOCKED_VERSUS", Unlocks().pvpUnlockLv);
    AudioAssistant::PlayButton();
    // Guide 11 asks for this very press, so it ends here, and its mask goes before the next page
    // opens.
    if (GuideManager* g = GuideManager::share; g && g->IsGuideAtStep(11, 1)) {
        g->FinishGuide(11);
        g->HideMask();
    }
    OpenPanel(MainMenuType::CLASSIC_SELECT);
}

void MainMenuManager::MiniGameBtnCallback() {
    if (PlayerLevel() < Unlocks().miniGameUnlockLv) return SayLocked("LOCKED_MINI_GAMES", Unlocks().miniGameUnlockLv);
    AudioAssistant::PlayButton();
    // The guide that lifted this entry (the spin's before the arcade's, as on arrival) moves on to
    // the mini-games page, which lifts its next control.
    if (GuideManager* g = GuideManager::share; g && miniGameBtn && g->lifted() == miniGameBtn->gameObject()) {
        // Reached only while this button is the one being lifted, so a press at another time
        // leaves the guides' steps alone.
        const int level = PlayerLevel();
        // Stays 0 when neither guide qualifies; then the step and the mask are left as they are.
        int moved = 0;
        if (g->IsGuideAtStep(SpinPanel::k_GuideId, 1) && level >= Unlocks().miniGameUnlockLv) moved = SpinPanel::k_GuideId;
        else if (g->IsGuideAtStep(ArcadeEntry::k_GuideId, 1) && level >= Unlocks().arcadeUnlockLv) moved = ArcadeEntry::k_GuideId;
        if (moved) {
            // The step is set before the page opens, because the page's onOpened calls
            // LiftMiniGamesGuide, which tests for exactly these steps. Change a step here and it
            // must change there too, and for the arcade also in its button's handler.
            g->SetGuideAtStep(moved, moved == SpinPanel::k_GuideId ? SpinPanel::k_GuideMiniGamesStep : 2);
            g->HideMask();
        }
    }
    OpenPanel(MainMenuType::MINI_GAMES);
}

void MainMenuManager::LiftMiniGamesGuide() {
    GuideManager* g = GuideManager::share;
    if (!g) return;
    auto lift = [g](Button* b, const std::string& key) {
        if (b) g->SetMaskAndBtnHiglight(b->gameObject(), b->gameObject(), Localization::Text(key));
    };
    // One control at a time, the spin before the arcade, the same order in which
    // MiniGameBtnCallback moves the guides on.
    if (g->IsGuideAtStep(SpinPanel::k_GuideId, SpinPanel::k_GuideMiniGamesStep)) lift(spinBtn, "Text/Guide/5");
    else if (g->IsGuideAtStep(ArcadeEntry::k_GuideId, 2)) lift(arcadeBtn, "Text/Guide/12");
}

void MainMenuManager::SpinBtnCallback() {
    AudioAssistant::PlayButton();
    if (GuideManager* g = GuideManager::share; g && g->IsGuideAtStep(SpinPanel::k_GuideId, SpinPanel::k_GuideMiniGamesStep)) {
        // Moved on before the page opens, since opening the SPIN page brings up the spin screen,
        // whose guide step this is.
        g->SetGuideAtStep(SpinPanel::k_GuideId, SpinPanel::k_GuideStartStep);
        g->HideMask();
    }
    OpenPanel(MainMenuType::SPIN);
}

void MainMenuManager::BackButtonCallback() {
    // Locked (the versus match panel's rival found, its court on the way): the page stays.
    if (PanelLocked()) return;
    AudioAssistant::PlayClose();
    CloseCurrent();
    // A page opened straight from outside has nowhere to go back to but the main page.
    if (!current()) OpenMenu(MainMenuType::MAIN);
}

void MainMenuManager::CloseHosted() {
    if (PanelLocked()) return;
    // The versus screens sit on canvases of their own: take them away with the page under them.
    if (Engine* e = Engine::current()) {
        // Either screen may be absent, so each pointer is tested. The casts bring two unrelated
        // panel types into one list.
        for (Behaviour* b : {static_cast<Behaviour*>(e->FindObjectOfType<ClassicSelectPanel>()),
                             static_cast<Behaviour*>(e->FindObjectOfType<CSPanelManager>())})
            if (b) {
                // The panel sits somewhere inside its canvas. Climbing to the topmost parent takes
                // the whole canvas away; destroying the panel alone would leave the rest standing.
                Transform* t = b->transform();
                while (t->parent()) t = t->parent();
                GameObject::Destroy(t->gameObject());
            }
    }
    AudioAssistant::PlayClose();
    OpenMenu(MainMenuType::MAIN);
}

// The mask is taken off only while this button is the lifted one; a guide lifting another control
// keeps its mask.
void MainMenuManager::EquipBtnCallback() {
    AudioAssistant::PlayButton();
    // The ball-upgrade guide's next step is the ball store's: its ball panel.
    if (EquipGuide* guide = EquipGuide::share; guide && GuideManager::share &&
                                               GuideManager::share->lifted() == (equipBtn ? equipBtn->gameObject() : nullptr))
        GuideManager::share->HideMask();
    OpenPanel(MainMenuType::EQUIP);
}

void MainMenuManager::ShopButtonCallback() {
    AudioAssistant::PlayButton();
    OpenPanel(MainMenuType::STORE);
}

// Wipes all stored preferences, not just the menu's, and then ends the run. Without a running
// engine only the wipe happens.
void MainMenuManager::ClearData() {
    PlayerPrefs::DeleteAll();
    if (Engine* e = Engine::current()) e->Quit();
}

void MainMenuManager::AddExp() {
    // Adds just what the current level still lacks, and at least 1. With 100 needed and 30 held it
    // adds 70; with 100 held it adds 1.
    if (UserData* u = UserData::share) u->AddExp(std::max(1, u->GetCurrentLvExp() - u->Exp()));
}

bool MainMenuManager::StartMode(const std::string& mode, const std::map<std::string, std::string>& args) {
    PlayRequest request;
    request.args = args;
    std::string error;
    const std::optional<std::string> scene = PlayModes::Start(mode, request, error);
    // A mode may start and still name a scene the engine does not know. Both cases count as
    // failure: the player gets a message and stays on the menu.
    if (!scene || !Engine::HasScene(*scene)) {
        LogLine("menu: cannot start ", mode, ": ", error);
        if (PopDialogManager::share) PopDialogManager::share->PopMessage(T("CANNOT_START"));
        return false;
    }
    // Noted only once the start has succeeded, so a failed one does not alter the next arrival,
    // and before Loading, while the page is still open to be read.
    returnPage = currentType();
    if (GameSceneManager::share) GameSceneManager::share->Loading(*scene);
    return true;
}

// The store and the dialog manager are made here, ahead of Start, because Arrive may already want
// to pop a dialog.
void MainMenuManager::Awake() {
    RegisterShare(this);
    ShopManager::Ensure();
    PopDialogManager::Ensure();
}

void MainMenuManager::OnDestroy() { UnregisterShare(this); }

void MainMenuManager::OnEnable() {
    if (AudioAssistant::share) AudioAssistant::share->PlayOutBgm();
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true, false);
    // The handler captures this menu, so the handle is kept for OnDisable to remove it; left
    // registered, it would call into a menu that is hidden or gone.
    _houseOffer = DesktopHostScreen::EventHouseOffer.Add([this](const std::string& offer) { TakeHouseOffer(offer); });
}

void MainMenuManager::OnDisable() { DesktopHostScreen::EventHouseOffer.Remove(_houseOffer); }

// An offer for something still locked leads to the main page instead. "arcade" is held to the
// mini-games level because it opens that page, where the arcade button checks its own level. An
// unknown offer only sounds the button.
void MainMenuManager::TakeHouseOffer(const std::string& offer) {
    AudioAssistant::PlayButton();
    if (offer == "special") {
        if (ShopManager::share) ShopManager::share->OpenSpecialStore();
    } else if (offer == "arcade") {
        OpenPanel(PlayerLevel() < Unlocks().miniGameUnlockLv ? MainMenuType::MAIN : MainMenuType::MINI_GAMES);
    } else if (offer == "championship") {
        OpenPanel(PlayerLevel() < Unlocks().pvpUnlockLv ? MainMenuType::MAIN : MainMenuType::TOURNAMENT_SELECT);
    }
}

// A missing new-guide preference reads as 1, so a player without a saved game counts as a first
// start. The tutorial then replaces the arrival, and Arrive runs only when it was not started.
void MainMenuManager::Start() {
    PanelBaseManager::Start();
#ifdef NDEBUG
    if (reloadDataBtn) reloadDataBtn->SetActive(false);
    if (levelUpBtn) levelUpBtn->SetActive(false);
#endif
    // A first start plays the tutorial before anything else.
    if (PlayerPrefs::GetInt(NewGuideController::k_NewGuide, 1) == 1) {
        if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("newplayer", "enter", "1", 0);
        // The tutorial is looked up among the registered modes first; when it is not there the
        // code goes on to Arrive, without the message a failed StartMode would show.
        const std::vector<std::string> modes = PlayModes::Names();
        if (std::find(modes.begin(), modes.end(), "tutorial") != modes.end()) {
            // The main page is opened first, so that StartMode finds it current and notes it as
            // the page to come back to.
            OpenMenu(MainMenuType::MAIN);
            GameGlobal::mainMenuType = MainMenuType::MAIN;
            // If the start fails, control falls through to Arrive and the player still gets a
            // usable menu.
            if (StartMode("tutorial")) return;
        }
    }
    Arrive();
}

void MainMenuManager::Arrive() {
    // A page asked for through GameGlobal wins; returnPage counts only when that says MAIN.
    MainMenuType type = GameGlobal::mainMenuType;
    // Back from a match: the page it was started from.
    if (type == MainMenuType::MAIN && returnPage) type = *returnPage;
    // Both requests are used up here. Left set, the next arrival would open an old page again.
    returnPage.reset();
    GameGlobal::mainMenuType = MainMenuType::MAIN;
    OpenMenu(type);
    // The guides and greetings below belong to the main page and lift its buttons, so another page
    // ends the arrival here.
    if (type != MainMenuType::MAIN) return;

    GuideManager* guides = GuideManager::share;
    const UnlockLevels& u = Unlocks();
    ArrivalState s;
    if (guides) {
        s.guide1 = guides->IsGuideAtStep(1, 1);
        s.guide11 = guides->IsGuideAtStep(11, 1);
        s.guide5 = guides->IsGuideAtStep(5, 1);
        s.guide12 = guides->IsGuideAtStep(12, 1);
    }
    s.level = PlayerLevel();
    s.pvpUnlockLv = u.pvpUnlockLv;
    s.miniGameUnlockLv = u.miniGameUnlockLv;
    s.arcadeUnlockLv = u.arcadeUnlockLv;
    s.dailyRewardReceived = !DailyRewardAssistant::share || DailyRewardAssistant::share->TodayReceived();
    // A missing service counts as "already done", which skips its greeting. The LoginToday case
    // below uses UserData::share untested and depends on this.
    s.loginToday = !UserData::share || UserData::share->LoginToday();
    auto lift = [&](Button* b, const std::string& key) {
        if (guides && b) guides->SetMaskAndBtnHiglight(b->gameObject(), b->gameObject(), Localization::Text(key));
    };
    const MenuArrival arrival = ChooseArrival(s);
    // At the ball-upgrade level the upgrade guide comes before the daily reward: it lifts the balls.
    const bool quiet = arrival == MenuArrival::DailyReward || arrival == MenuArrival::LoginToday || arrival == MenuArrival::None;
    // An unlock guide goes before the upgrade guide, which is what `quiet` tests. The level must
    // equal ballUpgradeLv, so a player already past it does not get this guide. The return leaves
    // the daily reward for a later arrival.
    if (quiet && guides && equipBtn && s.level == u.ballUpgradeLv && guides->IsGuideAtStep(BallUpgradeGuide::k_GuideId, 1)) {
        // An EquipGuide already on this object is used again, so a second arrival does not add
        // another.
        auto* guide = GetComponent<EquipGuide>();
        if (!guide) guide = gameObject()->AddComponent<EquipGuide>();
        guide->equipBtn = Weak<GameObject>(equipBtn->gameObject());
        return;
    }
    switch (arrival) {
    case MenuArrival::Guide1: lift(careerBtn, "Text/Guide"); break;
    case MenuArrival::Guide11: lift(vsBtn, "Text/Guide/11"); break;
    // The spin and the arcade both lie behind the mini-games entry, so guides 5 and 12 lift the
    // same button with different texts; MiniGameBtnCallback takes them further.
    case MenuArrival::Guide5: lift(miniGameBtn, "Text/Guide/5"); break;
    case MenuArrival::Guide12: lift(miniGameBtn, "Text/Guide/12"); break;
    case MenuArrival::DailyReward:
        // Popped only when the dialog's template exists; otherwise the arrival ends without a
        // greeting.
        if (PopDialogManager* d = PopDialogManager::share; d && Resources::Exists(d->dailyRewardDialog)) d->PopDailyRewardDialog();
        break;
    case MenuArrival::LoginToday: UserData::share->SetLoginToday(true); break;
    case MenuArrival::None: break;
    }
}

void MainMenuManager::ConfirmExit() {
    PopDialogManager* d = PopDialogManager::share;
    GameObject* dialog = d ? d->PopConfirmDialog(T("EXIT_CONFIRM")) : nullptr;
    ConfirmDialog* confirm = dialog ? dialog->GetComponentInChildren<ConfirmDialog>(true) : nullptr;
    // With no dialog to ask in, the exit goes ahead unasked; otherwise the back key would do
    // nothing on the main page.
    if (!confirm) {
        if (GameSDKManager::share) GameSDKManager::share->ExitGame();
        return;
    }
    confirm->AddConfirmListener([](GameObject*) {
        if (GameSDKManager::share) GameSDKManager::share->ExitGame();
    });
}

// Refreshes the header, then passes the back key along its possible owners: a dialog, a screen
// over the pages, a guide, the shop, a scene change. The first that applies keeps the key. Only
// then does the menu act, with the exit question on the main page and elsewhere by offering the
// key to the versus screens before closing the page.
void MainMenuManager::Update() {
    const bool onMain = IsCurrent(MainMenuType::MAIN);
    // Can be called on each frame, since Mark writes a given name once per run.
    if (onMain && GameSceneManager::share && !GameSceneManager::share->Changing()) StartupTrace::Mark("menu-interactive");
    if (userHead) userHead->SetActive(onMain);
    // A name changed on the profile page shows here as soon as the player comes back.
    if (nameLabel && UserData::share && nameLabel->text != UserData::share->PlayerName()) nameLabel->text = UserData::share->PlayerName();
    if (backButton) backButton->SetActive(!onMain);
    if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();

    // A dialog closed by this very press (or the frame before) is the dialog's back, not the page's.
    FollowHostedScreen();
    const bool dialog = PopDialogManager::share && PopDialogManager::share->HasDialog();
    const bool dialogSeen = dialog || _dialogLastFrame;
    // Stored before any of the returns below; further down it would miss the frames without a key
    // press and hold an old state.
    _dialogLastFrame = dialog;
    if (!Input::backKeyDown() || dialogSeen) return;
    // A screen over the pages (the spin, the missions, a store) takes the key itself.
    if (ScreenPanel::TopMost()) return;
    if (GuideManager::share && GuideManager::share->Guiding()) return;
    if (ShopManager::share && ShopManager::share->ShopIsShowing()) return;
    if (GameSceneManager::share && GameSceneManager::share->Changing()) return;
    if (onMain) {
        ConfirmExit();
        return;
    }
    if (PanelLocked()) return;
    if (VersusBack()) return;
    BackButtonCallback();
}

// True when a versus screen took the key. The innermost screen goes first: an active bracket or
// search, or the match panel, runs its own return. When none of these is active, the hosted screen
// is closed as a whole.
bool MainMenuManager::VersusBack() {
    if (CSPanelManager* cup = CSPanelManager::share) {
        if (cup->bracket && cup->bracket->gameObject()->activeInHierarchy()) cup->bracket->ReturnBtnCallback();
        else if (cup->search && cup->search->gameObject()->activeInHierarchy()) cup->search->ReturnBtnCallback();
        else CloseHosted();
        return true;
    }
    if (ClassicSelectPanel* select = ClassicSelectPanel::share) {
        ClassicMatchPanel* match = select->matchPanel;
        if (match && match->gameObject()->activeInHierarchy()) match->ReturnBtnCallback();
        else CloseHosted();
        return true;
    }
    return false;
}

// Leaves a host page once its screen has gone. hostSeen tells "not up yet" from "closed again":
// while it is false, a missing screen changes nothing; after the screen has been seen once, its
// absence closes the page. Pages without hostedShowing, and a locked menu, are passed over.
void MainMenuManager::FollowHostedScreen() {
    auto* page = dynamic_cast<MainMenuPage*>(current());
    if (!page || !page->hostedShowing || PanelLocked()) return;
    if (page->hostedShowing()) {
        page->hostSeen = true;
        return;
    }
    if (!page->hostSeen) return;
    // Reset before closing, so that the next opening waits for its screen afresh instead of
    // closing at once.
    page->hostSeen = false;
    CloseCurrent();
    if (!current()) OpenMenu(MainMenuType::MAIN);
}

// ---------------------------------------------------------------------------------------------
// SettingPanel

SettingPanel* SettingPanel::Create(Transform* parent, glm::vec2 pos) {
    GameObject* go = UiKit::Rect(parent, "SettingPanel", {0.5f, 1.0f}, {560, k_Height}, pos);
    auto* p = go->AddComponent<SettingPanel>();
    p->bgmBtn = UiKit::MakeButton(go->transform(), "Music", "", ButtonKind::Secondary, {0.0f, 1.0f}, {270, 88}, {0, 0});
    UiKit::Icon(p->bgmBtn->transform(), UiIcon::Music, 30, {0.0f, 0.5f}, {36, 0});
    p->bgmLabel = UiKit::Label(p->bgmBtn->transform(), "Label", "", UiType::Body, {0.5f, 0.5f}, {180, 60}, {20, 0});
    p->soundBtn = UiKit::MakeButton(go->transform(), "Sound", "", ButtonKind::Secondary, {1.0f, 1.0f}, {270, 88}, {0, 0});
    UiKit::Icon(p->soundBtn->transform(), UiIcon::Sound, 30, {0.0f, 0.5f}, {36, 0});
    p->soundLabel = UiKit::Label(p->soundBtn->transform(), "Label", "", UiType::Body, {0.5f, 0.5f}, {180, 60}, {20, 0});
    p->bgmBtn->onClick.Add([p] { p->BgmBtnCallback(); });
    p->soundBtn->onClick.Add([p] { p->SoundBtnCallback(); });

    // The swipe sensitivity: its name, then − value +.
    UiImage* row = UiKit::Shape(go->transform(), "Sensitivity", {0.5f, 0.0f}, {560, 88}, UiColor::Panel, 18.0f, {0, 0});
    UiKit::Label(row->transform(), "Caption", T("SENSITIVITY"), UiType::Body, {0.0f, 0.5f}, {230, 60}, {20, 0},
                 TextAnchor::MiddleLeft, UiColor::Text);
    // The three controls are set from the right edge with gaps of 8: plus is 88 wide at 0, the
    // value 124 wide at 96, and minus starts at 96 + 124 + 8 = 228.
    p->sensitivityDownBtn =
        UiKit::MakeButton(row->transform(), "SensitivityDown", "\xe2\x88\x92", ButtonKind::Secondary, {1.0f, 0.5f}, {88, 88},
                          {-228, 0});
    p->sensitivityValueBtn =
        UiKit::MakeButton(row->transform(), "SensitivityValue", "", ButtonKind::Secondary, {1.0f, 0.5f}, {124, 88}, {-96, 0});
    p->sensitivityLabel = UiKit::FillLabel(p->sensitivityValueBtn->transform(), "", UiType::Heading, true);
    p->sensitivityUpBtn =
        UiKit::MakeButton(row->transform(), "SensitivityUp", "+", ButtonKind::Secondary, {1.0f, 0.5f}, {88, 88}, {0, 0});
    for (Button* step : {p->sensitivityDownBtn, p->sensitivityUpBtn})
        if (Text* sign = step->gameObject()->GetComponentInChildren<Text>()) sign->fontSize = UiType::Heading;
    p->sensitivityDownBtn->onClick.Add([p] { p->SensitivityBtnCallback(-1); });
    p->sensitivityUpBtn->onClick.Add([p] { p->SensitivityBtnCallback(1); });
    // The value is itself a button: pressing it goes back to the default sensitivity.
    p->sensitivityValueBtn->onClick.Add([p] { p->SensitivityResetBtnCallback(); });
    return p;
}

// The labels are written only by Show, so it runs each time the panel appears and picks up
// settings changed in the meantime.
void SettingPanel::OnEnable() { Show(); }

void SettingPanel::Show() {
    const bool music = AudioAssistant::share && AudioAssistant::share->MusicOn();
    if (bgmLabel) bgmLabel->text = T("MUSIC") + (music ? " " + T("ON") : " " + T("OFF"));
    if (soundLabel) soundLabel->text = T("SOUND") + (AudioAssistant::SoundOn() ? " " + T("ON") : " " + T("OFF"));
    const float sensitivity = SwipeSensitivity::Current();
    if (sensitivityLabel) sensitivityLabel->text = SwipeSensitivity::Text(sensitivity);
    // At an end of the range its step is greyed out, so the value never seems to ignore a tap.
    if (sensitivityDownBtn) UiKit::SetInteractable(sensitivityDownBtn, sensitivity > SwipeSensitivity::k_Min + 0.01f);
    // The margin of 0.01 absorbs the rounding of repeated float steps: a value that stops a hair
    // below k_Max counts as being at the end.
    if (sensitivityUpBtn) UiKit::SetInteractable(sensitivityUpBtn, sensitivity < SwipeSensitivity::k_Max - 0.01f);
}

// `steps` is a signed number of k_Step units, -1 or 1 from the two buttons. Like the other
// callbacks it ends in Show, because nothing else brings the labels up to date.
void SettingPanel::SensitivityBtnCallback(int steps) {
    AudioAssistant::PlayButton();
    SwipeSensitivity::Store(SwipeSensitivity::Current() + static_cast<float>(steps) * SwipeSensitivity::k_Step);
    Show();
}

void SettingPanel::SensitivityResetBtnCallback() {
    AudioAssistant::PlayButton();
    SwipeSensitivity::Store(SwipeSensitivity::k_Default);
    Show();
}

void SettingPanel::BgmBtnCallback() {
    AudioAssistant::PlayButton();
    if (AudioAssistant::share) AudioAssistant::share->SetMusicOn(!AudioAssistant::share->MusicOn());
    Show();
}

void SettingPanel::SoundBtnCallback() {
    // The switch comes before the button sound, the reverse of the music button, so the sound is
    // played under the new setting.
    AudioAssistant::SetSoundOn(!AudioAssistant::SoundOn());
    AudioAssistant::PlayButton();
    Show();
}

// ---------------------------------------------------------------------------------------------
// Building the menu

MainMenuManager* MainMenuManager::Build() {
    Canvas* canvas = Canvas::Create("MainMenu", 0);
    // The economy's screens look for this tag and give it to their own canvas only when no object
    // carries it yet.
    canvas->gameObject()->tag = "Canvas";
    Transform* root = canvas->transform();
    UiKit::Fill(root, "Background")->AddComponent<UiImage>()->color = UiColor::Background;
    GameObject* pages = UiKit::Fill(root, "Pages");
    canvas->gameObject()->AddComponent<PanelManager>();
    auto* m = canvas->gameObject()->AddComponent<MainMenuManager>();
    Transform* p = pages->transform();
    const UnlockLevels& u = Unlocks();

    // MAIN
    MainMenuPage* main = MakePage(p, MainMenuType::MAIN, "");
    {
        Transform* t = main->transform();
        // The three ways to play share the height between the header and the round entries.
        GameObject* cards = UiKit::Rect(t, "Cards", {0.5f, 0.5f}, {0, 0});
        {
            auto* rt = cards->GetComponent<RectTransform>();
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
            constexpr float kBelow = 362.0f, kAbove = 148.0f;  // the round entries and buttons; the header
            // The area fills the page less 362 at the bottom and 148 at the top, 510 in all. Its
            // centre then moves up by (362 - 148) / 2 = 107, so that each trim falls at its own
            // end.
            rt->sizeDelta = {0.0f, -(kBelow + kAbove)};
            rt->SetAnchoredPosition({0.0f, (kBelow - kAbove) / 2.0f});
        }
        Transform* c = cards->transform();
        const int stage = LevelAssistant::share ? LevelAssistant::share->CurrentStage() : 1;
        // A stage of 0 or less stands for a finished journey; without a LevelAssistant the card
        // shows level 1.
        const std::string next = stage > 0 ? T("NEXT_LEVEL") + " " + std::to_string(stage) : T("ALL_PASSED");
        m->careerBtn = Card(c, "Journey", T("JOURNEY"), next, HexColor(0xF28C28), {0, 0}, 1, 560.0f,
                            art::WideCardSpriteName(art::CardKind::Journey));
        // Shares its band with the championship button made further down. This card spans x -280
        // to 110 and that one 120 to 280: together the width of a 560 card with a gap of 10.
        m->vsBtn = Card(c, "Versus", T("VERSUS"), T("VERSUS_DETAIL"), HexColor(0x2E5AAC), {-85, 0}, u.pvpUnlockLv, 390.0f,
                        art::WideCardSpriteName(art::CardKind::Versus));
        m->miniGameBtn = Card(c, "MiniGames", T("MINI_GAMES"), T("MINI_GAMES_DETAIL"), HexColor(0x6A3FB5), {0, 0},
                              u.miniGameUnlockLv, 560.0f, art::WideCardSpriteName(art::CardKind::Arcade));
        IntoBand(m->careerBtn, 0, 3);
        IntoBand(m->vsBtn, 1, 3);
        IntoBand(m->miniGameBtn, 2, 3);
        m->careerBtn->onClick.Add([m] { m->CareerButtonCallback(); });
        m->vsBtn->onClick.Add([m] { m->PvpBtnCallback(); });
        m->miniGameBtn->onClick.Add([m] { m->MiniGameBtnCallback(); });
        Button* store = Round(t, "Store", UiIcon::Store, T("STORE"), {-240, 250});
        Button* balls = Round(t, "Balls", UiIcon::Coin, T("BALLS"), {-120, 250});
        Button* missions = Round(t, "Missions", UiIcon::Trophy, T("MISSIONS"), {0, 250});
        Button* freeCash = Round(t, "FreeCash", UiIcon::Gift, T("FREE_CASH"), {120, 250});
        Button* profile = Round(t, "Profile", UiIcon::Settings, T("PROFILE"), {240, 250});
        store->onClick.Add([m] { m->ShopButtonCallback(); });
        m->equipBtn = balls;
        balls->onClick.Add([m] { m->EquipBtnCallback(); });
        missions->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::MISSION);
        });
        freeCash->onClick.Add([] {
            AudioAssistant::PlayButton();
            EconomyPages::Open("REWARD_CENTER");
        });
        profile->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::USER_PROFILE);
        });
        // Something to collect shows on its entry: achievements on the profile, tasks and boxes on
        // the missions, gifts on the free cash.
        m->badges = MessageAssistant::Attach(profile->gameObject(), missions->gameObject(), freeCash->gameObject());
        Button* special = UiKit::MakeButton(t, "Special", T("SPECIAL"), ButtonKind::Primary, {0.0f, 0.0f}, {270, 80}, {40, 112});
        Button* removeAds = UiKit::MakeButton(t, "RemoveAds", T("REMOVE_ADS"), ButtonKind::Secondary, {1.0f, 0.0f},
                                              {270, 80}, {-40, 112});
        special->onClick.Add([] {
            AudioAssistant::PlayButton();
            if (ShopManager::share) ShopManager::share->OpenSpecialStore();
        });
        removeAds->onClick.Add([] {
            AudioAssistant::PlayButton();
            // The product is looked up at the press, and billing starts only when both it and the
            // SDK manager are there.
            const PurchaseProfile* product = Purchase::GetRemoveAdPurchase();
            if (GameSDKManager::share && product) GameSDKManager::share->DoBilling(product->purchaseID);
        });
    }

    // MINI_GAMES: the lucky spin, the arcade machine, training and the challenge modes.
    MainMenuPage* mini = MakePage(p, MainMenuType::MINI_GAMES, T("MINI_GAMES"));
    {
        Transform* t = mini->transform();
        // Picture cards from under the title down to above the banner's strip: three columns, or
        // five across a landscape screen.
        const int columns = InARow() ? 5 : 3;
        // Slot i in reading order, centred on the page. Slot 4 is the middle of the second row
        // with three columns, {0, -364}, and the end of the first row with five, {416, -206}.
        const auto at = [columns](int i) {
            return glm::vec2((static_cast<float>(i % columns) - (columns - 1) * 0.5f) * 208.0f, -206.0f - 158.0f * static_cast<float>(i / columns));
        };
        Button* spin = PictureCard(t, "LuckySpin", T("LUCKY_SPIN"), art::CardSpriteName(art::CardKind::LuckySpin),
                                   ButtonKind::Secondary, at(0));
        Button* arcade = PictureCard(t, "Arcade", T("ARCADE"), art::CardSpriteName(art::CardKind::Arcade), ButtonKind::Secondary, at(1));
        Button* training = PictureCard(t, "Training", T("TRAINING"), art::CardSpriteName(art::CardKind::Training),
                                       ButtonKind::Primary, at(2));
        m->spinBtn = spin;
        m->arcadeBtn = arcade;
        // The guide is looked at on each opening of the page. It lifts spinBtn or arcadeBtn, which
        // is why the two are kept in fields.
        mini->onOpened = [m] { m->LiftMiniGamesGuide(); };
        spin->onClick.Add([m] { m->SpinBtnCallback(); });
        arcade->onClick.Add([m] {
            if (PlayerLevel() < Unlocks().arcadeUnlockLv) return SayLocked("LOCKED_ARCADE", Unlocks().arcadeUnlockLv);
            // The guided first play is free: the main page moved the arcade guide on to its second
            // step when it opened this page. Any other play pays the machine's price first.
            if (GuideManager* g = GuideManager::share; g && g->IsGuideAtStep(ArcadeEntry::k_GuideId, 2)) {
                if (PlayerLevel() < Unlocks().arcadeUnlockLv) return;
                AudioAssistant::PlayButton();
                g->FinishGuide(ArcadeEntry::k_GuideId);
                m->StartMode("arcade");
                return;
            }
            // Only a free or a paid entry starts the machine; with any other result the player
            // stays on this page.
            const ArcadeEntry::Result entry = ArcadeEntry::TryEnter();
            if (entry == ArcadeEntry::Result::Free || entry == ArcadeEntry::Result::Paid) m->StartMode("arcade");
        });
        training->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->StartMode("training");
        });
        const SingleType modes[] = {SingleType::CHALLENGE, SingleType::TIME_ATTACK, SingleType::NOT_MISS, SingleType::FREE_THROW,
                                    SingleType::THREE_POINT, SingleType::ARCADE};
        // Runs parallel to `modes`: entry i of one belongs to entry i of the other. A new mode
        // needs a place in both arrays and a higher loop bound.
        const art::CardKind pictures[] = {art::CardKind::ChallengeLadder, art::CardKind::TimeAttack, art::CardKind::NotMiss,
                                          art::CardKind::FreeThrow, art::CardKind::ThreePoint, art::CardKind::Arcade};
        // Slots 3 to 8 follow the three cards above, nine cards in all. The records button below
        // counts on that: (8 + columns) / columns is 9 / columns rounded up, so it stands in row 3
        // with three columns and in row 2 with five.
        for (int i = 0; i < 6; ++i) {
            const SingleType type = modes[i];
            // The same string names the button, completes the text key and is passed on as the
            // `single` argument, so the texts must use these names.
            const std::string name = SingleTypeName(type);
            Button* b = PictureCard(t, "Single_" + name, Localization::Text("Text/Menu/SINGLE_" + name),
                                    art::CardSpriteName(pictures[i]), ButtonKind::Secondary, at(3 + i));
            b->onClick.Add([m, name] {
                AudioAssistant::PlayButton();
                m->StartMode("single", {{"single", name}});
            });
        }
        // Beside the caption: every challenge's best score, each with its play.
        Button* records = Wide(t, "Records", T("RECORDS"), ButtonKind::Secondary, {0, -206.0f - 158.0f * static_cast<float>((8 + columns) / columns)}, {200, 60});
        records->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::SINGLE_PLAYER);
        });
    }
    MainMenuPage* singles = MakePage(p, MainMenuType::SINGLE_PLAYER, "");
    SinglePlayerPage::Create(singles->transform());
    // This page hands over a scene without going through StartMode, so the page to come back to is
    // set here by hand.
    SinglePlayerPage::loadScene = [m](const std::string& scene) {
        m->returnPage = MainMenuType::SINGLE_PLAYER;
        if (GameSceneManager::share) GameSceneManager::share->Loading(scene);
    };

    // MISSION: the weekly tasks and the mission list, on the rewards' own screen.
    MainMenuPage* mission = MakePage(p, MainMenuType::MISSION, T("MISSIONS"));
    mission->onOpened = [] { EconomyPages::Open("MISSION"); };
    // Asks whether any ScreenPanel is on top, not which one, so changing from the tasks to another
    // such screen does not close the page.
    mission->hostedShowing = [] { return ScreenPanel::TopMost() != nullptr; };
    {
        Transform* t = mission->transform();
        Button* weekly = Wide(t, "WeeklyTasks", T("WEEKLY_TASKS"), ButtonKind::Secondary, {-140, -300}, {260, 88});
        Button* list = Wide(t, "MissionList", T("MISSIONS"), ButtonKind::Secondary, {140, -300}, {260, 88});
        weekly->onClick.Add([] {
            AudioAssistant::PlayButton();
            EconomyPages::Open("MISSION");
        });
        list->onClick.Add([] {
            AudioAssistant::PlayButton();
            EconomyPages::Open("MISSION_LIST");
        });
    }

    // USER_PROFILE: two tabs, the player (the card, the shot chart, the achievements) and the settings.
    MainMenuPage* profile = MakePage(p, MainMenuType::USER_PROFILE, T("PROFILE"));
    {
        UserProfilePanel* tabs = UserProfilePanel::Create(profile->transform(), 216.0f);
        {
            Transform* t = tabs->profilePanel->transform();
            PlayerInfoPanel::Create(t, 560.0f, {0, -312});
            // The chart takes what the card and the Achievements button leave above the banner's
            // strip: all of its width on a tall phone, a little less on a 2 : 3 one.
            constexpr float kChartTop = 480.0f, kButton = 88.0f, kGap = 16.0f;
            // What remains of the canvas height after the banner's strip, the 480 above the chart,
            // the 88 button and two gaps of 16, that is the height less the strip less 600. It is
            // turned into a width, capped at 520, and the button below then goes by the height the
            // chart really has.
            const float room = UiDesign::canvas().y - SafeArea::BottomInset() - kChartTop - kGap - kButton - kGap;
            const float chartWidth = std::min(520.0f, ShotChartView::WidthFor(room));
            tabs->chart = ShotChartView::Create(t, "ShotChart", chartWidth, {0, -kChartTop});
            Button* achievements = Wide(t, "Achievements", T("ACHIEVEMENTS"), ButtonKind::Secondary,
                                        {0, -(kChartTop + ShotChartView::Height(chartWidth) + kGap)}, {560, kButton});
            achievements->onClick.Add([] {
                AudioAssistant::PlayButton();
                EconomyPages::Open("ACHIEVEMENT");
            });
        }
        // The settings sit right under the tabs.
        Transform* t = UiKit::Rect(tabs->settingPanel->transform(), "Settings", {0.5f, 1.0f}, {640, 960}, {0, 170})->transform();
        UiKit::Label(t, "SettingsCaption", T("SETTINGS"), UiType::Heading, {0.5f, 1.0f}, {560, 40}, {0, -490},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
        SettingPanel::Create(t, {0, -530});
        // Measured from the settings panel's own height, so this row and the development buttons
        // 104 below it move along when the panel grows.
        const float social = -530.0f - SettingPanel::k_Height - 16.0f;
        Button* facebook = Wide(t, "Facebook", "Facebook", ButtonKind::Secondary, {-195, social}, {190, 80});
        Button* google = Wide(t, "GooglePlay", "Google Play", ButtonKind::Secondary, {0, social}, {190, 80});
        Button* rate = Wide(t, "Rate", T("RATE"), ButtonKind::Secondary, {195, social}, {190, 80});
        for (auto [button, page] : {std::pair{facebook, "FACEBOOK"}, std::pair{google, "GOOGLE"}, std::pair{rate, "RATE"}}) {
            // A lambda cannot capture a structured binding before C++20, so the name gets a
            // variable of its own, which the handler copies.
            const std::string name = page;
            button->onClick.Add([name] {
                AudioAssistant::PlayButton();
                EconomyPages::Open(name);
            });
        }
#ifndef NDEBUG
        // Development only: wipe the saved game, or climb a level (under the social row).
        Button* reload =
            UiKit::MakeButton(t, "DevClearData", "Clear data", ButtonKind::Secondary, {0.0f, 1.0f}, {180, 88}, {40, social - 104});
        Button* levelUp =
            UiKit::MakeButton(t, "DevLevelUp", "Level +1", ButtonKind::Secondary, {1.0f, 1.0f}, {180, 88}, {-40, social - 104});
        reload->onClick.Add([m] { m->ClearData(); });
        levelUp->onClick.Add([m] { m->AddExp(); });
        m->reloadDataBtn = reload->gameObject();
        m->levelUpBtn = levelUp->gameObject();
#endif
    }

    // EQUIP and STORE open their screens over the main page.
    MainMenuPage* equip = MakePage(p, MainMenuType::EQUIP, T("BALLS"));
    equip->onOpened = [] { OpenBallStoreAt(nullptr); };
    MainMenuPage* store = MakePage(p, MainMenuType::STORE, T("STORE"));
    store->onOpened = [] {
        if (ShopManager::share) ShopManager::share->OpenShop(StoreType::MAIN);
    };
    for (MainMenuPage* page : {equip, store}) {
        page->hostedShowing = [] { return ScreenPanel::TopMost() != nullptr; };
        // When the screen has not come up, FollowHostedScreen leaves the page standing, and this
        // button offers another try.
        Button* again = Wide(page->transform(), "Open", T("OPEN"), ButtonKind::Primary, {0, -420}, {420, 88});
        again->onClick.Add([page] { page->OnPanelOpened(); });
    }

    // Versus and the championship: their own screens on canvases of their own, over the page.
    MainMenuPage* versus = MakePage(p, MainMenuType::CLASSIC_SELECT, T("VERSUS"));
    // The versus and championship pages set no hostedShowing: their screens report the way back
    // through onBack, which ends in CloseHosted.
    versus->onOpened = [] { ClassicSelectPanel::Open(nullptr, 0); };
    MainMenuPage* match = MakePage(p, MainMenuType::CLASSIC_MATCH, T("VERSUS"));
    match->onOpened = [] {
        // The chosen court, or that of S1 when none is set; with neither, nothing is opened over
        // the page.
        const GameSceneProfile* court = GameGlobal::sceneData ? GameGlobal::sceneData : VersusScenes::Court("S1");
        if (court) ClassicSelectPanel::OpenMatch(nullptr, *court);
    };
    std::vector<MainMenuPage*> cups;
    for (MainMenuType type : {MainMenuType::TOURNAMENT_SELECT, MainMenuType::TOURNAMENT_SEARCH, MainMenuType::TOURNAMENT_MATCH}) {
        MainMenuPage* cup = MakePage(p, type, T("CHAMPIONSHIP"));
        // Three pages share one manager, and the captured type tells it which of its screens to
        // open.
        cup->onOpened = [type] { CSPanelManager::Open(nullptr, type); };
        cups.push_back(cup);
    }
    // A static hook can outlive the menu that set it, so it asks for the share at the call and
    // does nothing when no menu lives.
    ClassicSelectPanel::onBack = [] {
        if (MainMenuManager::share) MainMenuManager::share->CloseHosted();
    };
    CSPanelManager::onBack = ClassicSelectPanel::onBack;
    // While locked, the back button, CloseHosted and FollowHostedScreen all leave the page as it
    // is, and so does the back key away from the main page.
    ClassicMatchPanel::lockMenu = [](bool locked) {
        if (MainMenuManager::share) MainMenuManager::share->SetPanelLocked(locked);
    };
    // The versus entry's second way in: the championship.
    Button* cup = UiKit::MakeButton(main->transform()->Find("Cards"), "Championship", "", ButtonKind::Secondary, {0.5f, 0.5f},
                                    {160, 130}, {200, 0});
    IntoBand(cup, 1, 3);
    if (auto* img = cup->GetComponent<UiImage>()) img->color = HexColor(0x8A1C2B);
    // Decided once while building, like the locks on the cards; the handler below compares the
    // level anew. The championship opens at the versus level.
    UiKit::Icon(cup->transform(), PlayerLevel() < u.pvpUnlockLv ? UiIcon::Lock : UiIcon::Trophy, 40, {0.5f, 0.5f}, {0, 18});
    UiKit::Label(cup->transform(), "Label", T("CHAMPIONSHIP"), 17, {0.5f, 0.5f}, {156, 30}, {0, -34},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    cup->onClick.Add([m] {
        if (PlayerLevel() < Unlocks().pvpUnlockLv) return SayLocked("LOCKED_CHAMPIONSHIP", Unlocks().pvpUnlockLv);
        AudioAssistant::PlayButton();
        m->OpenPanel(MainMenuType::TOURNAMENT_SELECT);
    });
    MainMenuPage* spin = MakePage(p, MainMenuType::SPIN, T("LUCKY_SPIN"));
    spin->onOpened = [] { EconomyPages::Open("SPIN"); };
    spin->hostedShowing = [] { return ScreenPanel::TopMost() != nullptr; };
    // GetMenuData searches only this list, so a page left out would be built but could not be
    // opened, and OpenMenu would show the main page instead.
    for (MainMenuPage* page : {main, mini, mission, profile, equip, store, versus, match, spin, cups[0], cups[1], cups[2], singles})
        m->paneList.push_back(MainMenuData{page->type, page});

    // The header: the badge on the main page, the back control elsewhere, the money bar.
    Transform* header = UiKit::Rect(root, "Header", {0.5f, 1.0f}, {640, 140})->transform();
    m->userHead = UiKit::Rect(header, "UserHead", {0.0f, 1.0f}, {300, 110}, {16, -16});
    {
        Transform* h = m->userHead->transform();
        UiKit::Shape(h, "Badge", {0.0f, 0.5f}, {80, 80}, UiColor::Primary, 40.0f, {0, 0});
        UiKit::Label(h, "BadgeLevel", std::to_string(PlayerLevel()), UiType::Heading, {0.0f, 0.5f}, {80, 80}, {0, 0},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
        const std::string name = UserData::share ? UserData::share->PlayerName() : std::string();
        m->nameLabel = UiKit::FitLabel(h, "Name", name, UiType::Small, {0.0f, 0.5f}, {150, 36}, {92, 18}, TextAnchor::MiddleLeft,
                                       UiColor::Text, true);
        m->nameLabel->richText = false;  // a name shows as typed
        UiImage* bar = UiKit::Bar(h, "Exp", {0.0f, 0.5f}, 150, UiColor::Highlight, {92, -18});
        // The test keeps the division away from a zero requirement. 30 of 120 points fill a
        // quarter of the bar. Bar and badge are set here as the menu is built, while Update
        // refreshes only the name.
        if (UserData* user = UserData::share; user && user->GetCurrentLvExp() > 0)
            bar->fillAmount = std::clamp(static_cast<float>(user->Exp()) / static_cast<float>(user->GetCurrentLvExp()), 0.0f, 1.0f);
    }
    Button* back = UiKit::MakeButton(header, "Back", "", ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {16, -20});
    UiKit::Icon(back->transform(), UiIcon::Back, 36, {0.5f, 0.5f}, {0, 0});
    back->onClick.Add([m] { m->BackButtonCallback(); });
    m->backButton = back->gameObject();
    MoneyHeader::Create(header);

    return m;
}

}  // namespace swish
