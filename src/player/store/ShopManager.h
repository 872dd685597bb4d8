// The store's screens and the way into them: the main store (cash, coins, tokens), the prop and
// energy store, the special offers and the ball store, each made from its template the first time
// it is asked for and kept (the prop store is made anew each time). Every "+" of a money bar, every
// no-more-money dialog and the menu's store entries come here.
#pragma once

#include <string>

#include "core/Share.h"
#include "platform/runtime/GameObject.h"
#include "player/Money.h"
#include "player/PropType.h"
#include "player/store/Purchase.h"
#include "ui/PanelBaseManager.h"

namespace swish {

class PanelBase;

class ShopManager : public PanelBaseManager, public SharedInstance<ShopManager> {
public:
    static inline const std::string k_ShopTemplate = "Shop";
    static inline const std::string k_PropStoreTemplate = "PropStore";
    static inline const std::string k_SpecialStoreTemplate = "SpecialStore";
    static inline const std::string k_BallStoreTemplate = "Ball Store";
    // The store draws above the menus and the court screens and below the dialogs.
    static constexpr int k_SortingOrder = 100;

    // The store manager of this scene, made on its own canvas when there is none.
    static ShopManager* Ensure();

    void Awake() override;
    void OnDestroy() override;

    void OpenShop(StoreType type);
    void OpenMoneyStore(MoneyType type);
    void OpenItemStore(PropType type);
    void OpenSpecialStore();
    void OpenBallStore();
    // The main store, the prop store or the special store is showing.
    bool ShopIsShowing() const;

    GameObject* shop() const { return _shop.get(); }
    GameObject* propStore() const { return _propStore.get(); }
    GameObject* specialStore() const { return _specialStore.get(); }
    GameObject* ballStore() const { return _ballStore.get(); }

private:
    GameObject* Make(const std::string& path, Weak<GameObject>& slot);
    void TakeChild(const char* name, Weak<GameObject>& slot);

    Weak<GameObject> _shop;
    Weak<GameObject> _propStore;
    Weak<GameObject> _specialStore;
    Weak<GameObject> _ballStore;
};

}  // namespace swish
