/*
 * Plays the real box panel inside the engine, from granting a level-up box to the panel closing
 * itself. The grant opens the panel through the dialog manager, a tap on the landed chest starts
 * the cards, and the opened event reports the rewards at the end. The test steps frames and
 * watches the panel's children, so it checks timing and order as well as the result.
 */
#include "core/Random.h"
#include "platform/input/Input.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/TreasureBoxOpening.h"
#include "rewards/TreasureBoxPanel.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// The pool has three entries and BOX_1 takes three, so each box holds all of them and only their
// order varies.
const char* k_box = R"({
  "profiles": [{"type": "BOX_1", "chest": "Prefabs/TreasureBox/Box1", "sprite": "Box1"}],
  "rewardsPool": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 10},
                  {"itemtype": "MONEY", "itemID": "Cash", "itemNum": 2},
                  {"itemtype": "PROP", "itemID": "BALL_BURN", "itemNum": 1}],
  "rewardsCount": [{"type": "BOX_1", "count": 3}]
})";

// The real box panel, played out frame by frame.
class TreasureBoxShow : public RewardsTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the dialog manager changed below and the object that
        // carries the services.
        RewardsTest::SetUp();
        // The fixture's recording panel holds the usual path; the real one plays under its own.
        TreasureBoxPanel::Register("Test/Panel_TreasureBox");
        dialogs->treasureBoxPanel = "Test/Panel_TreasureBox";
        boxes = Add<TreasureBoxAssistant>(TreasureBoxConfig::Load(Text("treasure_boxes.json", k_box).root()));
    }
    void Frames(double seconds) {
        const int n = static_cast<int>(seconds * 60.0);
        engine->Step(n);
    }
    // Looked up afresh on each call because the panel closes itself; the result is null once it
    // has gone.
    TreasureBoxPanel* Panel() const {
        GameObject* d = dialogs->boxPanel();
        return d ? d->GetComponent<TreasureBoxPanel>() : nullptr;
    }
    TreasureBoxAssistant* boxes = nullptr;
    std::vector<std::vector<GameItemData>> opened;
    // Declared after the list it fills, so the list is built first and destroyed last.
    EventSubscription<const std::vector<GameItemData>&> onOpened{
        TreasureBoxOpening::EventBoxOpened, [this](const std::vector<GameItemData>& r) { opened.push_back(r); }};
};

TEST_F(TreasureBoxShow, TheChestWaitsForATapThenThrowsOneCardPerReward) {
    const auto granted = boxes->GrantLevelUpBox();
    ASSERT_EQ(granted.size(), 3u);
    TreasureBoxPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    engine->Step(2);
    EXPECT_FALSE(panel->boxReady());
    panel->Tap();  // still falling: nothing
    Frames(1.0);
    ASSERT_TRUE(panel->boxReady());
    EXPECT_TRUE(panel->tipLabel->gameObject()->activeSelf());
    EXPECT_EQ(panel->currentPopIndex(), 0);
    panel->Tap();
    EXPECT_FALSE(panel->boxReady());
    panel->Tap();  // a second tap opens nothing more
    int mostCards = 0;
    // Gives the show at most 60 × 12 = 720 frames and ends at the first announcement. The panel is
    // checked again in each frame, since it may disappear during a step.
    for (int i = 0; i < 60 * 12 && opened.empty(); ++i) {
        engine->Step();
        if (dialogs->boxPanel()) {
            int cards = 0;
            for (Transform* t : dialogs->boxPanel()->transform()->children())
                if (t->gameObject()->GetComponent<TreasureBoxCard>()) ++cards;
            mostCards = std::max(mostCards, cards);
        }
    }
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The announced rewards must match the granted ones in order too, so the cards show what
        // the player received.
        EXPECT_EQ(opened[0][i].item, granted[i].item);
        EXPECT_EQ(opened[0][i].itemNum, granted[i].itemNum);
    }
    EXPECT_EQ(mostCards, 1);  // one card after another
    engine->Step(2);
    EXPECT_EQ(dialogs->boxPanel(), nullptr);  // the panel closed itself
}

}  // namespace
