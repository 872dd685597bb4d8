/*
 * Plays the daily reward and spin panels the way a player would, with taps, the back key and
 * passing time, and checks what they grant. A test builds a RewardWorld, opens a panel through it
 * and compares the panel's widgets with the shared services behind them, UserData above all. Wait
 * moves the clock by hours or days, while RunFor and Step let the panels and the wheel play out.
 * Dialogs left by one press have to be closed before the next press can reach the panel.
 */
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/ui/Canvas.h"
#include "player/UserData.h"
#include "rewards/DailyRewardAssistant.h"
#include "session/GameManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/SpinAssistant.h"
#include "rewards/SpinPanel.h"
#include "support/EconomyWorld.h"
#include "ui/guide/GuideManager.h"

using namespace swish;
using test::EconomyWorld;

namespace {

struct RewardWorld : EconomyWorld {
    RewardWorld() {
        DailyRewardPanel::RegisterTemplate();
        Canvas* c = Canvas::Create("screens", 50);
        c->gameObject()->tag = "Canvas";  // the guide's mask lies over the menu canvas
        canvas = c->transform();
    }
    // Returns null when no dialog came up, so callers assert before they use it. The 0.4 s lets
    // the panel finish opening before a tap.
    DailyRewardPanel* OpenDaily() {
        GameObject* d = pop->PopDailyRewardDialog();
        engine().RunFor(0.4);
        return d ? d->GetComponent<DailyRewardPanel>() : nullptr;
    }
    SpinPanel* OpenSpin() {
        SpinPanel::Open(canvas);
        engine().RunFor(0.4);
        return SpinPanel::share;
    }
    // The sum of every currency and prop stock, which a granted prize raises.
    static long long Holdings() {
        UserData& u = *UserData::share;
        // The cast sits on the first operand so that the whole addition is done in 64 bits.
        long long sum = static_cast<long long>(u.Coin()) + u.Cash() + u.Token();
        // Starts at 1, so prop type 0 is not counted. Balls are not part of the sum either, and a
        // caller that may win one has to allow for it.
        for (int p = 1; p < 7; ++p) sum += u.GetPropNum(static_cast<PropType>(p));
        return sum;
    }
    Transform* canvas = nullptr;
};

}  // namespace

TEST(DailyRewardPanel, TheDayIsClaimedOncePerDayAndTheNextDayOpensAfterMidnight) {
    RewardWorld w;
    DailyRewardAssistant& daily = *DailyRewardAssistant::share;
    const DailyRewardProfile* day1 = daily.GetProfileByDayId(1);
    const DailyRewardProfile* day2 = daily.GetProfileByDayId(2);
    ASSERT_TRUE(day1 && day2 && day1->reward.item && day2->reward.item);
    // The claim below reads itemID as a MoneyType and compares that balance with itemNum, which
    // only makes sense for a money reward.
    ASSERT_EQ(day1->reward.item->itemtype, GameItemType::MONEY);

    DailyRewardPanel* panel = w.OpenDaily();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(EconomyWorld::Interactable(panel->receiveButton->gameObject()));
    EXPECT_TRUE(panel->items[0]->currentMask->activeSelf());
    const MoneyType type = static_cast<MoneyType>(day1->reward.item->itemID);
    w.Tap(panel->receiveButton->gameObject());
    EXPECT_EQ(UserData::share->GetMoney(type), day1->reward.itemNum);
    EXPECT_TRUE(daily.TodayReceived());
    EXPECT_FALSE(EconomyWorld::Interactable(panel->receiveButton->gameObject()));
    EXPECT_TRUE(panel->items[0]->claimed());
    // Items are indexed from zero, so items[1] is day 2.
    EXPECT_TRUE(panel->items[1]->tomorrowTag->activeSelf());
    // A second press the same day grants nothing.
    w.Tap(panel->receiveButton->gameObject());
    EXPECT_EQ(UserData::share->GetMoney(type), day1->reward.itemNum);
    w.Back();  // the item-received dialog
    w.Tap(EconomyWorld::FindUnder(panel->gameObject(), "Close"));
    w.Step(2);
    EXPECT_TRUE(w.Dialogs().empty());

    // Later the same evening: still nothing to claim.
    w.Wait(12 * 3600);
    panel = w.OpenDaily();
    EXPECT_FALSE(EconomyWorld::Interactable(panel->receiveButton->gameObject()));
    w.Tap(EconomyWorld::FindUnder(panel->gameObject(), "Close"));
    // The next calendar day.
    w.Wait(3 * 3600);
    // The two waits add up to 15 hours: from a start at 10:00, for example, the first ends at
    // 22:00 the same day and the second at 01:00 the next.
    panel = w.OpenDaily();
    ASSERT_TRUE(EconomyWorld::Interactable(panel->receiveButton->gameObject()));
    EXPECT_TRUE(panel->items[1]->currentMask->activeSelf());
    // Day 2 is not pinned to money as day 1 is, so a rise in the total is checked, not an exact
    // balance.
    const long long before = RewardWorld::Holdings();
    w.Tap(panel->receiveButton->gameObject());
    EXPECT_EQ(daily.CurrentDay(), 2);
    EXPECT_GT(RewardWorld::Holdings(), before);
    EXPECT_TRUE(panel->items[1]->claimed());
}

TEST(SpinPanel, APaidSpinCostsItsPriceRunsAtLeastThreeSecondsAndGrantsTheCellItStopsOn) {
    RewardWorld w;
    // With guide 5 still open the first spin could be free, as the next test shows, and no price
    // would be charged.
    GuideManager::share->FinishGuide(5);
    SpinAssistant& spin = *SpinAssistant::share;
    SpinPanel* panel = w.OpenSpin();
    ASSERT_NE(panel, nullptr);

    // Too few tokens: the tip for the spin's currency, and the wheel stays still.
    UserData::share->AddMoney(spin.spinCost.type, spin.spinCost.num - 1);
    w.Tap(panel->startBtn->gameObject());
    EXPECT_FALSE(panel->wheel().rolling());
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"No More Money Tip"});
    w.Back();
    w.Step(2);

    UserData::share->AddMoney(spin.spinCost.type, 1);
    w.Tap(panel->startBtn->gameObject());
    ASSERT_TRUE(panel->wheel().rolling());
    EXPECT_EQ(UserData::share->GetMoney(spin.spinCost.type), 0);
    EXPECT_TRUE(panel->mask->activeSelf());
    // The mask takes every press while the wheel runs; the back key does not leave either.
    w.Tap(panel->startBtn->gameObject());
    w.Back();
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    // Taken after the price is paid, so a later rise comes from the prize alone.
    const long long before = RewardWorld::Holdings();
    w.engine().RunFor(2.5);
    EXPECT_TRUE(panel->wheel().rolling()) << "a spin runs at least three seconds";
    // The bound of 90 steps turns a wheel that never stops into a failed assertion, not an endless
    // loop.
    for (int i = 0; i < 90 && panel->wheel().rolling(); ++i) w.Step();
    ASSERT_FALSE(panel->wheel().rolling());
    EXPECT_FALSE(panel->mask->activeSelf());
    EXPECT_EQ(panel->wheel().current(), panel->lastWon());
    ASSERT_GE(panel->lastWon(), 0);
    // A ball leaves Holdings unchanged, so 1 is added for it: a total of 50 stays 50, and 51 > 50
    // passes.
    EXPECT_GT(RewardWorld::Holdings() + (spin.rewards[panel->lastWon()].item->itemtype == GameItemType::BALL ? 1 : 0), before);
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"Dialog_ShowItem"});
}

TEST(SpinPanel, VideoSpinsAreFreeAndCountedAndTheGuidesFirstSpinIsOnTheHouse) {
    RewardWorld w;
    SpinAssistant& spin = *SpinAssistant::share;
    // Led here by the spin guide (the mini-games page moved it on), the start button is lifted;
    // that spin costs nothing. Opened any other way, the guide lifts nothing here.
    UserData::share->SetLv(GameManager::share->miniGameUnlockLv);
    GuideManager::share->SetGuideAtStep(SpinPanel::k_GuideId, SpinPanel::k_GuideStartStep);
    SpinPanel* panel = w.OpenSpin();
    EXPECT_EQ(GuideManager::share->lifted(), panel->startBtn->gameObject());
    w.Tap(panel->startBtn->gameObject());
    // No tokens were added in this test, so a wheel that rolls already shows that nothing was
    // charged.
    EXPECT_TRUE(panel->wheel().rolling());
    EXPECT_TRUE(GuideManager::share->Guide(5)->Finished());
    EXPECT_EQ(UserData::share->Token(), 0);
    w.engine().RunFor(4.0);
    w.Back();

    w.engine().RunFor(1.2);  // a video is ready
    ASSERT_TRUE(spin.CanFreeSpin());
    ASSERT_TRUE(panel->videoBtn->gameObject()->activeInHierarchy());
    // Counts from 1 so that i is also the number of free spins expected after each video.
    for (int i = 1; i <= spin.freeSpinMax; ++i) {
        w.Tap(panel->videoBtn->gameObject());
        ASSERT_TRUE(w.host->state().video.visible) << i;
        w.engine().RunFor(1.2);
        EXPECT_TRUE(panel->wheel().rolling()) << i;
        EXPECT_EQ(spin.FreeSpinTimes(), i);
        w.engine().RunFor(4.0);
        w.Back();
        // Gives the next video the same 1.2 s to become ready as before the loop, so that after
        // the last pass the button is hidden by the used-up count.
        w.engine().RunFor(1.2);
    }
    EXPECT_FALSE(panel->videoBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(UserData::share->Token(), 0);
}
