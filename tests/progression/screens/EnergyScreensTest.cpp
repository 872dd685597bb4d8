/*
 * Drives the energy chip and the pack store by taps in a test economy world, then compares what
 * the screens show with the assistant's count and the player's money. A tap on the chip opens the
 * energy page, its packs button opens the pack store, and a pack's buy button ends in a sale, the
 * cash store or a dialog. Frames are stepped between actions and readings so that the screens can
 * catch up.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/UserData.h"
#include "player/store/PropStorePanel.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopPanel.h"
#include "progression/EnergyAssistant.h"
#include "progression/EnergyBar.h"
#include "progression/EnergyStore.h"
#include "support/EconomyWorld.h"

using namespace swish;
using test::EconomyWorld;

TEST(EnergyBar, ShowsTheCountTheRefillTimeAndTheInfinityMark) {
    EconomyWorld w;
    EnergyAssistant& energy = *EnergyAssistant::share;
    Canvas* menu = Canvas::Create("menu", 0);
    EnergyBar* bar = EnergyBar::Create(menu->transform(), {0.5f, 0.5f}, {0, 0});
    w.Step(2);
    // The cap is read from the assistant, so the texts are not tied to one cap; with 30 they run
    // 30/30, 25/30, 30/30.
    const int max = energy.EnergyMax();
    EXPECT_EQ(bar->energyText->text, std::to_string(max) + "/" + std::to_string(max));
    EXPECT_FALSE(bar->energyCdText->gameObject()->activeSelf()) << "full: no refill runs";

    energy.AddEnergy(-5);
    w.Step();
    EXPECT_EQ(bar->energyText->text, std::to_string(max - 5) + "/" + std::to_string(max));
    ASSERT_TRUE(bar->energyCdText->gameObject()->activeSelf());
    EXPECT_EQ(bar->energyCdText->text, energy.GetTimeStr());
    // One second past the five missing refills, then a frame to redraw the text.
    w.Wait(energy.cd * 5 + 1);
    w.Step();
    EXPECT_EQ(bar->energyText->text, std::to_string(max) + "/" + std::to_string(max));

    energy.SetIsInfinity(true);
    w.Step();
    EXPECT_TRUE(bar->infinityImg->activeSelf());
    EXPECT_FALSE(bar->energyText->gameObject()->activeSelf());
    EXPECT_FALSE(bar->addMark->activeSelf());
}

TEST(EnergyStore, TheChipLeadsToTheEnergyPageAndAPackIsBoughtOnlyWithEnoughMoney) {
    EconomyWorld w;
    EnergyAssistant& energy = *EnergyAssistant::share;
    Canvas* menu = Canvas::Create("menu", 0);
    EnergyBar* bar = EnergyBar::Create(menu->transform(), {0.5f, 0.5f}, {0, 0});
    w.Step(2);
    w.Tap(bar->gameObject());
    ASSERT_NE(ShopManager::share, nullptr);
    GameObject* props = ShopManager::share->propStore();
    ASSERT_NE(props, nullptr);
    auto* page = props->GetComponent<PropStorePanel>();
    EXPECT_EQ(page->type(), PropType::ENERGY);
    ASSERT_TRUE(page->energyPacksButton->gameObject()->activeInHierarchy());
    w.Tap(page->energyPacksButton->gameObject());
    GameObject* store = EconomyWorld::Find("Energy Store");
    ASSERT_NE(store, nullptr);
    w.Step();
    auto* packs = store->GetComponent<EnergyStore>();
    ASSERT_FALSE(packs->items.empty());
    // This reference is still used after the pack store has closed and been opened again, so the
    // profile must outlive the item that points to it.
    const EnergyProfile& pack = *packs->items.front()->profile;
    // Energy is sold only below the cap, where it can be given.
    energy.AddEnergy(-10);
    const int before = energy.EnergyCount();

    // Short of money: the cash store, with nothing over it.
    w.Tap(packs->items.front()->buy.button->gameObject());
    EXPECT_EQ(energy.EnergyCount(), before);
    EXPECT_TRUE(w.Dialogs().empty());
    ASSERT_NE(ShopPanel::share, nullptr);
    EXPECT_TRUE(ShopPanel::share->gameObject()->activeInHierarchy());
    EXPECT_EQ(ShopPanel::share->type(), StoreType::CASH);
    EXPECT_EQ(ShopManager::share->propStore(), nullptr) << "the store takes the energy page's place";
    w.Back();
    w.Step(2);
    // The cash store is hidden, not destroyed, as its panel is still read here. The energy page is
    // gone, so page, store and packs are fetched anew before they are used again.
    EXPECT_FALSE(ShopPanel::share->gameObject()->activeInHierarchy());

    // Exactly the price, so a balance of 0 after the sale shows that it was paid once; this relies
    // on an empty balance at the start.
    UserData::share->AddMoney(pack.costType, static_cast<int>(pack.price));
    w.Tap(bar->gameObject());
    page = ShopManager::share->propStore()->GetComponent<PropStorePanel>();
    w.Tap(page->energyPacksButton->gameObject());
    store = EconomyWorld::Find("Energy Store");
    ASSERT_NE(store, nullptr);
    w.Step();
    packs = store->GetComponent<EnergyStore>();
    w.Tap(packs->items.front()->buy.button->gameObject());
    // Holds as long as no refill point arrives during the taps and frames since before was read.
    EXPECT_EQ(energy.EnergyCount(), before + pack.nowCount);
    EXPECT_EQ(UserData::share->GetMoney(pack.costType), 0);

    // Back closes the packs, then the energy page, which is made anew next time.
    w.Back();
    w.Step(2);
    EXPECT_EQ(EconomyWorld::Find("Energy Store"), nullptr);
    w.Back();
    w.Step(2);
    EXPECT_FALSE(ShopManager::share->ShopIsShowing());
    EXPECT_EQ(ShopManager::share->propStore(), nullptr);
}

// At full energy a pack is not sold: the screen says why, and nothing is paid.
TEST(EnergyStore, APackIsNotSoldAtFullEnergyAndTheScreenSaysWhy) {
    EconomyWorld w;
    EnergyAssistant& energy = *EnergyAssistant::share;
    Canvas* menu = Canvas::Create("menu", 0);
    EnergyBar* bar = EnergyBar::Create(menu->transform(), {0.5f, 0.5f}, {0, 0});
    w.Step(2);
    w.Tap(bar->gameObject());
    auto* page = ShopManager::share->propStore()->GetComponent<PropStorePanel>();
    w.Tap(page->energyPacksButton->gameObject());
    GameObject* store = EconomyWorld::Find("Energy Store");
    ASSERT_NE(store, nullptr);
    w.Step();
    auto* packs = store->GetComponent<EnergyStore>();
    ASSERT_FALSE(packs->items.empty());
    const EnergyProfile& pack = *packs->items.front()->profile;
    // With the price in hand, full energy is the one reason left to refuse the sale.
    UserData::share->AddMoney(pack.costType, static_cast<int>(pack.price));
    const int full = energy.EnergyCount();
    ASSERT_EQ(full, energy.EnergyMax());
    // Counted before the tap and compared by the increase, so dialogs already open at this point
    // do not disturb the check.
    const std::size_t dialogs = w.Dialogs().size();
    w.Tap(packs->items.front()->buy.button->gameObject());
    EXPECT_EQ(energy.EnergyCount(), full);
    EXPECT_EQ(UserData::share->GetMoney(pack.costType), static_cast<int>(pack.price));
    EXPECT_EQ(w.Dialogs().size(), dialogs + 1) << "a line says why nothing was sold";
}
