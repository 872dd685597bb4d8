// The journey map: its one numbering of levels and chests, its pages, a fresh install's marker and
// progress, chests collected or only shown, and what the level start screen charges.
#include <gtest/gtest.h>

#include "balls/Ball.h"
#include "balls/NewBallStore.h"
#include "journey/JourneyPanel.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelProfile.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyAssistant.h"
#include "rewards/RewardCatalogues.h"
#include "support/PlayerWorld.h"
#include "ui/PopDialogManager.h"

namespace swish {
namespace {

// Checks the journey map at two depths: the layout functions are called directly with small
// tables, and the panel itself is built in a PlayerWorld whose frames the tests step by hand. In
// the panel tests a tap is a call to LevelClickCallback with a button id, and the start screen it
// opens is read back through the shared panel's page after a step. A static hook takes the place
// of launching a level, so a start is only recorded. Button ids count levels and chests together
// from 1, so an id equals its level number only up to the first chest.
TEST(JourneyLayout, ChestsStandRightAfterTheirLevelsAndPagesHoldFifteen) {
    // 40 levels and 3 chests: 43 buttons on pages of 15, 15 and 13.
    const auto many = JourneyLayout(40, {{1, 10}, {2, 20}, {3, 30}});
    EXPECT_EQ(many.size(), 43u);
    EXPECT_EQ(JourneyPageSizes(43), (std::vector<int>{15, 15, 13}));
    EXPECT_EQ(JourneyPageSizes(30), (std::vector<int>{15, 15}));
    EXPECT_TRUE(JourneyPageSizes(0).empty());
    EXPECT_EQ(many.back().levelId, 40);

    // Chests after levels 3 and 5.
    const auto slots = JourneyLayout(8, {{1, 3}, {2, 5}});
    ASSERT_EQ(slots.size(), 10u);
    // A level's button id is its own number plus the chests standing before it: level 5 has one
    // before it and gets 6, level 8 has two and gets 10. Chest 2 follows level 5's button 6 and
    // gets 7.
    const struct {
        int buttonId;
        bool chest;
        int id;  // chest id or level id
    } cases[] = {{1, false, 1}, {3, false, 3}, {4, true, 1}, {5, false, 4}, {6, false, 5},
                 {7, true, 2},  {8, false, 6}, {10, false, 8}};
    for (const auto& c : cases) {
        // Ids start at 1 and the list at 0, so button 4 is read from slot 3.
        const JourneySlot& s = slots[static_cast<std::size_t>(c.buttonId - 1)];
        EXPECT_EQ(s.buttonId, c.buttonId);
        EXPECT_EQ(s.isReward, c.chest) << c.buttonId;
        EXPECT_EQ(c.chest ? s.rewardId : s.levelId, c.id) << c.buttonId;
    }
    // Chests listed out of order still take their places by level.
    const auto shuffled = JourneyLayout(8, {{2, 5}, {1, 3}});
    // Slot 3 is button 4, right after level 3, and slot 6 is button 7, right after level 5.
    EXPECT_TRUE(shuffled[3].isReward);
    EXPECT_EQ(shuffled[3].rewardId, 1);
    EXPECT_EQ(shuffled[6].rewardId, 2);
}

// The world is a member, so it already exists when SetUp adds the reward services to its global
// object.
class JourneyMap : public ::testing::Test {
protected:
    test::PlayerWorld world;
    void SetUp() override {
        AddRewardServices(*world.global());
        LevelDisplayPanel::startLevel = [this](const LevelProfile& p) { started = p.levelId; };
    }
    // The hook is static and its lambda holds this fixture's address, so it must be cleared before
    // the fixture is destroyed; left set, a later start would write into a dead object.
    void TearDown() override { LevelDisplayPanel::startLevel = nullptr; }
    JourneyPanel* Open() {
        JourneyPanel* map = JourneyPanel::Build();
        world.Step(3);
        return map;
    }
    // Returns null both without a map and without an open page, so a test can use null to say that
    // no start screen is up.
    LevelDisplayPanel* StartScreen() {
        GameObject* page = JourneyPanel::share ? JourneyPanel::share->_levelPage.get() : nullptr;
        return page ? page->GetComponent<LevelDisplayPanel>() : nullptr;
    }
    int started = 0;
};

TEST_F(JourneyMap, AFreshInstallMarksLevelOneAndLocksTheRest) {
    JourneyPanel* map = Open();
    const int levels = static_cast<int>(Level::all().Count());
    const int chests = static_cast<int>(LevelStageReward::all().Count());
    // Progress counts levels alone, while the button list on the next line holds the chests as
    // well.
    EXPECT_EQ(map->progressLabel->text, "1/" + std::to_string(levels));
    EXPECT_EQ(static_cast<int>(map->_levelButtonList.size()), levels + chests);
    LevelButton* first = map->FindLevelButton(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->status, LevelStatus::UNLOCK);
    EXPECT_TRUE(first->button->IsInteractable());
    for (int id : {2, 3, levels}) {
        LevelButton* b = map->FindLevelButton(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->status, LevelStatus::LOCK) << id;
        EXPECT_FALSE(b->button->IsInteractable()) << id;
    }
    ASSERT_TRUE(map->currentTag->activeSelf());
    // Buttons hang under their page, so sharing a parent with button 1 proves which page the
    // marker was put on.
    EXPECT_EQ(map->currentTag->transform()->parent(), first->transform()->parent()) << "the marker stands on level 1's page";

    // A tap on level 1 opens its start screen; the back key would close it before leaving.
    map->LevelClickCallback(first->_buttonId);
    world.Step();
    ASSERT_NE(StartScreen(), nullptr);
    EXPECT_EQ(StartScreen()->titleText->text, "Stage 1");
}

TEST_F(JourneyMap, AChestIsCollectedOnceItsLevelIsPassedAndOnlyShownBefore) {
    const LevelStageRewardProfile* chest = LevelStageReward::all().All().front();
    JourneyPanel* map = Open();
    LevelButton* chestButton = nullptr;
    for (const auto& [id, b] : map->_levelButtonList)
        if (b->IsReward && b->RewardId == chest->id) chestButton = b;
    ASSERT_NE(chestButton, nullptr);
    // One past the level's number is right because no chest stands earlier on the map; each
    // earlier one would move this button up by one.
    EXPECT_EQ(chestButton->_buttonId, chest->levelId + 1) << "right after its level";

    const int coins = UserData::share->Coin();
    map->LevelClickCallback(chestButton->_buttonId);
    world.Step();
    EXPECT_FALSE(chest->Opened());
    EXPECT_EQ(UserData::share->Coin(), coins);
    ASSERT_TRUE(PopDialogManager::share->HasDialog()) << "the contents are shown";

    // Pass the chest's level and come back from its success: the chest after it is collected
    // without a tap, and the next level's start screen opens half a second after the map.
    GameObject::Destroy(map->transform()->parent()->gameObject());
    for (GameObject* d : {PopDialogManager::share ? PopDialogManager::share->gameObject() : nullptr})
        if (d) GameObject::Destroy(d);
    world.Step();
    // Finishing each level from 1 up to the chest's own puts the player's progress on the level
    // after it. This and goStageId are set before Open, because the chest is collected while the
    // map comes up.
    for (int id = 1; id <= chest->levelId; ++id) Level::all().Find(id)->SetFinished(true);
    LevelAssistant::share->goStageId = chest->levelId + 1;
    JourneyPanel* again = Open();
    EXPECT_TRUE(chest->Opened());
    EXPECT_GT(UserData::share->Coin() + UserData::share->Cash() + UserData::share->Token(), coins);
    // The text before the slash is the level reached: "4/40" would give "4".
    EXPECT_EQ(again->progressLabel->text.substr(0, again->progressLabel->text.find('/')), std::to_string(chest->levelId + 1));
    // The few frames run by Open are shorter than the half-second delay, so no screen is up yet;
    // 0.6 seconds then passes it.
    EXPECT_EQ(StartScreen(), nullptr);
    world.engine().RunFor(0.6);
    ASSERT_NE(StartScreen(), nullptr);
    EXPECT_EQ(StartScreen()->titleText->text, "Stage " + std::to_string(chest->levelId + 1));
}

TEST_F(JourneyMap, PlayChargesFiveEnergyAndOpensTheStoreWhenShort) {
    JourneyPanel* map = Open();
    EnergyAssistant* energy = EnergyAssistant::share;
    // Five is enough and leaves 0, four is refused and kept, unlimited energy starts from 0
    // without a charge, and seven leaves 2.
    const struct {
        int energy;
        bool infinite;
        bool starts;
        int left;
    } cases[] = {{5, false, true, 0}, {4, false, false, 4}, {0, true, true, 0}, {7, false, true, 2}};
    for (const auto& c : cases) {
        energy->SetIsInfinity(false);
        // AddEnergy takes a difference: with 4 in hand and 0 wanted it is given -4.
        energy->AddEnergy(c.energy - energy->EnergyCount());  // with its refill clock, as play leaves it
        energy->SetIsInfinity(c.infinite);
        started = 0;
        map->LevelClickCallback(map->FindLevelButton(1)->_buttonId);
        world.Step();
        LevelDisplayPanel* screen = StartScreen();
        ASSERT_NE(screen, nullptr);
        screen->Play();
        // The start comes some time after the press, so the hook's record is read only after this
        // wait.
        world.engine().RunFor(1.2);
        EXPECT_EQ(energy->EnergyCount(), c.left) << c.energy;
        EXPECT_EQ(started, c.starts ? 1 : 0) << c.energy;
        EXPECT_EQ(map->WillPlay, c.starts) << c.energy;
        if (!c.starts) {
            ASSERT_NE(ShopManager::share, nullptr);
            EXPECT_TRUE(ShopManager::share->ShopIsShowing()) << "the energy store opens";
        }
        // The cases share one map. The flag stays set after a start, and a start screen or store
        // left open would be found by the next case, so all three are cleared here.
        map->WillPlay = false;
        if (LevelDisplayPanel* s = StartScreen()) GameObject::Destroy(s->gameObject());
        if (ShopManager::share && ShopManager::share->propStore()) GameObject::Destroy(ShopManager::share->propStore());
        world.Step();
    }
}

TEST_F(JourneyMap, TheStartScreenShowsTheCourtAndTheBallToPlayWith) {
    JourneyPanel* map = Open();
    const BallProfile* current = Ball::GetCurrentBall();
    ASSERT_NE(current, nullptr);
    // Ends as the last ball in the catalogue that is not the current one.
    const BallProfile* other = nullptr;
    for (const BallProfile* b : Ball::all().All())
        if (b != current) other = b;
    ASSERT_NE(other, nullptr);
    const struct {
        const char* name;
        bool recommends;
        std::string ball;
        bool pair;  // the recommendation bar rather than the current ball's
    } cases[] = {
        {"another ball recommended", true, other->itemName, true},
        {"the current ball recommended", true, current->itemName, false},
        {"nothing recommended", false, "", false},
        {"a ball the catalogue lacks", true, "no such ball", false},
    };
    for (const auto& c : cases) {
        // A copy is edited, so the catalogue's own level 1 keeps its recommendation.
        LevelProfile level = *Level::all().Find(1);
        level.recommendBall = c.recommends;
        level.recommendBallName = c.ball;
        LevelDisplayPanel* screen = LevelDisplayPanel::Create(map->transform());
        screen->InitWithProfile(level);
        world.Step();
        // Exactly one of the two bars shows. The pair appears only for a known ball that differs
        // from the current one; an unknown name falls back to the single bar.
        EXPECT_EQ(screen->ballbar->gameObject()->activeSelf(), c.pair) << c.name;
        EXPECT_EQ(screen->currenBallBar->gameObject()->activeSelf(), !c.pair) << c.name;
        if (c.pair) {
            EXPECT_EQ(screen->ballbar->current(), current) << c.name;
            EXPECT_EQ(screen->ballbar->recommended(), other) << c.name;
        } else {
            EXPECT_EQ(screen->currenBallBar->ball(), current) << c.name;
        }
        // The court's own picture, named under it.
        EXPECT_TRUE(static_cast<bool>(screen->sceneImage->sprite)) << c.name;
        EXPECT_EQ(screen->courtText->text, "Schoolyard") << c.name;
        GameObject::Destroy(screen->gameObject());
        world.Step();
    }
}

TEST_F(JourneyMap, TheRetryScreenTakesOneEnergyEvenWhenUnlimited) {
    Open();
    EnergyAssistant* energy = EnergyAssistant::share;
    energy->AddEnergy(3 - energy->EnergyCount());
    energy->SetIsInfinity(true);
    LevelDetailPanel* retry = LevelDetailPanel::Create(JourneyPanel::share->transform());
    retry->Init(*Level::all().Find(1));
    world.Step();
    EXPECT_EQ(retry->stageText->text, "Stage 1");
    retry->Play();
    // This screen spends within the call, so the count is read without stepping a frame: 3 becomes
    // 2 although energy is unlimited.
    EXPECT_EQ(energy->EnergyCount(), 2);
}

}  // namespace
}  // namespace swish
