// The profile page in a running menu: its two tabs on the first frame and when switched by a tap
// (with the button sound), what each tab holds, the shot chart over the stored matches, and the
// back key leaving the page along the back control's way.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioAssistant.h"
#include "flow/MainMenu.h"
#include "platform/audio/AudioDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/render/Presentation.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "player/ShotChart.h"
#include "player/ShotChartView.h"
#include "player/UserProfilePanel.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardCatalogues.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"
#include "ui/guide/GuideManager.h"

namespace swish {
namespace {

class ProfilePage : public ::testing::Test {
protected:
    test::PlayerWorld world;
    std::unique_ptr<test::ScriptedPointer> pointer;
    MainMenuManager* menu = nullptr;
    UserProfilePanel* tabs = nullptr;

    void SetUp() override {
        AddRewardServices(*world.global());
        PlayerPrefs::SetInt("New_Guide", 0);
        // Every sound is a silent stub that stays in the mix buffer, so the test sees what played.
        AudioDevice::SetSilent(true);
        // Keeps names in the mix buffer for the length of a test; with the usual short delay a
        // sound could be gone before ButtonSounds counts it.
        AudioAssistant::mixBufferClearDelay = 1e9f;
        AudioAssistant::mixBuffer.clear();
        // Made only if there is none yet, with one clip for each known name. A clip is 80 zero
        // samples at 8000 Hz, 10 ms of silence.
        if (!AudioAssistant::share) {
            auto* a = world.global()->AddComponent<AudioAssistant>();
            for (const std::string& n : AudioAssistant::SoundNames())
                a->sounds.push_back(Sound{n, {std::make_shared<AudioClip>(n, 1, 8000, std::vector<float>(80, 0.0f))}});
        }
        pointer = std::make_unique<test::ScriptedPointer>(world.engine().engine);
        MainMenuManager::returnPage.reset();
        // Guide 1 and today's reward are settled before the menu is built, so that neither covers
        // the page and takes the taps.
        GuideManager::share->FinishGuide(1);
        DailyRewardAssistant::share->Receive();
    }
    void TearDown() override {
        // These are statics that outlive the fixture, so the short delay, an empty buffer and the
        // main page are put back for the tests that follow.
        AudioAssistant::mixBufferClearDelay = 0.05f;
        AudioAssistant::mixBuffer.clear();
        GameGlobal::mainMenuType = MainMenuType::MAIN;
    }
    // Returns nothing because the ASSERT macros leave through a plain return; the menu and the
    // tabs are handed over in the fixture's fields.
    void OpenProfile() {
        GameGlobal::mainMenuType = MainMenuType::USER_PROFILE;
        menu = MainMenuManager::Build();
        world.engine().RunFor(0.3);  // the page opens before it takes taps
        ASSERT_TRUE(menu->IsCurrent(MainMenuType::USER_PROFILE));
        tabs = menu->GetMenuData(MainMenuType::USER_PROFILE)->GetComponent<UserProfilePanel>();
        ASSERT_TRUE(tabs);
    }
    std::vector<std::string> Controls() {
        std::vector<std::string> names;
        for (const UiControlInfo& c : UiSystem::Controls()) names.push_back(c.gameObject->name);
        return names;
    }
    bool Shows(const std::string& control) {
        const auto names = Controls();
        return std::find(names.begin(), names.end(), control) != names.end();
    }
    // Taps the middle of the first control with this name, and fails the test if there is none. It
    // returns right after stepping, so the loop does not go on over controls that the tap may have
    // changed.
    void Tap(const std::string& control) {
        for (const UiControlInfo& c : UiSystem::Controls())
            if (c.gameObject->name == control) {
                pointer->Tap(c.rect.center());
                world.Step(3);
                return;
            }
        ADD_FAILURE() << control << " cannot be tapped";
    }
    // Counting also removes: std::erase returns how many entries it took out, so each call reports
    // the button sounds since the call before.
    int ButtonSounds() { return static_cast<int>(std::erase(AudioAssistant::mixBuffer, "ButtonClick")); }
};

TEST_F(ProfilePage, OpensOnTheProfileTabAndEachTabSwitchShowsItsOwnTab) {
    OpenProfile();
    EXPECT_TRUE(tabs->profilePanel->activeSelf());
    EXPECT_FALSE(tabs->settingPanel->activeSelf());
    EXPECT_TRUE(tabs->profileToggle->isOn());
    EXPECT_FALSE(tabs->settingToggle->isOn());
    for (const char* c : {"ProfileTab", "SettingsTab", "NameEntry", "FixName", "Achievements", "Back"})
        EXPECT_TRUE(Shows(c)) << c;
    for (const char* c : {"Music", "Sound", "Rate"}) EXPECT_FALSE(Shows(c)) << c;
    // Throws away any button sound made while the page opened, so the next count belongs to the
    // tap alone.
    ButtonSounds();

    Tap("SettingsTab");
    EXPECT_FALSE(tabs->profilePanel->activeSelf());
    EXPECT_TRUE(tabs->settingPanel->activeSelf());
    // Only a lower limit, since one tap turns one tab on and the other off and each change may
    // sound. The direct calls further down change one tab and expect exactly one sound.
    EXPECT_GE(ButtonSounds(), 1);
    for (const char* c : {"Music", "Sound", "Facebook", "GooglePlay", "Rate"}) EXPECT_TRUE(Shows(c)) << c;
    for (const char* c : {"NameEntry", "Achievements"}) EXPECT_FALSE(Shows(c)) << c;

    Tap("SettingsTab");  // the tab that is on stays on
    EXPECT_TRUE(tabs->settingPanel->activeSelf());

    Tap("ProfileTab");
    EXPECT_TRUE(tabs->profilePanel->activeSelf());
    EXPECT_FALSE(tabs->settingPanel->activeSelf());
    EXPECT_GE(ButtonSounds(), 1);
    EXPECT_EQ(menu->currentType(), MainMenuType::USER_PROFILE) << "the page's name for the report stays";

    // Each switch plays the button sound as it shows or hides its tab.
    tabs->ToggleSettingClick(true);
    EXPECT_TRUE(tabs->settingPanel->activeSelf());
    EXPECT_EQ(ButtonSounds(), 1);
    tabs->ToggleSettingClick(false);
    EXPECT_FALSE(tabs->settingPanel->activeSelf());
    EXPECT_EQ(ButtonSounds(), 1);

    pointer->Queue("0 back\n");
    world.Step(2);
    EXPECT_TRUE(menu->IsCurrent(MainMenuType::MAIN));
}

TEST_F(ProfilePage, TheChartShowsEveryStoredMatchAndSaysHowManyThereAre) {
    // Two spots far enough apart to fall into different cells, so their tallies stay separate.
    const int free = ShotChartGrid::CellOf({0.0f, 4.6f}), corner = ShotChartGrid::CellOf({6.6f, 0.5f});
    // Three matches of two shots each, stored before the page opens. The free cell scores every
    // time, giving 3 made and 0 missed; the corner scores only in match 0, giving 1 made and 2
    // missed.
    for (int match = 0; match < 3; ++match) {
        ShotChartStore::BeginSession();
        ShotChartStore::Record(free, true);
        ShotChartStore::Record(corner, match == 0);
    }
    OpenProfile();
    ASSERT_TRUE(tabs->chart);
    EXPECT_EQ(tabs->chart->shown().at(free), (ShotTally{3, 0}));
    EXPECT_EQ(tabs->chart->shown().at(corner), (ShotTally{1, 2}));
    // 3 matches and 6 shots. The expected text comes from the same helper, so the next check also
    // looks for the digit itself.
    EXPECT_EQ(tabs->chart->caption->text, ShotChartHistoryCaption(3, 6));
    EXPECT_NE(tabs->chart->caption->text.find('3'), std::string::npos);
    EXPECT_EQ(tabs->chart->cellTexts[corner]->text, ShotChartView::CellText({1, 2}));
    // One made out of three is shown as 33%.
    EXPECT_NE(tabs->chart->cellTexts[corner]->text.find("33%"), std::string::npos);
    EXPECT_TRUE(tabs->chart->cellTexts[ShotChartGrid::CellOf({-6.0f, 6.0f})]->text.empty()) << "no shots: no numbers";
    EXPECT_FALSE(tabs->chart->emptyText->gameObject()->activeInHierarchy());
    ASSERT_TRUE(tabs->chart->picture->sprite);
}

// Without a window the numbers are still written but the picture waits until frames are shown.
TEST_F(ProfilePage, WithoutAWindowTheChartPictureWaitsUntilSomeoneCanSeeIt) {
    ShotChartStore::BeginSession();
    ShotChartStore::Record(ShotChartGrid::CellOf({0.0f, 4.6f}), true);
    // The flag is global, so a destructor sets it back; that works even when an assertion leaves
    // the test early.
    struct ShownAgain {
        ~ShownAgain() { SetFramesShown(true); }
    } restore;
    SetFramesShown(false);
    OpenProfile();
    ASSERT_TRUE(tabs->chart);
    EXPECT_FALSE(tabs->chart->picture->sprite) << "nobody looks: nothing painted";
    // The hint for an empty chart depends on the stored shots and not on the picture: one shot is
    // stored, so it stays hidden.
    EXPECT_FALSE(tabs->chart->emptyText->gameObject()->activeInHierarchy());
    SetFramesShown(true);
    // The same tallies and caption are shown again, so the frames flag is the only thing that has
    // changed since the picture was left out.
    tabs->chart->Show(tabs->chart->shown(), tabs->chart->caption->text);
    EXPECT_TRUE(tabs->chart->picture->sprite) << "painted once frames are shown";
}

TEST_F(ProfilePage, WithoutMatchesTheChartSaysHowToFillIt) {
    OpenProfile();
    EXPECT_TRUE(tabs->chart->shown().empty());
    EXPECT_TRUE(tabs->chart->emptyText->gameObject()->activeInHierarchy());
    // The cell texts exist even without shots; they are just empty.
    for (const Text* t : tabs->chart->cellTexts) EXPECT_TRUE(t->text.empty());
}

}  // namespace
}  // namespace swish
