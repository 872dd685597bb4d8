// The start-up chain's rules and the main menu in a running engine: the rendering resolution rule,
// the arrival's choice, pages and the back key, entries below their unlock level, the daily reward.
#include <gtest/gtest.h>

#include "flow/EconomyPages.h"
#include "flow/GameScenes.h"
#include "modes/single/SinglePlayerPage.h"
#include "modes/single/SingleTypes.h"
#include "flow/PlayerServices.h"
#include "bridge/DesktopHostScreen.h"
#include "player/store/Purchase.h"
#include "flow/MainMenu.h"
#include "player/store/ShopManager.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/UserData.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardCenterDialog.h"
#include "rewards/SpinAssistant.h"
#include "rewards/SpinPanel.h"
#include "rewards/MissionPanel.h"
#include "rewards/Task.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "versus/ChampionshipScreens.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameManager.h"
#include "session/GameSceneManager.h"
#include "shooting/CourtScene.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"
#include "ui/PopDialogManager.h"
#include "ui/guide/GuideManager.h"
#include "versus/ClassicMatchPanel.h"
#include "versus/ClassicSelectPanel.h"
#include "versus/VersusScenes.h"

namespace swish {
namespace {

// The size asked for depends on what the call before it left in GameSceneManager's statics, so the
// three calls per case are one sequence: the same 1080 x 1920 screen gives a width of 641, then
// 640, then 641 again.
TEST(DesignContentScale, LowersTheResolutionToTheLayoutAndFlipsItsParityOnEveryCall) {
    const struct {
        int w, h;
        std::vector<std::pair<int, int>> requests;  // on start-up and two resumes
    } cases[] = {
        {1080, 1920, {{641, 1137}, {640, 1137}, {641, 1137}}},
        {1536, 2048, {{721, 960}, {720, 960}, {721, 960}}},
        {480, 800, {}},   // 640 × 1066 is not smaller: never changed
        {640, 960, {}},   // already the layout
    };
    for (const auto& c : cases) {
        // The statics outlive a case, so they are zeroed here. Otherwise the first call for one
        // screen would start from the parity the last screen ended on.
        GameSceneManager::scaleWidth = GameSceneManager::scaleHeight = 0;
        std::vector<std::pair<int, int>> asked;
        // Both hooks hold references to this pass's locals. They must not be called once the loop
        // is left, and they are cleared at the end of the test so that no later test reaches them.
        GameSceneManager::screenSize = [&] { return std::make_pair(c.w, c.h); };
        GameSceneManager::setResolution = [&](int w, int h) { asked.emplace_back(w, h); };
        for (int i = 0; i < 3; ++i) GameSceneManager::setDesignContentScale();
        // An empty list of requests means setResolution was not called in any of the three calls,
        // not that it was called with the screen's own size.
        EXPECT_EQ(asked, c.requests) << c.w << "x" << c.h;
    }
    // The size before the parity flip. The side that reaches the 640 x 960 layout first sets the
    // scale, and the other is cut to a whole number: 1920 * 640 / 1080 = 1137.8 gives 640 x 1137,
    // while the wider 1536 x 2048 is held by its height, 1536 * 960 / 2048 = 720.
    EXPECT_EQ(GameSceneManager::DesignResolution(1080, 1920), std::make_optional(std::make_pair(640, 1137)));
    EXPECT_EQ(GameSceneManager::DesignResolution(1536, 2048), std::make_optional(std::make_pair(720, 960)));
    // A screen with no size yet gives no resolution at all, rather than one of zero.
    EXPECT_EQ(GameSceneManager::DesignResolution(0, 0), std::nullopt);
    GameSceneManager::scaleWidth = GameSceneManager::scaleHeight = 0;
    GameSceneManager::screenSize = nullptr;
    GameSceneManager::setResolution = nullptr;
}

// Pins the order of ChooseArrival: guide 1, guide 11, guide 5, guide 12, the daily reward, the
// login mark, then nothing. A guide counts only when it is wanted and its unlock level is reached;
// one that is still locked falls through to the next case.
TEST(MenuArrivalChoice, TheFirstCaseThatHoldsApplies) {
    // Level 5 lies between the unlock levels on purpose: versus (3) and the mini games (4) are
    // open, the arcade (6) is not.
    ArrivalState base;
    base.level = 5;
    base.pvpUnlockLv = 3;
    base.miniGameUnlockLv = 4;
    base.arcadeUnlockLv = 6;
    // Each change is made to a copy of the base, so no expectation depends on the ones before it.
    auto with = [&](auto change) {
        ArrivalState s = base;
        change(s);
        return ChooseArrival(s);
    };
    EXPECT_EQ(with([](ArrivalState&) {}), MenuArrival::None);
    // The assignments run left to right, so guide1 ends up true with guide11 and the reward flag
    // false: guide 1 wins although a reward is waiting.
    EXPECT_EQ(with([](ArrivalState& s) { s.guide1 = s.guide11 = s.dailyRewardReceived = false, s.guide1 = true; }), MenuArrival::Guide1);
    EXPECT_EQ(with([](ArrivalState& s) { s.guide11 = s.guide5 = true; }), MenuArrival::Guide11);
    EXPECT_EQ(with([](ArrivalState& s) { s.guide11 = true, s.level = 2, s.guide5 = true; }), MenuArrival::None)
        << "level 2: versus and mini games are both still locked";
    EXPECT_EQ(with([](ArrivalState& s) { s.guide11 = true, s.level = 4, s.guide5 = true; }), MenuArrival::Guide11);
    EXPECT_EQ(with([](ArrivalState& s) { s.guide5 = s.guide12 = true; }), MenuArrival::Guide5);
    EXPECT_EQ(with([](ArrivalState& s) { s.guide12 = true; }), MenuArrival::None) << "the arcade opens at 6";
    EXPECT_EQ(with([](ArrivalState& s) { s.guide12 = true, s.level = 6; }), MenuArrival::Guide12);
    // At level 5 guide 12 is wanted but locked. It must not use up the arrival, or a player
    // waiting for the arcade would never be offered the reward.
    EXPECT_EQ(with([](ArrivalState& s) { s.guide12 = true, s.dailyRewardReceived = false; }), MenuArrival::DailyReward);
    // The reward goes before the login mark, so a day's login is not marked while its reward is
    // still to be taken.
    EXPECT_EQ(with([](ArrivalState& s) { s.dailyRewardReceived = false, s.loginToday = false; }), MenuArrival::DailyReward);
    EXPECT_EQ(with([](ArrivalState& s) { s.loginToday = false; }), MenuArrival::LoginToday);
}

// A player's world without a menu in it. A test sets the player up, calls Open to build the menu,
// then drives it by callbacks, by taps or by the back key. A level set before Open takes part in
// the arrival's choice and may start a guide; one set after Open unlocks the entries without a
// guide masking the page.
class Menu : public ::testing::Test {
protected:
    // Declared before the pointer, so it is destroyed after it: the pointer is built on this
    // world's engine.
    test::PlayerWorld world;
    std::unique_ptr<test::ScriptedPointer> pointer;

    void SetUp() override {
        AddRewardServices(*world.global());
        PlayerPrefs::SetInt("New_Guide", 0);
        pointer = std::make_unique<test::ScriptedPointer>(world.engine().engine);
        // The start page and the return page are statics and outlive a world, so a test that set
        // them would otherwise choose the page the next test's menu opens on.
        GameGlobal::mainMenuType = MainMenuType::MAIN;
        MainMenuManager::returnPage.reset();
    }
    // Builds the menu as an arrival with the daily reward already taken. The flag covers guide 1
    // alone: the other guides still start if the player's level and progress call for them, which
    // the guide tests rely on. Both steps must come before Build, because the arrival's choice
    // looks at them.
    MainMenuManager* Open(bool guides = false) {
        if (!guides) GuideManager::share->FinishGuide(1);
        DailyRewardAssistant::share->Receive();  // today's reward taken: no dialog over the page
        MainMenuManager* m = MainMenuManager::Build();
        world.engine().RunFor(0.3);  // the page opens before it takes taps
        return m;
    }
    // Presses the back key and runs two frames, so a caller can check the page straight away. One
    // call is one press: leaving a dialog and then the page under it takes two.
    void Back() {
        pointer->Queue("0 back\n");
        world.Step(2);
    }
    MainMenuType Current(MainMenuManager* m) { return m->currentType(); }
};

TEST_F(Menu, TheBackKeyWalksBackAlongThePagesAndAsksBeforeLeavingTheGame) {
    MainMenuManager* m = Open();
    ASSERT_TRUE(m->IsCurrent(MainMenuType::MAIN));
    EXPECT_TRUE(m->userHead->activeSelf());
    EXPECT_FALSE(m->backButton->activeSelf());

    // A page opened from a page goes back to it; a page opened as a menu goes back to the main page.
    UserData::share->SetLv(10);
    // Called directly, the callback still applies the entry's level rule, which is why the level
    // was raised first.
    m->MiniGameBtnCallback();
    world.Step();
    ASSERT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
    EXPECT_FALSE(m->userHead->activeSelf());
    EXPECT_TRUE(m->backButton->activeSelf());
    // The path is now main page, mini games, spin, so it takes two presses of back to return to
    // the main page.
    m->OpenPanel(MainMenuType::SPIN);
    world.Step();
    Back();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
    Back();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN));
    // Each pass ends on the main page again, so each of these pages is opened from there and its
    // back is tested alone.
    for (MainMenuType page : {MainMenuType::MISSION, MainMenuType::USER_PROFILE, MainMenuType::CLASSIC_SELECT}) {
        m->OpenMenu(page);
        world.Step();
        ASSERT_TRUE(m->IsCurrent(page));
        Back();
        EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN)) << MainMenuManager::TypeName(page);
    }

    // On the main page: a confirmation, not an exit; with a dialog open the page stays.
    Back();
    EXPECT_TRUE(PopDialogManager::share->HasDialog());
    EXPECT_FALSE(world.engine().engine.quitRequested());
    // The confirmation is still open here. It takes the back key, but it does not stop a page that
    // is opened from code.
    m->OpenPanel(MainMenuType::MISSION);
    world.Step();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MISSION));
}

// However the court selection is reached, it finishes the guide that points at versus; once the
// match panel has found the rival the pages stay put (the entry, the back control, the back key)
// until the panel goes, and the search before it can still be left.
TEST_F(Menu, TheCourtSelectionFinishesGuide11AndTheFoundRivalLocksThePages) {
    MainMenuManager* m = Open();
    UserData::share->SetLv(10);
    UserData::share->AddMoney(MoneyType::Coin, 1000);
    // The menu was opened at level 1, where versus is locked, so the arrival did not start this
    // guide. It is put at its step by hand to give the court selection something to finish.
    GuideManager::share->SetGuideAtStep(11, 1);
    ASSERT_TRUE(GuideManager::share->IsGuideAtStep(11, 1));
    m->OpenMenu(MainMenuType::CLASSIC_SELECT);
    world.Step(3);
    ClassicSelectPanel* select = ClassicSelectPanel::share;
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(GuideManager::share->IsGuideAtStep(11, 1));

    const GameSceneProfile* court = VersusScenes::Court("S1");
    ASSERT_NE(court, nullptr);
    ASSERT_TRUE(select->SelectScene(*court));
    world.Step();
    EXPECT_FALSE(m->PanelLocked()) << "the search can still be left";
    ClassicMatchPanel* panel = select->matchPanel;
    // The search takes an unstated number of frames. The limit of 480 turns a search that finds
    // nobody into a failed assertion on the next line instead of an endless loop.
    for (int i = 0; i < 60 * 8 && !panel->rivalFound(); ++i) world.Step();
    ASSERT_TRUE(panel->rivalFound());
    EXPECT_TRUE(m->PanelLocked());
    m->OpenPanel(MainMenuType::STORE);
    world.Step();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::CLASSIC_SELECT)) << "a page switch while locked is ignored";
    // The control on the page and the key are separate ways into the same step back, and the lock
    // has to hold against both.
    m->BackButtonCallback();
    Back();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::CLASSIC_SELECT));
    EXPECT_NE(ClassicSelectPanel::share, nullptr);

    // Counted after the rival is found, so the comparison below covers the leaving alone: it
    // neither charges the player nor pays anything back.
    const int coins = UserData::share->Coin();
    panel->ReturnBtnCallback();
    world.Step();
    EXPECT_FALSE(m->PanelLocked()) << "leaving the match panel gives the pages back";
    EXPECT_EQ(UserData::share->Coin(), coins);
    // The same call that was ignored under the lock now works, which shows that the lock was what
    // stopped it.
    m->OpenPanel(MainMenuType::STORE);
    world.Step();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::STORE));
}

// A name is what the player typed: markup in it is shown, not read, wherever the name appears.
TEST_F(Menu, TheHeaderShowsANameWithMarkupAsTyped) {
    const std::string typed = "<b>Al</b>";
    // Set before the menu is built, so the header is first drawn with this name.
    UserData::share->SetPlayerName(typed);
    MainMenuManager* m = Open();
    Transform* label = m->userHead->transform()->Find("Name");
    ASSERT_NE(label, nullptr);
    Text* name = label->gameObject()->GetComponent<Text>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, typed);
    // Equal text alone would not prove it, since the string stays the same even when its tags are
    // read. The glyph count does: nine characters typed give nine glyphs, where read markup would
    // leave two, for "Al".
    EXPECT_EQ(name->Layout().glyphs.size(), typed.size()) << "every character of the name is drawn";
}

// The name changes while the main page is covered, so that page has to take the new name when it
// is shown again and not only when it is built.
TEST_F(Menu, ANameChangedOnTheProfilePageShowsOnTheMainPage) {
    MainMenuManager* m = Open();
    m->OpenPanel(MainMenuType::USER_PROFILE);
    world.Step();
    UserData::share->SetPlayerName("Renamed");
    Back();
    ASSERT_TRUE(m->IsCurrent(MainMenuType::MAIN));
    EXPECT_EQ(m->nameLabel->text, "Renamed");
}

TEST_F(Menu, AnEntryBelowItsUnlockLevelSaysWhatOpensIt) {
    MainMenuManager* m = Open();
    const UnlockLevels& u = GameManager::ConfiguredUnlockLevels();
    // These hold the configured levels to what the test needs: a level 1 player must be below both
    // entries, or the taps would open pages instead of dialogs.
    ASSERT_GT(u.pvpUnlockLv, 1);
    ASSERT_GT(u.miniGameUnlockLv, 1);
    ASSERT_EQ(UserData::share->Lv(), 1);
    // Each says what opens it.
    const std::pair<Button*, std::string> entries[] = {
        {m->vsBtn, "Reach level " + std::to_string(u.pvpUnlockLv) + " to play versus"},
        {m->miniGameBtn, "Reach level " + std::to_string(u.miniGameUnlockLv) + " to open the mini games"}};
    for (const auto& [entry, says] : entries) {
        // A real tap at the entry's centre, not its callback, so the test also shows that a locked
        // entry still takes presses.
        pointer->Tap(entry->GetComponent<RectTransform>()->ScreenRect().center());
        world.Step(4);
        EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN)) << entry->gameObject()->name;
        ASSERT_TRUE(PopDialogManager::share->HasDialog()) << entry->gameObject()->name;
        bool found = false;
        // The whole label must match, wherever it sits under the dialog manager; a message that
        // names another level fails.
        for (Text* t : PopDialogManager::share->gameObject()->GetComponentsInChildren<Text>()) found = found || t->text == says;
        EXPECT_TRUE(found) << says;
        // Closes the dialog, so that the next entry can be tapped and its own dialog is not
        // mistaken for this one.
        Back();
    }
    // The arcade on the mini-games page, below its level.
    UserData::share->SetLv(u.miniGameUnlockLv);
    // The player is now exactly at the mini games' level, which must still be below the arcade's
    // for the arcade to refuse.
    ASSERT_LT(u.miniGameUnlockLv, u.arcadeUnlockLv);
    m->MiniGameBtnCallback();
    // A page takes taps only after it has finished opening, so time has to pass between opening it
    // and tapping on it.
    world.engine().RunFor(0.5);
    pointer->Tap(m->arcadeBtn->GetComponent<RectTransform>()->ScreenRect().center());
    world.Step(4);
    EXPECT_TRUE(PopDialogManager::share->HasDialog()) << "the arcade says when it opens";
    Back();
    m->OpenMenu(MainMenuType::MAIN);
    world.engine().RunFor(0.4);
    pointer->Tap(m->miniGameBtn->GetComponent<RectTransform>()->ScreenRect().center());
    world.Step(4);
    // The unlock level itself is enough: the entry that refused at level 1 opens at exactly
    // miniGameUnlockLv.
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
}

TEST_F(Menu, AFreshPlayerIsPointedAtTheJourneyAndTheStartPageIsTheOneAskedFor) {
    // Guide 1 is left unfinished, so it wins the arrival and lifts the journey's button above its
    // mask.
    MainMenuManager* m = Open(true);
    ASSERT_TRUE(GuideManager::share->Guiding());
    EXPECT_EQ(GuideManager::share->lifted(), m->careerBtn->gameObject());
    GameObject::Destroy(m->gameObject());
    // Lets the first menu go before the second is built, so that two never stand side by side.
    world.Step();

    // The page asked for is used up by one arrival: Build opens it and sets the static back to
    // MAIN, so a later arrival does not land on the profile again.
    GameGlobal::mainMenuType = MainMenuType::USER_PROFILE;
    MainMenuManager* profile = MainMenuManager::Build();
    world.Step(3);
    EXPECT_TRUE(profile->IsCurrent(MainMenuType::USER_PROFILE));
    EXPECT_EQ(GameGlobal::mainMenuType, MainMenuType::MAIN) << "the next arrival is the main page again";
}

TEST_F(Menu, TheDailyRewardIsOfferedOnceADayThenArrivingMarksTheLogin) {
    EconomyPages::RegisterTemplates();
    // An unfinished guide 1 would come before the reward in the arrival's choice, and no dialog
    // would be offered.
    GuideManager::share->FinishGuide(1);
    // One arrival from start to finish, returning whether a dialog was offered. Open cannot be
    // used for it, because it takes the reward first.
    auto arrive = [&] {
        MainMenuManager* m = MainMenuManager::Build();
        world.Step(3);
        const bool offered = PopDialogManager::share->HasDialog();
        GameObject::Destroy(m->transform()->gameObject());
        // The dialog manager and the shop are not children of the menu, so they are destroyed by
        // themselves. A dialog left over would make the next arrival look as if it had offered the
        // reward.
        if (PopDialogManager::share) GameObject::Destroy(PopDialogManager::share->transform()->parent()->gameObject());
        if (ShopManager::share) GameObject::Destroy(ShopManager::share->gameObject());
        world.Step();
        return offered;
    };
    ASSERT_FALSE(DailyRewardAssistant::share->TodayReceived());
    EXPECT_TRUE(arrive()) << "not yet received today";
    EXPECT_TRUE(arrive()) << "still not received: offered again";
    ASSERT_TRUE(DailyRewardAssistant::share->Receive());
    // Two arrivals have passed, yet the login is not marked: each of them ended at the reward's
    // offer, which comes first.
    EXPECT_FALSE(UserData::share->LoginToday());
    EXPECT_FALSE(arrive()) << "received: not offered again today";
    EXPECT_TRUE(UserData::share->LoginToday());
    // A full 24 hours crosses midnight whatever time the world's clock started at.
    world.Wait(24 * 3600.0);
    EXPECT_TRUE(arrive()) << "a new day";
}

// The lucky-spin guide from a fresh arrival at the mini-games level: the main page lifts its
// entry, the mini-games page lifts the spin, the spin lifts its start, and that spin is free.
TEST_F(Menu, TheLuckySpinGuideLeadsFromTheMainPageToAFreeSpin) {
    // Level and guides are arranged before Open so that guide 5 wins the arrival: guide 11 would
    // come before it and is finished, and guide 12 is kept out by the arcade's higher level.
    const UnlockLevels& u = GameManager::ConfiguredUnlockLevels();
    UserData::share->SetLv(u.miniGameUnlockLv);
    GuideManager::share->FinishGuide(11);
    ASSERT_LT(u.miniGameUnlockLv, u.arcadeUnlockLv);
    MainMenuManager* m = Open();
    auto tap = [&](GameObject* control) {
        pointer->Tap(control->GetComponent<RectTransform>()->ScreenRect().center());
        world.Step(4);
    };
    ASSERT_EQ(GuideManager::share->lifted(), m->miniGameBtn->gameObject());
    tap(m->miniGameBtn->gameObject());
    ASSERT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
    world.engine().RunFor(0.5);
    ASSERT_EQ(GuideManager::share->lifted(), m->spinBtn->gameObject()) << "the mini-games page lifts the spin";
    tap(m->spinBtn->gameObject());
    world.engine().RunFor(0.5);
    SpinPanel* spin = SpinPanel::share;
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->gameObject()->activeInHierarchy());
    ASSERT_EQ(GuideManager::share->lifted(), spin->startBtn->gameObject()) << "the spin lifts its start";
    // With no tokens in hand an ordinary spin could not be paid for, so a rolling wheel can only
    // come from the guide.
    ASSERT_EQ(UserData::share->Token(), 0);
    tap(spin->startBtn->gameObject());
    EXPECT_TRUE(spin->wheel().rolling()) << "the guided spin needs no tokens";
    // The guide ends as the spin starts, not when the wheel stops, so a player who quits halfway
    // is not guided to a second free spin.
    EXPECT_TRUE(GuideManager::share->Guide(5)->Finished());
    EXPECT_FALSE(GuideManager::share->Guiding());
    EXPECT_EQ(UserData::share->Token(), 0);
    // Long enough for the wheel to stop and the item dialog to open. The first back below is meant
    // for that dialog; pressed too early it would not find it.
    world.engine().RunFor(5.0);
    Back();  // the item received
    Back();  // the spin
    world.Step(2);
    // Leaving the spin hides its panel and does not destroy it, so the pointer taken earlier can
    // still be asked.
    EXPECT_FALSE(spin->gameObject()->activeInHierarchy());
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES)) << "back from the spin is the mini games";

    // Finished, the guide no longer masks the main page on the next arrival.
    GameObject::Destroy(m->gameObject());
    world.Step();
    MainMenuManager* again = Open();
    EXPECT_FALSE(GuideManager::share->Guiding());
    EXPECT_TRUE(again->IsCurrent(MainMenuType::MAIN));
}

// Guide 12 runs over two pages: the arrival lifts the mini-games entry, and opening that page
// moves the guide to step 2 on the arcade. Guides 5 and 11 are finished first because they would
// win the arrival.
TEST_F(Menu, TheMiniGamesPageLiftsTheArcadeForItsGuide) {
    const UnlockLevels& u = GameManager::ConfiguredUnlockLevels();
    UserData::share->SetLv(u.arcadeUnlockLv);
    for (int id : {5, 11}) GuideManager::share->FinishGuide(id);
    MainMenuManager* m = Open();
    ASSERT_EQ(GuideManager::share->lifted(), m->miniGameBtn->gameObject());
    m->MiniGameBtnCallback();
    world.engine().RunFor(0.5);
    EXPECT_EQ(GuideManager::share->lifted(), m->arcadeBtn->gameObject());
    EXPECT_TRUE(GuideManager::share->IsGuideAtStep(12, 2));
}

// One back leaves one page: a store or the spin opened over a page closes with it, and the
// versus screens, on canvases of their own, go with their page.
TEST_F(Menu, TheBackKeyLeavesHostedScreensAndTheVersusScreensWithTheirPage) {
    MainMenuManager* m = Open();
    UserData::share->SetLv(10);
    m->ShopButtonCallback();
    world.engine().RunFor(0.5);
    ASSERT_TRUE(ShopManager::share->ShopIsShowing());
    Back();
    world.Step(2);
    EXPECT_FALSE(ShopManager::share->ShopIsShowing());
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN)) << "no empty store page is left behind";

    m->OpenPanel(MainMenuType::CLASSIC_SELECT);
    world.Step(3);
    ASSERT_NE(ClassicSelectPanel::share, nullptr);
    Back();
    world.Step(2);
    // The static pointer must be null again, not merely point at a hidden panel: the versus
    // screens are destroyed with their page, unlike the store, which is only closed.
    EXPECT_EQ(ClassicSelectPanel::share, nullptr) << "the versus courts are gone";
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN));

    m->OpenPanel(MainMenuType::TOURNAMENT_SELECT);
    world.Step(3);
    ASSERT_NE(CSPanelManager::share, nullptr);
    Back();
    world.Step(2);
    EXPECT_EQ(CSPanelManager::share, nullptr);
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MAIN));
    // One press too many on the main page would open the leave confirmation, so no dialog means
    // that each back was used up by the page it left.
    EXPECT_FALSE(PopDialogManager::share->HasDialog()) << "not asked to leave the game";
}

TEST_F(Menu, TheMainPageEntriesCarryTheirBadges) {
    MainMenuManager* m = Open();
    ASSERT_NE(m->badges, nullptr);
    ASSERT_NE(m->badges->missionTag, nullptr);
    ASSERT_NE(m->badges->rewardCenterTag, nullptr);
    ASSERT_NE(m->badges->userInfoTag, nullptr);
    world.Step(2);
    EXPECT_TRUE(m->badges->rewardCenterTag->activeInHierarchy()) << "a fresh player's coin gift waits";
    EXPECT_FALSE(m->badges->missionTag->activeInHierarchy());
    WeeklyTaskProfile* task = WeeklyTaskAssistant::share->currentTasks.front();
    // Adding the whole target at once completes the task from any starting count, and the mission
    // badge then has something to announce.
    WeeklyTaskAssistant::share->UpdateTask(task->id, task->target);
    world.Step(2);
    EXPECT_TRUE(m->badges->missionTag->activeInHierarchy());
}

// A mission's Go starts its match like every way in: through the scene changer and the loading
// scene, coming back to the missions page.
TEST_F(Menu, AMissionsGoGoesThroughTheSceneChanger) {
    // The courts and the game's scenes are registered before the mission starts, as the scene
    // changer has to find the scenes it is asked to load.
    CourtScene::RegisterCourts();
    GameScenes::Register();
    auto* scenes = world.global()->AddComponent<GameSceneManager>();
    MainMenuManager* m = Open();
    m->OpenPanel(MainMenuType::MISSION);
    world.Step(2);
    const std::vector<const TaskProfile*> missions = Task::VisibleMissions();
    ASSERT_FALSE(missions.empty());
    ASSERT_TRUE(TaskPanel::startMission);
    // The hook the panel's Go uses is called directly. The return page is set within the call,
    // while the loading scene needs frames to become the active one.
    TaskPanel::startMission(*missions.front());
    EXPECT_EQ(MainMenuManager::returnPage, std::make_optional(MainMenuType::MISSION));
    world.Step(2);
    EXPECT_EQ(world.engine().engine.activeScene(), GameSceneManager::k_LoadingScene);
    // The changer is removed and a frame run while the world is still whole, so it is not left in
    // the middle of a load when the fixture is torn down.
    GameObject::Destroy(scenes);
    world.Step();
}

// At the ball-upgrade level the main page lifts its balls entry, and the ball store it opens takes
// the guide on to the ball's panel.
TEST_F(Menu, TheBallUpgradeGuideStartsOnTheMainPageAndLeadsIntoTheBallStore) {
    const UnlockLevels& u = GameManager::ConfiguredUnlockLevels();
    // Set before Open, so that the guide is already due when the main page arrives.
    UserData::share->SetLv(u.ballUpgradeLv);
    MainMenuManager* m = Open();
    world.engine().RunFor(0.5);
    ASSERT_NE(m->equipBtn, nullptr);
    EXPECT_EQ(GuideManager::share->lifted(), m->equipBtn->gameObject());
    pointer->Tap(m->equipBtn->GetComponent<RectTransform>()->ScreenRect().center());
    world.Step(4);
    world.engine().RunFor(0.5);
    EXPECT_TRUE(m->IsCurrent(MainMenuType::EQUIP));
    ASSERT_NE(GuideManager::share->Guide(2), nullptr);
    // At least 4, not exactly 4: the guide may have moved further on in the frames run since the
    // tap.
    EXPECT_GE(GuideManager::share->Guide(2)->Step, 4) << "the store lifted its ball panel";
    EXPECT_TRUE(GuideManager::share->Guiding());
}

// The simulated purchase names what is bought and its price, not the product's id.
TEST(PurchaseConfirmation, NamesTheGoodsAndThePrice) {
    test::PlayerWorld world;
    const PurchaseProfile* pouch = Purchase::GetProfileById("swish.cash.pouch");
    ASSERT_NE(pouch, nullptr);
    const std::string said = PlayerServices::DescribeProduct("swish.cash.pouch");
    // Searching for the front part of the id also catches an id that was cut short or changed at
    // its end.
    EXPECT_EQ(said.find("swish.cash"), std::string::npos) << said;
    char price[32];
    // The expected price is built from the catalogue with two decimals, so a changed price does
    // not break the test but a changed format does.
    std::snprintf(price, sizeof price, "$ %.2f", static_cast<double>(pouch->price));
    EXPECT_NE(said.find(price), std::string::npos) << said;
    EXPECT_NE(said.find("Cash"), std::string::npos) << said;
    ASSERT_TRUE(DesktopHostScreen::describeProduct);
    EXPECT_EQ(DesktopHostScreen::describeProduct("swish.cash.pouch"), said);
    // An id that is not in the catalogue comes back unchanged, so the confirmation still has
    // something to show.
    EXPECT_EQ(PlayerServices::DescribeProduct("no.such.product"), "no.such.product");
}

// The mini-games page holds every challenge, the arcade variant too, and their records.
TEST_F(Menu, TheMiniGamesPageHostsEveryChallengeAndTheirRecords) {
    MainMenuManager* m = Open();
    UserData::share->SetLv(10);
    // Recorded before the page is opened, so the records page has a known number to show.
    GameManager::share->SingleRecordFlush(SingleType::ARCADE, 17);
    m->MiniGameBtnCallback();
    world.engine().RunFor(0.4);
    ASSERT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
    Transform* page = m->GetMenuData(MainMenuType::MINI_GAMES)->transform();
    EXPECT_NE(page->Find("Single_ARCADE"), nullptr);
    Transform* records = page->Find("Records");
    ASSERT_NE(records, nullptr);
    pointer->Tap(records->gameObject()->GetComponent<RectTransform>()->ScreenRect().center());
    world.Step(4);
    ASSERT_TRUE(m->IsCurrent(MainMenuType::SINGLE_PLAYER));
    SinglePlayerPage* singles = m->GetMenuData(MainMenuType::SINGLE_PLAYER)->gameObject()->GetComponentInChildren<SinglePlayerPage>();
    ASSERT_NE(singles, nullptr);
    // The labels are indexed by the value of SingleType, so their order has to follow that enum; a
    // shifted list would show 17 under another challenge.
    EXPECT_EQ(singles->records[static_cast<int>(SingleType::ARCADE)]->text, "17");
    Back();
    EXPECT_TRUE(m->IsCurrent(MainMenuType::MINI_GAMES));
}

}  // namespace
}  // namespace swish
