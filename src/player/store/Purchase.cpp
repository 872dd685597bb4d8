/*
 * Holds the catalogue of real-money products and ties it to billing. LoadConfig reads and checks
 * the whole configuration, replaces the catalogue, and connects the handler that passes successful
 * purchases to UserData. The Get functions return pointers into that catalogue, so they should be
 * fetched again after a load or Clear. Whether a product was bought is stored in PlayerPrefs under
 * its purchaseID and so survives a reload.
 */
#include "player/store/Purchase.h"

#include <set>

#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerConfig.h"
#include "player/UserData.h"

namespace swish {

namespace {

// The position of a name is cast to PurchaseType, so the order must match the enum: "REMOVE_AD" is
// at 2, the value of PurchaseType::REMOVE_AD. The same holds for kSellerTypes and SellerType.
const std::vector<std::string> kPurchaseTypes = {"CASH", "SPECIAL", "REMOVE_AD", "UNLIMITED_ENERGY"};
const std::vector<std::string> kSellerTypes = {"NORMAL", "BEST", "POPULAR"};

struct BillingLink {
    EventHandle handle = 0;
    bool connected = false;
};

// One link for the whole program, kept outside the catalogue so that reloading products does not
// forget the connected handler.
BillingLink& Link() {
    static BillingLink link;
    return link;
}

std::vector<const PurchaseProfile*> OfType(PurchaseType type) {
    std::vector<const PurchaseProfile*> out;
    for (const PurchaseProfile* p : Purchase::all().All())
        if (p->type == type) out.push_back(p);
    // Registration order is id order: ids are given by position.
    return out;
}

float ReadPrice(const ConfigNode& node) {
    const float price = node.Float();
    // Written as a negated comparison so that NaN is refused along with negative prices; price < 0
    // would let NaN through. A price of 0 is accepted.
    if (!(price >= 0.0f)) node.Fail("a price of 0 or more");
    return price;
}

}  // namespace

// A product with no stored value counts as not bought.
bool PurchaseProfile::IsBuy() const { return PlayerPrefs::GetInt("IsBuy_" + purchaseID, 0) == 1; }
void PurchaseProfile::SetIsBuy(bool value) const { PlayerPrefs::SetInt("IsBuy_" + purchaseID, value ? 1 : 0); }

Catalogue<PurchaseProfile>& Purchase::all() {
    static Catalogue<PurchaseProfile> catalogue;
    return catalogue;
}

std::vector<const PurchaseProfile*> Purchase::GetCashPurchase() { return OfType(PurchaseType::CASH); }
std::vector<const PurchaseProfile*> Purchase::GetSpecialPurchase() { return OfType(PurchaseType::SPECIAL); }

// If the configuration lists several products of this type, the one listed first is used.
const PurchaseProfile* Purchase::GetRemoveAdPurchase() {
    const auto list = OfType(PurchaseType::REMOVE_AD);
    return list.empty() ? nullptr : list.front();
}

const PurchaseProfile* Purchase::GetUnlimitedEnergyPurchase() {
    const auto list = OfType(PurchaseType::UNLIMITED_ENERGY);
    return list.empty() ? nullptr : list.front();
}

const PurchaseProfile* Purchase::GetProfileById(const std::string& purchaseID) {
    for (const PurchaseProfile* p : all().All())
        if (p->purchaseID == purchaseID) return p;
    return nullptr;
}

void Purchase::LoadConfig(const ConfigNode& root) {
    // Everything is read into a local list first. If an entry fails, the exception leaves the
    // present catalogue and billing link as they were.
    std::vector<PurchaseProfile> list;
    std::set<std::string> ids;
    for (const ConfigNode& entry : root["products"].Items()) {
        PurchaseProfile p;
        p.purchaseID = entry["purchaseID"].String();
        // Billing answers name the product by this id alone; two products under one id could
        // never both be granted.
        if (p.purchaseID.empty() || !ids.insert(p.purchaseID).second)
            entry["purchaseID"].Fail("a product id that is not empty and not used by another product");
        p.price = ReadPrice(entry["price"]);
        // Without an original price the two are equal, so a product at 4.99 has no reduction to
        // show.
        p.originalPrice = entry.Has("originalPrice") ? ReadPrice(entry["originalPrice"]) : p.price;
        p.type = static_cast<PurchaseType>(entry["type"].OneOf(kPurchaseTypes));
        p.sellerType = entry.Has("sellerType") ? static_cast<SellerType>(entry["sellerType"].OneOf(kSellerTypes))
                                               : SellerType::NORMAL;
        p.image = entry.String("image", "");
        if (entry.Has("goodsList")) {
            for (const ConfigNode& g : entry["goodsList"].Items()) {
                PurchaseGoods goods;
                goods.item = ReadRegisteredItem(g["item"]);
                goods.itemNum = ReadCount(g["itemNum"]);
                // An absent oldCount takes the new amount, which means no bonus: itemNum 500 gives
                // 500 for both.
                goods.oldCount = g.Has("oldCount") ? ReadCount(g["oldCount"]) : goods.itemNum;
                p.goodsList.push_back(goods);
            }
        }
        p.buyOut = entry.Bool("buyOut", false);
        p.isUnlimitedEnergy = entry.Bool("isUnlimitedEnergy", false);
        list.push_back(std::move(p));
    }
    all().Clear();
    int id = 1;
    for (auto& p : list) {
        // The id is set before the profile is moved into the catalogue under the same number, so
        // the third product has id 3 both as key and as field.
        p.id = id;
        all().Register(id++, std::move(p));
    }

    // Searches the catalogue at each call, so it gives current prices after a reload. An unknown
    // id gives no value, which differs from a price of 0.
    GameSDKManager::purchasePrice = [](const std::string& purchaseID) -> std::optional<float> {
        if (const PurchaseProfile* p = GetProfileById(purchaseID)) return p->price;
        return std::nullopt;
    };
    BillingLink& link = Link();
    // Connected once however often the configuration is loaded. A second handler would grant each
    // purchase twice.
    if (!link.connected) {
        link.handle = GameSDKManager::EventBillingSuccess.Add([](const std::string& productId) {
            if (UserData::share) UserData::share->BuyPurchase(productId);
            else LogLine("billing succeeded for ", productId, " but there is no player record to grant it to");
        });
        link.connected = true;
    }
}

// Undoes LoadConfig completely, including the flag, so that a later load connects the billing
// handler again.
void Purchase::Clear() {
    all().Clear();
    GameSDKManager::purchasePrice = nullptr;
    BillingLink& link = Link();
    if (link.connected) GameSDKManager::EventBillingSuccess.Remove(link.handle);
    link.connected = false;
}

}  // namespace swish
