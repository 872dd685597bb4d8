/*
 * Turns a page name into the call that shows its screen, and prepares what the screens need before
 * they can appear. Open is the way in: it registers the templates, makes sure the dialog manager
 * and the store exist, then runs the branch for the name. ConnectScreens fills static hooks
 * through which the task screens read star and match counts and start a mission. The demo scene
 * lays out one button per entry of Names and sends its press through the same Open, so a page
 * wants both an entry in the list and a branch in Open.
 */
#include "flow/EconomyPages.h"

#include "audio/AudioAssistant.h"
#include "balls/NewBallStore.h"
#include "flow/PlayerServices.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopScreens.h"
#include "progression/EnergyBar.h"
#include "progression/EnergyStore.h"
#include "bridge/SocialDialogs.h"
#include "core/Log.h"
#include "flow/MainMenu.h"
#include "flow/PlayModes.h"
#include "journey/LevelAssistant.h"
#include "rewards/AchievementPanel.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/MissionPanel.h"
#include "rewards/RewardCenterDialog.h"
#include "rewards/RewardItems.h"
#include "rewards/TreasureBoxAssistant.h"
#include "versus/ClassicModeAssistant.h"
#include "rewards/SpinPanel.h"
#include "session/GameSceneManager.h"
#include "rewards/RewardCatalogues.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

// The demo scene places its buttons in this order, so moving an entry moves its button. The names
// are matched exactly, upper case included.
const std::vector<std::string>& EconomyPages::Names() {
    static const std::vector<std::string> names = {"STORE", "SPECIAL", "CASH", "COIN", "TOKEN", "ENERGY", "EQUIP", "DAILY", "SPIN", "MISSION",
                                                    "MISSION_LIST", "ACHIEVEMENT", "REWARD_CENTER",
                                                    "FACEBOOK", "GOOGLE", "RATE", "ENERGY_PACKS",
                                                    "NO_MONEY", "CONFIRM", "GET_ITEM", "TREASURE_BOX"};
    return names;
}

namespace {

// The canvas of the economy's own pages (the spin, the task screens): above the menus, below the
// store and the dialogs.
Transform* ScreensCanvas() {
    // Held weakly and tested on each call, so a canvas that has gone with its scene is built anew
    // instead of being used after its end.
    static Weak<GameObject> canvas;
    if (!canvas) {
        canvas = Weak<GameObject>(Canvas::Create("EconomyScreens", 50)->gameObject());
        // Guides lay their mask over the scene's menu canvas; in a scene without one, this is it.
        if (!GameObject::FindWithTag("Canvas")) canvas->tag = "Canvas";
    }
    return canvas->transform();
}

// What the economy's screens read from, or start in, the ways to play above them.
void ConnectScreens() {
    // The hooks look their service up when they are called, not when they are set. They can
    // therefore be connected before the services exist, and read 0 until then.
    AchievementPanel::starCount = [] { return LevelAssistant::share ? LevelAssistant::share->StageStarCount() : 0; };
    AchievementPanel::versusPlayed = [] { return ClassicModeAssistant::share ? ClassicModeAssistant::share->VsTimes() : 0; };
    TaskPanel::startMission = [](const TaskProfile& mission) {
        PlayModes::RegisterAll();
        // From the menu the match comes back to the page it was started from.
        if (MainMenuManager::share) {
            // StartMode builds its own request, notes the page to come back to and loads the
            // scene, hence the return: running on would start the mission twice. Mission 7 goes
            // out as mode "single" with mission=7.
            MainMenuManager::share->StartMode("single", {{"mission", std::to_string(mission.id)}});
            return;
        }
        // Without a menu, as in the demo scene, the same steps are done by hand, and no page to
        // return to is noted.
        PlayRequest request;
        request.args["mission"] = std::to_string(mission.id);
        std::string error;
        const std::optional<std::string> scene = PlayModes::Start("single", request, error);
        if (!scene) {
            LogLine("mission ", mission.id, ": ", error);
            return;
        }
        // Like every way in, through the loading scene with its fade.
        if (GameSceneManager::share) GameSceneManager::share->Loading(*scene);
        else if (Engine* engine = Engine::current()) engine->LoadScene(*scene);
    };
}

}  // namespace

// True means that a branch ran, not that a screen is showing. False comes for an unknown name and
// for TREASURE_BOX without a box profile. The set-up runs before the name is looked at, so an
// unknown name still registers the templates.
bool EconomyPages::Open(const std::string& page) {
    RegisterTemplates();
    // The dialog branches below use PopDialogManager::share without testing it and rely on this
    // call.
    PopDialogManager::Ensure();
    ShopManager* shop = ShopManager::Ensure();
    if (page == "STORE") shop->OpenShop(StoreType::MAIN);
    else if (page == "CASH") shop->OpenShop(StoreType::CASH);
    else if (page == "COIN") shop->OpenShop(StoreType::COIN);
    else if (page == "TOKEN") shop->OpenShop(StoreType::TOKEN);
    else if (page == "SPECIAL") shop->OpenSpecialStore();
    else if (page == "ENERGY") shop->OpenItemStore(PropType::ENERGY);
    else if (page == "EQUIP") OpenBallStoreAt(nullptr);
    else if (page == "DAILY") PopDialogManager::share->PopDailyRewardDialog();
    else if (page == "SPIN") SpinPanel::Open(ScreensCanvas());
    else if (page == "MISSION") MissionPanel::Open(ScreensCanvas(), 0);
    else if (page == "MISSION_LIST") MissionPanel::Open(ScreensCanvas(), 1);
    else if (page == "ACHIEVEMENT") AchievementPanel::Open(ScreensCanvas());
    else if (page == "REWARD_CENTER") PopDialogManager::share->PopRewardCenterDialog();
    else if (page == "FACEBOOK") PopDialogManager::share->Pop(FacebookDialog::k_Template);
    else if (page == "GOOGLE") PopDialogManager::share->Pop(GoogleDialog::k_Template);
    else if (page == "RATE") PopDialogManager::share->Pop(RateDialog::k_Template);
    else if (page == "ENERGY_PACKS") PopDialogManager::share->Pop(EnergyStore::k_Template);
    // The dialogs every spending and granting screen opens, each on its own.
    else if (page == "NO_MONEY") PopDialogManager::share->PopNoMoreMoneyDialog(MoneyType::Coin);
    else if (page == "CONFIRM") PopDialogManager::share->PopConfirmDialog(Localization::Text("Text/Menu/EXIT_CONFIRM"));
    else if (page == "GET_ITEM")
        RewardItems::Show({RewardItems::MoneyItem(MoneyType::Coin, 123456789), RewardItems::MoneyItem(MoneyType::Cash, 50),
                           RewardItems::MoneyItem(MoneyType::Token, 5)});
    else if (page == "TREASURE_BOX") {
        // The assistant may be absent and may lack this box type; both are tested before the
        // profile is dereferenced.
        const TreasureBoxAssistant* boxes = TreasureBoxAssistant::share;
        const TreasureBoxProfile* box = boxes ? boxes->GetProfileByType(TreasureBoxType::BOX_1) : nullptr;
        if (!box) return false;
        RewardItems::ShowBoxOpening(*box, {RewardItems::MoneyItem(MoneyType::Coin, 500), RewardItems::MoneyItem(MoneyType::Cash, 5)});
    }
    else return false;
    return true;
}

// Runs at start-up and again on each Open, so whatever is added here must bear being called
// repeatedly.
void EconomyPages::RegisterTemplates() {
    ShopScreens::RegisterTemplates();
    MissionPanel::RegisterTemplates();
    RewardCenter::RegisterTemplate();
    SocialDialogs::RegisterTemplates();
    EnergyStore::Register();
    ConnectScreens();
    NewBallStore::RegisterTemplate();
    DailyRewardPanel::RegisterTemplate();
}

// Sound is tested apart from the rest. UserData stands for the whole player set: while it exists,
// neither the player services nor the reward services are added again.
void EconomyPages::EnsureServices() {
    if (!AudioAssistant::share) AudioAssistant::Create();
    if (UserData::share) return;
    GameObject* global = PlayerServices::Create();
    AddRewardServices(*global);
}

namespace {

void BuildDemo() {
    EconomyPages::EnsureServices();
    Canvas* canvas = Canvas::Create("EconomyDemo", 0);
    Transform* root = canvas->transform();
    UiKit::Fill(root, "Background")->AddComponent<UiImage>()->color = UiColor::Background;
    MoneyHeader::Create(root);
    UiKit::Label(root, "Title", "Swish", UiType::Title, {0.0f, 1.0f}, {240, 60}, {24, -40}, TextAnchor::MiddleLeft,
                 UiColor::Text, true);
    const std::vector<std::string>& names = EconomyPages::Names();
    GameObject* mission = nullptr;
    GameObject* achievement = nullptr;
    GameObject* centre = nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three to a row, all above the banner's strip.
        const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
        // Columns 0, 1 and 2 give x -204, 0 and 204, and each row drops 100 from -170. Entry 7,
        // DAILY, is column 1 of row 2 and lands at {0, -370}.
        Button* b = UiKit::MakeButton(root, names[i], names[i], ButtonKind::Secondary, {0.5f, 1.0f}, {192, 88},
                                      {-204.0f + 204.0f * col, -170.0f - 100.0f * row});
        if (names[i] == "MISSION") mission = b->gameObject();
        if (names[i] == "ACHIEVEMENT") achievement = b->gameObject();
        if (names[i] == "REWARD_CENTER") centre = b->gameObject();
        // The handler keeps its own copy of the name, since it runs long after the loop's index is
        // gone.
        const std::string page = names[i];
        b->onClick.Add([page] {
            AudioAssistant::PlayButton();
            EconomyPages::Open(page);
        });
    }
    MessageAssistant::Attach(achievement, mission, centre);
    PopDialogManager::Ensure();
    ShopManager::Ensure();
    // Last, so that the page opens over a finished scene with both managers in place.
    if (!EconomyPages::initialPage.empty()) EconomyPages::Open(EconomyPages::initialPage);
}

}  // namespace

void EconomyPages::RegisterScenes() {
    if (!Engine::HasScene(k_DemoScene)) Engine::RegisterScene(k_DemoScene, BuildDemo);
}

}  // namespace swish
