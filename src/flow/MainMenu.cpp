#include "flow/MainMenu.h"

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "balls/NewBallStore.h"
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "flow/PlayModes.h"
#include "journey/LevelAssistant.h"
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
#include "player/UserData.h"
#include "player/store/Purchase.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyBar.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/Task.h"
#include "session/GameManager.h"
#include "session/GameSceneManager.h"
#include "tutorial/NewGuideController.h"
#include "ui/ConfirmDialog.h"
#include "ui/PanelManager.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"
#include "ui/guide/GuideManager.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text("Text/Menu/" + key); }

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
    };
    return names;
}

int PlayerLevel() { return UserData::share ? UserData::share->Lv() : 1; }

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
    go->AddComponent<Animator>();
    if (!title.empty())
        UiKit::Label(go->transform(), "Title", title, UiType::Title, {0.5f, 1.0f}, {560, 60}, {0, -150},
                     TextAnchor::MiddleCenter, UiColor::Text, true);
    go->SetActive(false);
    return page;
}

// A way to play or a screen that is not part of this build yet: its page says so and leads back.
MainMenuPage* MakeComingPage(Transform* root, MainMenuType type, const std::string& title) {
    MainMenuPage* page = MakePage(root, type, title);
    UiImage* box = UiKit::Panel(page->transform(), "Box", {560, 240}, {0.5f, 0.5f}, {0, 40});
    UiKit::Label(box->transform(), "Message", T("COMING"), UiType::Body, {0.5f, 0.5f}, {500, 160}, {0, 0},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    return page;
}

// A large card of the main page: a way to play, with a lock and its level while locked.
Button* Card(Transform* parent, const std::string& name, const std::string& title, const std::string& detail,
             glm::vec4 colour, glm::vec2 pos, int unlockLv) {
    Button* b = UiKit::MakeButton(parent, name, "", ButtonKind::Secondary, {0.5f, 0.5f}, {560, 150}, pos);
    if (auto* img = b->GetComponent<UiImage>()) img->color = colour;
    UiKit::Label(b->transform(), "Title", title, UiType::Heading, {0.0f, 0.5f}, {360, 50}, {32, 18}, TextAnchor::MiddleLeft,
                 UiColor::Text, true);
    UiKit::Label(b->transform(), "Detail", detail, UiType::Small, {0.0f, 0.5f}, {400, 40}, {32, -26}, TextAnchor::MiddleLeft,
                 UiColor::Text);
    if (PlayerLevel() < unlockLv) {
        UiKit::Icon(b->transform(), UiIcon::Lock, 40, {1.0f, 0.5f}, {-70, 14}, UiColor::Text);
        UiKit::Label(b->transform(), "Locked", T("LEVEL") + " " + std::to_string(unlockLv), UiType::Small, {1.0f, 0.5f},
                     {140, 30}, {-70, -30}, TextAnchor::MiddleCenter, UiColor::Text, true);
    } else {
        UiKit::Icon(b->transform(), UiIcon::Forward, 40, {1.0f, 0.5f}, {-50, 0}, UiColor::Text);
    }
    return b;
}

// A round entry with its icon and a caption beneath.
Button* Round(Transform* parent, const std::string& name, const std::string& icon, const std::string& caption, glm::vec2 pos) {
    Button* b = UiKit::MakeButton(parent, name, "", ButtonKind::Icon, {0.5f, 0.0f}, {96, 96}, pos);
    UiKit::Icon(b->transform(), icon, 40, {0.5f, 0.5f}, {0, 0}, UiColor::Text);
    UiKit::Label(b->transform(), "Caption", caption, UiType::Small, {0.5f, 0.0f}, {150, 30}, {0, -36}, TextAnchor::MiddleCenter,
                 UiColor::TextSecondary);
    return b;
}

Button* Wide(Transform* parent, const std::string& name, const std::string& label, ButtonKind kind, glm::vec2 pos,
             glm::vec2 size = {420, 88}) {
    return UiKit::MakeButton(parent, name, label, kind, {0.5f, 1.0f}, size, pos);
}

}  // namespace

MenuArrival ChooseArrival(const ArrivalState& s) {
    if (s.guide1) return MenuArrival::Guide1;
    if (s.guide11 && s.level >= s.pvpUnlockLv) return MenuArrival::Guide11;
    if (s.guide5 && s.level >= s.miniGameUnlockLv) return MenuArrival::Guide5;
    if (s.guide12 && s.level >= s.arcadeUnlockLv) return MenuArrival::Guide12;
    if (!s.dailyRewardReceived) return MenuArrival::DailyReward;
    if (!s.loginToday) return MenuArrival::LoginToday;
    return MenuArrival::None;
}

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

PanelBase* MainMenuManager::GetMenuData(MainMenuType t) const {
    for (const MainMenuData& d : paneList)
        if (d.type == t) return d.panel;
    return nullptr;
}

bool MainMenuManager::IsCurrent(MainMenuType t) const {
    PanelBase* p = GetMenuData(t);
    return p && p == current();
}

MainMenuType MainMenuManager::currentType() const {
    for (const MainMenuData& d : paneList)
        if (d.panel == current()) return d.type;
    return MainMenuType::MAIN;
}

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
    if (PlayerLevel() < Unlocks().pvpUnlockLv) return;
    AudioAssistant::PlayButton();
    if (GuideManager* g = GuideManager::share; g && g->IsGuideAtStep(11, 1)) {
        g->FinishGuide(11);
        g->HideMask();
    }
    OpenPanel(MainMenuType::CLASSIC_SELECT);
}

void MainMenuManager::MiniGameBtnCallback() {
    if (PlayerLevel() < Unlocks().miniGameUnlockLv) return;
    AudioAssistant::PlayButton();
    if (GuideManager* g = GuideManager::share) {
        for (int id : {5, 12})
            if (g->IsGuideAtStep(id, 1)) {
                g->SetGuideAtStep(id, 2);
                g->HideMask();
            }
    }
    OpenPanel(MainMenuType::MINI_GAMES);
}

void MainMenuManager::BackButtonCallback() {
    AudioAssistant::PlayClose();
    CloseCurrent();
    // A page opened straight from outside has nowhere to go back to but the main page.
    if (!current()) OpenMenu(MainMenuType::MAIN);
}

void MainMenuManager::ShopButtonCallback() {
    AudioAssistant::PlayButton();
    OpenPanel(MainMenuType::STORE);
}

void MainMenuManager::ClearData() {
    PlayerPrefs::DeleteAll();
    if (Engine* e = Engine::current()) e->Quit();
}

void MainMenuManager::AddExp() {
    if (UserData* u = UserData::share) u->AddExp(std::max(1, u->GetCurrentLvExp() - u->Exp()));
}

bool MainMenuManager::StartMode(const std::string& mode, const std::map<std::string, std::string>& args) {
    PlayRequest request;
    request.args = args;
    std::string error;
    const std::optional<std::string> scene = PlayModes::Start(mode, request, error);
    if (!scene || !Engine::HasScene(*scene)) {
        LogLine("menu: cannot start ", mode, ": ", error);
        if (PopDialogManager::share) PopDialogManager::share->PopMessage(T("CANNOT_START"));
        return false;
    }
    returnPage = currentType();
    if (GameSceneManager::share) GameSceneManager::share->Loading(*scene);
    return true;
}

void MainMenuManager::Awake() {
    RegisterShare(this);
    ShopManager::Ensure();
    PopDialogManager::Ensure();
}

void MainMenuManager::OnDestroy() { UnregisterShare(this); }

void MainMenuManager::OnEnable() {
    if (AudioAssistant::share) AudioAssistant::share->PlayOutBgm();
    if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true, false);
}

void MainMenuManager::Start() {
    PanelBaseManager::Start();
#ifdef NDEBUG
    if (reloadDataBtn) reloadDataBtn->SetActive(false);
    if (levelUpBtn) levelUpBtn->SetActive(false);
#endif
    // A first start plays the tutorial before anything else.
    if (PlayerPrefs::GetInt(NewGuideController::k_NewGuide, 1) == 1) {
        if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("newplayer", "enter", "1", 0);
        const std::vector<std::string> modes = PlayModes::Names();
        if (std::find(modes.begin(), modes.end(), "tutorial") != modes.end()) {
            OpenMenu(MainMenuType::MAIN);
            GameGlobal::mainMenuType = MainMenuType::MAIN;
            if (StartMode("tutorial")) return;
        }
    }
    Arrive();
}

void MainMenuManager::Arrive() {
    MainMenuType type = GameGlobal::mainMenuType;
    // Back from a match: the page it was started from.
    if (type == MainMenuType::MAIN && returnPage) type = *returnPage;
    returnPage.reset();
    GameGlobal::mainMenuType = MainMenuType::MAIN;
    OpenMenu(type);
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
    s.loginToday = !UserData::share || UserData::share->LoginToday();
    auto lift = [&](Button* b, const std::string& key) {
        if (guides && b) guides->SetMaskAndBtnHiglight(b->gameObject(), b->gameObject(), Localization::Text(key));
    };
    switch (ChooseArrival(s)) {
    case MenuArrival::Guide1: lift(careerBtn, "Text/Guide"); break;
    case MenuArrival::Guide11: lift(vsBtn, "Text/Guide/11"); break;
    case MenuArrival::Guide5: lift(miniGameBtn, "Text/Guide/5"); break;
    case MenuArrival::Guide12: lift(miniGameBtn, "Text/Guide/12"); break;
    case MenuArrival::DailyReward:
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
    if (!confirm) {
        if (GameSDKManager::share) GameSDKManager::share->ExitGame();
        return;
    }
    confirm->AddConfirmListener([](GameObject*) {
        if (GameSDKManager::share) GameSDKManager::share->ExitGame();
    });
}

void MainMenuManager::Update() {
    const bool onMain = IsCurrent(MainMenuType::MAIN);
    if (userHead) userHead->SetActive(onMain);
    if (backButton) backButton->SetActive(!onMain);
    if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();

    // A dialog closed by this very press (or the frame before) is the dialog's back, not the page's.
    const bool dialog = PopDialogManager::share && PopDialogManager::share->HasDialog();
    const bool dialogSeen = dialog || _dialogLastFrame;
    _dialogLastFrame = dialog;
    if (!Input::backKeyDown() || dialogSeen) return;
    if (GuideManager::share && GuideManager::share->Guiding()) return;
    if (ShopManager::share && ShopManager::share->ShopIsShowing()) return;
    if (GameSceneManager::share && GameSceneManager::share->Changing()) return;
    if (onMain) {
        ConfirmExit();
        return;
    }
    BackButtonCallback();
}

// ---------------------------------------------------------------------------------------------
// SettingPanel

SettingPanel* SettingPanel::Create(Transform* parent, glm::vec2 pos) {
    GameObject* go = UiKit::Rect(parent, "SettingPanel", {0.5f, 1.0f}, {560, 100}, pos);
    auto* p = go->AddComponent<SettingPanel>();
    p->bgmBtn = UiKit::MakeButton(go->transform(), "Music", "", ButtonKind::Secondary, {0.0f, 0.5f}, {270, 88}, {0, 0});
    UiKit::Icon(p->bgmBtn->transform(), UiIcon::Music, 30, {0.0f, 0.5f}, {36, 0});
    p->bgmLabel = UiKit::Label(p->bgmBtn->transform(), "Label", "", UiType::Body, {0.5f, 0.5f}, {180, 60}, {20, 0});
    p->soundBtn = UiKit::MakeButton(go->transform(), "Sound", "", ButtonKind::Secondary, {1.0f, 0.5f}, {270, 88}, {0, 0});
    UiKit::Icon(p->soundBtn->transform(), UiIcon::Sound, 30, {0.0f, 0.5f}, {36, 0});
    p->soundLabel = UiKit::Label(p->soundBtn->transform(), "Label", "", UiType::Body, {0.5f, 0.5f}, {180, 60}, {20, 0});
    p->bgmBtn->onClick.Add([p] { p->BgmBtnCallback(); });
    p->soundBtn->onClick.Add([p] { p->SoundBtnCallback(); });
    return p;
}

void SettingPanel::OnEnable() { Show(); }

void SettingPanel::Show() {
    const bool music = AudioAssistant::share && AudioAssistant::share->MusicOn();
    if (bgmLabel) bgmLabel->text = T("MUSIC") + (music ? " " + T("ON") : " " + T("OFF"));
    if (soundLabel) soundLabel->text = T("SOUND") + (AudioAssistant::SoundOn() ? " " + T("ON") : " " + T("OFF"));
}

void SettingPanel::BgmBtnCallback() {
    AudioAssistant::PlayButton();
    if (AudioAssistant::share) AudioAssistant::share->SetMusicOn(!AudioAssistant::share->MusicOn());
    Show();
}

void SettingPanel::SoundBtnCallback() {
    AudioAssistant::SetSoundOn(!AudioAssistant::SoundOn());
    AudioAssistant::PlayButton();
    Show();
}

// ---------------------------------------------------------------------------------------------
// Building the menu

MainMenuManager* MainMenuManager::Build() {
    Canvas* canvas = Canvas::Create("MainMenu", 0);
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
        const int stage = LevelAssistant::share ? LevelAssistant::share->CurrentStage() : 1;
        const std::string next = stage > 0 ? T("NEXT_LEVEL") + " " + std::to_string(stage) : T("ALL_PASSED");
        m->careerBtn = Card(t, "Journey", T("JOURNEY"), next, HexColor(0xF28C28), {0, 230}, 1);
        m->vsBtn = Card(t, "Versus", T("VERSUS"), T("VERSUS_DETAIL"), HexColor(0x2E5AAC), {0, 64}, u.pvpUnlockLv);
        m->miniGameBtn = Card(t, "MiniGames", T("MINI_GAMES"), T("MINI_GAMES_DETAIL"), HexColor(0x6A3FB5), {0, -102},
                              u.miniGameUnlockLv);
        m->careerBtn->onClick.Add([m] { m->CareerButtonCallback(); });
        m->vsBtn->onClick.Add([m] { m->PvpBtnCallback(); });
        m->miniGameBtn->onClick.Add([m] { m->MiniGameBtnCallback(); });
        Button* store = Round(t, "Store", UiIcon::Store, T("STORE"), {-225, 170});
        Button* missions = Round(t, "Missions", UiIcon::Trophy, T("MISSIONS"), {-75, 170});
        Button* freeCash = Round(t, "FreeCash", UiIcon::Gift, T("FREE_CASH"), {75, 170});
        Button* profile = Round(t, "Profile", UiIcon::Settings, T("PROFILE"), {225, 170});
        store->onClick.Add([m] { m->ShopButtonCallback(); });
        missions->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::MISSION);
        });
        freeCash->onClick.Add([] {
            AudioAssistant::PlayButton();
            PopDialogManager* d = PopDialogManager::share;
            if (d && Resources::Exists(d->rewardCenterDialog)) d->PopRewardCenterDialog();
            else if (d) d->PopMessage(T("FREE_CASH_SOON"));
        });
        profile->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::USER_PROFILE);
        });
        Button* special = UiKit::MakeButton(t, "Special", T("SPECIAL"), ButtonKind::Primary, {0.0f, 0.0f}, {270, 72}, {40, 40});
        Button* removeAds = UiKit::MakeButton(t, "RemoveAds", T("REMOVE_ADS"), ButtonKind::Secondary, {1.0f, 0.0f},
                                              {270, 72}, {-40, 40});
        special->onClick.Add([] {
            AudioAssistant::PlayButton();
            if (ShopManager::share) ShopManager::share->OpenSpecialStore();
        });
        removeAds->onClick.Add([] {
            AudioAssistant::PlayButton();
            const PurchaseProfile* product = Purchase::GetRemoveAdPurchase();
            if (GameSDKManager::share && product) GameSDKManager::share->DoBilling(product->purchaseID);
        });
    }

    // MINI_GAMES: the lucky spin, the arcade machine, training and the challenge modes.
    MainMenuPage* mini = MakePage(p, MainMenuType::MINI_GAMES, T("MINI_GAMES"));
    {
        Transform* t = mini->transform();
        Button* spin = Wide(t, "LuckySpin", T("LUCKY_SPIN"), ButtonKind::Secondary, {-140, -230}, {260, 88});
        Button* arcade = Wide(t, "Arcade", T("ARCADE"), ButtonKind::Secondary, {140, -230}, {260, 88});
        Button* training = Wide(t, "Training", T("TRAINING"), ButtonKind::Primary, {0, -340}, {540, 88});
        spin->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::SPIN);
        });
        arcade->onClick.Add([m] {
            if (PlayerLevel() < Unlocks().arcadeUnlockLv) return;
            AudioAssistant::PlayButton();
            const std::vector<std::string> names = PlayModes::Names();
            if (std::find(names.begin(), names.end(), "arcade") != names.end()) m->StartMode("arcade");
            else m->OpenPanel(MainMenuType::TOURNAMENT_MATCH);  // the arcade's page while it has none
        });
        training->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->StartMode("training");
        });
        UiKit::Label(t, "ChallengeCaption", T("CHALLENGES"), UiType::Heading, {0.5f, 1.0f}, {540, 40}, {0, -430},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
        const SingleType modes[] = {SingleType::CHALLENGE, SingleType::TIME_ATTACK, SingleType::NOT_MISS, SingleType::FREE_THROW,
                                    SingleType::THREE_POINT};
        for (int i = 0; i < 5; ++i) {
            const SingleType type = modes[i];
            const std::string name = SingleTypeName(type);
            Button* b = Wide(t, "Single_" + name, Localization::Text("Text/Menu/SINGLE_" + name), ButtonKind::Secondary,
                             {i % 2 == 0 ? -140.0f : 140.0f, -490.0f - 100.0f * static_cast<float>(i / 2)}, {260, 88});
            if (i == 4) b->GetComponent<RectTransform>()->SetAnchoredPosition(glm::vec2(0.0f, -690.0f));
            b->onClick.Add([m, name] {
                AudioAssistant::PlayButton();
                m->StartMode("single", {{"single", name}});
            });
        }
    }

    // MISSION: the mission list (each played in its challenge mode) and the weekly tasks.
    MainMenuPage* mission = MakePage(p, MainMenuType::MISSION, T("MISSIONS"));
    {
        Transform* t = mission->transform();
        float y = -230.0f;
        int shown = 0;
        for (const TaskProfile* task : Task::all().All()) {
            if (shown == 5) break;
            if (task->GetBonus()) continue;
            ++shown;
            UiImage* row = UiKit::Panel(t, "Mission_" + std::to_string(task->id), {560, 100}, {0.5f, 1.0f}, {0, y});
            UiKit::Label(row->transform(), "Title", task->Title(), UiType::Small, {0.0f, 1.0f}, {380, 30}, {20, -14},
                         TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
            UiKit::Label(row->transform(), "Describe", task->Describe(), UiType::Small, {0.0f, 0.0f}, {390, 50}, {20, 10},
                         TextAnchor::MiddleLeft);
            Button* play = UiKit::MakeButton(row->transform(), "Play", T("PLAY"), ButtonKind::Primary, {1.0f, 0.5f}, {130, 72},
                                             {-14, 0});
            const int id = task->id;
            play->onClick.Add([m, id] {
                AudioAssistant::PlayButton();
                m->StartMode("single", {{"mission", std::to_string(id)}});
            });
            y -= 112.0f;
        }
        if (shown == 0)
            UiKit::Label(t, "AllDone", T("MISSIONS_DONE"), UiType::Body, {0.5f, 1.0f}, {540, 60}, {0, -260});
        Button* weekly = Wide(t, "WeeklyTasks", T("WEEKLY_TASKS"), ButtonKind::Secondary, {0, -820}, {540, 80});
        weekly->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::TOURNAMENT_SEARCH);  // the weekly tasks' page
        });
    }

    // USER_PROFILE: the player, the achievements and the settings.
    MainMenuPage* profile = MakePage(p, MainMenuType::USER_PROFILE, T("PROFILE"));
    {
        Transform* t = profile->transform();
        UiImage* card = UiKit::Panel(t, "PlayerCard", {560, 150}, {0.5f, 1.0f}, {0, -220});
        const std::string name = UserData::share ? UserData::share->PlayerName() : std::string();
        UiKit::Label(card->transform(), "Name", name, UiType::Heading, {0.0f, 1.0f}, {400, 44}, {24, -20}, TextAnchor::MiddleLeft,
                     UiColor::Text, true);
        UiKit::Label(card->transform(), "Level", T("LEVEL") + " " + std::to_string(PlayerLevel()), UiType::Body, {0.0f, 0.0f},
                     {300, 40}, {24, 20}, TextAnchor::MiddleLeft, UiColor::Highlight, true);
        Button* achievements = Wide(t, "Achievements", T("ACHIEVEMENTS"), ButtonKind::Secondary, {0, -400}, {560, 88});
        achievements->onClick.Add([m] {
            AudioAssistant::PlayButton();
            m->OpenPanel(MainMenuType::CLASSIC_MATCH);  // the achievements' page
        });
        UiKit::Label(t, "SettingsCaption", T("SETTINGS"), UiType::Heading, {0.5f, 1.0f}, {560, 40}, {0, -510},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary, true);
        SettingPanel::Create(t, {0, -560});
        UiKit::Label(t, "Sensitivity", T("SENSITIVITY"), UiType::Small, {0.5f, 1.0f}, {560, 40}, {0, -680},
                     TextAnchor::MiddleLeft, UiColor::TextSecondary);
        Button* facebook = Wide(t, "Facebook", "Facebook", ButtonKind::Secondary, {-190, -740}, {180, 80});
        Button* google = Wide(t, "GooglePlay", "Google Play", ButtonKind::Secondary, {0, -740}, {180, 80});
        Button* rate = Wide(t, "Rate", T("RATE"), ButtonKind::Secondary, {190, -740}, {180, 80});
        facebook->onClick.Add([] {
            AudioAssistant::PlayButton();
            if (GameSDKManager::share) GameSDKManager::share->FacebookLogin();
        });
        google->onClick.Add([] {
            AudioAssistant::PlayButton();
            if (GameSDKManager::share) GameSDKManager::share->GoogleLogin();
        });
        rate->onClick.Add([] {
            AudioAssistant::PlayButton();
            PopDialogManager* d = PopDialogManager::share;
            GameObject* dialog = d ? d->PopConfirmDialog(T("RATE_ASK")) : nullptr;
            if (ConfirmDialog* c = dialog ? dialog->GetComponentInChildren<ConfirmDialog>(true) : nullptr)
                c->AddConfirmListener([](GameObject*) {
                    PlayerPrefs::SetInt("isRate", 1);
                    if (GameSDKManager::share) GameSDKManager::share->GoogleLike();
                });
        });
    }

    // EQUIP and STORE open their screens over the main page.
    MainMenuPage* equip = MakePage(p, MainMenuType::EQUIP, T("BALLS"));
    equip->onOpened = [] { OpenBallStoreAt(nullptr); };
    MainMenuPage* store = MakePage(p, MainMenuType::STORE, T("STORE"));
    store->onOpened = [] {
        if (ShopManager::share) ShopManager::share->OpenShop(StoreType::MAIN);
    };
    for (MainMenuPage* page : {equip, store}) {
        Button* again = Wide(page->transform(), "Open", T("OPEN"), ButtonKind::Primary, {0, -420}, {420, 88});
        again->onClick.Add([page] { page->OnPanelOpened(); });
    }

    // Ways to play and screens that have their own pages elsewhere or none yet.
    MainMenuPage* versus = MakeComingPage(p, MainMenuType::CLASSIC_SELECT, T("VERSUS"));
    MainMenuPage* spin = MakeComingPage(p, MainMenuType::SPIN, T("LUCKY_SPIN"));
    MainMenuPage* arcade = MakeComingPage(p, MainMenuType::TOURNAMENT_MATCH, T("ARCADE"));
    MainMenuPage* weekly = MakeComingPage(p, MainMenuType::TOURNAMENT_SEARCH, T("WEEKLY_TASKS"));
    MainMenuPage* achievements = MakeComingPage(p, MainMenuType::CLASSIC_MATCH, T("ACHIEVEMENTS"));
    for (MainMenuPage* page : {main, mini, mission, profile, equip, store, versus, spin, arcade, weekly, achievements})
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
        UiKit::Label(h, "Name", name, UiType::Body, {0.0f, 0.5f}, {200, 36}, {92, 18}, TextAnchor::MiddleLeft, UiColor::Text, true);
        UiImage* bar = UiKit::Bar(h, "Exp", {0.0f, 0.5f}, 190, UiColor::Highlight, {92, -18});
        if (UserData* user = UserData::share; user && user->GetCurrentLvExp() > 0)
            bar->fillAmount = std::clamp(static_cast<float>(user->Exp()) / static_cast<float>(user->GetCurrentLvExp()), 0.0f, 1.0f);
    }
    Button* back = UiKit::MakeButton(header, "Back", "", ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {16, -20});
    UiKit::Icon(back->transform(), UiIcon::Back, 36, {0.5f, 0.5f}, {0, 0});
    back->onClick.Add([m] { m->BackButtonCallback(); });
    m->backButton = back->gameObject();
    MoneyHeader::Create(header);

#ifndef NDEBUG
    // Development only: wipe the saved game, or climb a level.
    Button* reload = UiKit::MakeButton(root, "DevClearData", "Clear data", ButtonKind::Secondary, {0.0f, 0.0f}, {150, 44}, {8, 130});
    Button* levelUp = UiKit::MakeButton(root, "DevLevelUp", "Level +1", ButtonKind::Secondary, {1.0f, 0.0f}, {150, 44}, {-8, 130});
    reload->onClick.Add([m] { m->ClearData(); });
    levelUp->onClick.Add([m] { m->AddExp(); });
    m->reloadDataBtn = reload->gameObject();
    m->levelUpBtn = levelUp->gameObject();
#endif
    return m;
}

}  // namespace swish
