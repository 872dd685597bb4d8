/*
 * Opens the store's screens under one canvas, building each from its named template on first use
 * and remembering it in a weak slot. Each opening method gets its screen from Make and does
 * nothing more when the template yields none. The main store, and the ball store when it has a
 * panel component, go through the inherited OpenPanel, while the prop and special stores are
 * simply activated on top of what is there. Awake has to run before any opening, since it
 * registers the templates Make asks for.
 */
#include "player/store/ShopManager.h"

#include "platform/ui/Canvas.h"
#include "platform/runtime/Resources.h"
#include "player/store/PropStorePanel.h"
#include "player/store/ShopPanel.h"
#include "player/store/ShopScreens.h"
#include "ui/PanelManager.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

ShopManager* ShopManager::Ensure() {
    if (share) return share;
    Canvas* canvas = Canvas::Create("ShopCanvas", k_SortingOrder);
    // PanelManager goes on first, so Awake finds it and does not add a second one.
    canvas->gameObject()->AddComponent<PanelManager>();
    auto* m = canvas->gameObject()->AddComponent<ShopManager>();
    PopDialogManager::Ensure();
    return m;
}

void ShopManager::Awake() {
    RegisterShare(this);
    ShopScreens::RegisterTemplates();
    if (!GetComponent<PanelManager>()) gameObject()->AddComponent<PanelManager>();
    manager = GetComponent<PanelManager>();
    // Screens already placed under this object are adopted by name, so Make returns them instead
    // of building a duplicate.
    TakeChild("Shop", _shop);
    TakeChild("PropStore", _propStore);
    TakeChild("SpecialStore", _specialStore);
    TakeChild("Ball Store", _ballStore);
}

void ShopManager::OnDestroy() { UnregisterShare(this); }

void ShopManager::TakeChild(const char* name, Weak<GameObject>& slot) {
    if (Transform* t = transform()->Find(name)) slot = Weak<GameObject>(t->gameObject());
}

GameObject* ShopManager::Make(const std::string& path, Weak<GameObject>& slot) {
    // The slot does not keep the screen alive: once it has been destroyed, get() gives null and a
    // fresh one is built.
    if (GameObject* existing = slot.get()) return existing;
    GameObject* go = Resources::Instantiate(path, transform());
    if (!go) return nullptr;
    go->transform()->localPosition = glm::vec3(0.0f);
    go->transform()->localScale = glm::vec3(1.0f);
    EnsureRect(go)->Stretch();
    slot = Weak<GameObject>(go);
    return go;
}

void ShopManager::OpenShop(StoreType type) {
    // The prop store is a window over a screen; the store replaces it rather than opening under it.
    if (GameObject* props = _propStore.get(); props && props->activeSelf()) props->SetActive(false);
    GameObject* shopObject = Make(k_ShopTemplate, _shop);
    if (!shopObject) return;
    auto* panel = shopObject->GetComponent<ShopPanel>();
    if (!panel) return;
    OpenPanel(panel, false);
    // Already the current panel (opened again for another section): it must still be showing.
    shopObject->SetActive(true);
    shopObject->transform()->SetAsLastSibling();
    // Comes last, because enabling the panel scrolls it to the top and would undo the scroll to
    // the section.
    panel->OpenStore(type);
}

void ShopManager::OpenMoneyStore(MoneyType type) {
    switch (type) {
        case MoneyType::Coin: OpenShop(StoreType::COIN); break;
        case MoneyType::Cash: OpenShop(StoreType::CASH); break;
        case MoneyType::Token: OpenShop(StoreType::TOKEN); break;
    }
}

void ShopManager::OpenItemStore(PropType type) {
    GameObject* store = Make(k_PropStoreTemplate, _propStore);
    if (!store) return;
    // Set up before activation, so the window is already on the requested item type when it
    // appears.
    if (auto* panel = store->GetComponent<PropStorePanel>()) panel->InitPropStore(type);
    store->SetActive(true);
    store->transform()->SetAsLastSibling();
}

void ShopManager::OpenSpecialStore() {
    GameObject* store = Make(k_SpecialStoreTemplate, _specialStore);
    if (!store) return;
    store->transform()->SetAsLastSibling();
    store->SetActive(true);
}

void ShopManager::OpenBallStore() {
    GameObject* store = Make(k_BallStoreTemplate, _ballStore);
    if (!store) return;
    if (auto* panel = store->GetComponent<PanelBase>()) OpenPanel(panel, false);
    store->SetActive(true);
    store->transform()->SetAsLastSibling();
}

// The ball store is not counted, and an active screen under an inactive parent does not count as
// showing.
bool ShopManager::ShopIsShowing() const {
    for (GameObject* go : {_shop.get(), _propStore.get(), _specialStore.get()})
        if (go && go->activeInHierarchy()) return true;
    return false;
}

}  // namespace swish
