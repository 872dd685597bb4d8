// The main store: one scrolling page with the cash, coin and token sections; opening it for a
// section scrolls there. A money bar under the header shows what the player holds.
#pragma once

#include "core/Share.h"
#include "player/ScreenPanel.h"
#include "player/store/Purchase.h"

namespace swish {

class ScrollRect;
class CashStore;

class ShopPanel : public ScreenPanel, public SharedInstance<ShopPanel> {
public:
    ScrollRect* contentView = nullptr;
    GameObject* cashPanel = nullptr;
    GameObject* coinPanel = nullptr;
    GameObject* tokenPanel = nullptr;

    // The "Shop" template.
    static GameObject* Build(Transform* parent);

    void OpenStore(StoreType type);
    // Scrolls so that `section` is at the top of the view.
    void ShowStore(GameObject* section);
    // Back: the close sound, then the store manager goes back to where the store was opened from.
    void Return();
    void Back() override { Return(); }
    void BackToPrePanel() { gameObject()->SetActive(false); }
    // A watched free-cash video while the store is showing.
    void OnFreeCashCallback();

    StoreType type() const { return _type; }
    CashStore* cashStore() const;

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override {
        ScreenPanel::OnDestroy();
        UnregisterShare(this);
    }
    void OnEnable() override;

private:
    StoreType _type = StoreType::MAIN;
};

}  // namespace swish
