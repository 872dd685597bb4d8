// Granting a billing product once the native layer reports that it was paid for.
#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "player/EnergyKeeper.h"
#include "player/PlayerReports.h"
#include "player/UserData.h"
#include "player/store/Purchase.h"
#include "ui/PopDialogManager.h"

namespace swish {

namespace {

void ShowText(const std::string& text) {
    if (PopDialogManager::share) PopDialogManager::share->PopTextDialog(text);
}

// The unlimited state lives in the energy keeper; without one the purchase is only logged here.
void MakeEnergyUnlimited() {
    if (EnergyKeeper::share) EnergyKeeper::share->SetIsInfinity(true);
    else Log("UserData: unlimited energy bought while no energy keeper runs");
}
}  // namespace

// Matches the billing ID against the catalogue, then grants by the product's shape. Without a
// goods list, its type picks a single effect and a text message; with one, each item is added and
// unlimited energy may come on top. The product is marked as bought only after the grant.
void UserData::BuyPurchase(const std::string& productId) {
    const PurchaseProfile* product = nullptr;
    // Walks keys from 1 to Count inclusive, so catalogue keys must run on from 1 without gaps for
    // every product to be found.
    for (int k = 1; k <= static_cast<int>(Purchase::all().Count()); ++k) {
        const PurchaseProfile* p = Purchase::all().Find(k);
        if (p && p->purchaseID == productId) {
            product = p;
            break;
        }
    }
    if (product) {
        if (GameSDKManager::share) GameSDKManager::share->UmengPay(product->price, product->purchaseID, 1);
        if (product->goodsList.empty()) {
            if (product->type == PurchaseType::UNLIMITED_ENERGY) {
                MakeEnergyUnlimited();
                ShowText("You have purchased unlimited life.");
            } else if (product->type == PurchaseType::REMOVE_AD) {
                GameSDKManager::SetHasAd(false);
                ShowText("You will no longer receive any ads.");
            }
        } else {
            // Collects the items so that a pack of several is reported in one call, after all of
            // them have been added.
            std::vector<GameItemData> granted;
            for (const PurchaseGoods& g : product->goodsList) {
                AddItem(g);
                granted.push_back(g);
            }
            PlayerReports::ItemsReceived(granted);
            if (product->isUnlimitedEnergy) MakeEnergyUnlimited();
        }
        product->SetIsBuy(true);
    } else {
        LogLine("UserData: billing product \"", productId, "\" is not in the catalogue; nothing granted");
    }
    ProgressEvents::RaiseTask(WeeklyTaskId::StorePurchases, 1);
}

}  // namespace swish
