// The products sold for real money through the platform's billing: cash packs, special packs
// (with ribbons, some offered only once), the removal of adverts and unlimited energy. Loaded from
// config/products.json; ids are 1 … N in file order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/assets/Config.h"
#include "player/GameItem.h"

namespace swish {

enum class PurchaseType : int { CASH = 0, SPECIAL = 1, REMOVE_AD = 2, UNLIMITED_ENERGY = 3 };
enum class SellerType : int { NORMAL = 0, BEST = 1, POPULAR = 2 };  // the ribbon of a special offer
enum class StoreType : int { MAIN = 0, CASH = 1, COIN = 2, BALL = 3, TOKEN = 4, SPECIAL = 5, ENERGY = 6 };

// An item a product grants, with the earlier amount shown struck through beside it.
struct PurchaseGoods : GameItemData {
    int oldCount = 0;
};

class PurchaseProfile {
public:
    int id = 0;
    std::string purchaseID;   // the billing product id
    float price = 0.0f;       // US dollars, for display and analytics
    float originalPrice = 0.0f;
    PurchaseType type = PurchaseType::CASH;
    SellerType sellerType = SellerType::NORMAL;
    std::string image;
    std::vector<PurchaseGoods> goodsList;
    bool buyOut = false;            // a one-time offer, withdrawn once bought
    bool isUnlimitedEnergy = false; // buying also makes energy unlimited

    PurchaseProfile GetClone() const { return *this; }

    // "IsBuy_" + purchaseID, 1 once bought.
    bool IsBuy() const;
    void SetIsBuy(bool value) const;
};

class Purchase {
public:
    static Catalogue<PurchaseProfile>& all();

    static std::vector<const PurchaseProfile*> GetCashPurchase();
    static std::vector<const PurchaseProfile*> GetSpecialPurchase();
    static const PurchaseProfile* GetRemoveAdPurchase();
    static const PurchaseProfile* GetUnlimitedEnergyPurchase();
    // The first product with that billing id (exact, case-sensitive); nullptr when none.
    static const PurchaseProfile* GetProfileById(const std::string& purchaseID);

    // products.json: replaces the catalogue, and connects billing answers to the player's record
    // and purchase prices to the statistics. Throws ConfigError naming the field when broken.
    static void LoadConfig(const ConfigNode& root);
    static void Clear();
};

}  // namespace swish
