/*
 * Runs the window that sells one prop. Build makes the fixed parts, and InitPropStore then fills
 * in the prop's icon, texts, offer rows and the choice of visible balances and buttons. Update
 * refreshes balances, prices and button states every frame, so a purchase needs no refresh of its
 * own. Hiding ends the panel's life: Hide deactivates the object, which leads to OnDisable, and
 * that destroys it. While enabled, the panel counts as one of ScreenBack's overlays.
 */
#include "player/store/PropStorePanel.h"

#include <cstdio>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/EnergyKeeper.h"
#include "player/GameMoneyLabel.h"
#include "player/ItemLook.h"
#include "player/ScreenBack.h"
#include "player/UserData.h"
#include "player/store/Purchase.h"
#include "player/store/Store.h"
#include "ui/UiKit.h"

namespace swish {

std::string PropInfoSimple::desc() const { return Localization::Text("Text/Store/ItemDesc/" + PropTypeName(type)); }

namespace {

constexpr float k_Width = 560.0f;
constexpr float k_RowHeight = 112.0f;

// A balance chip: icon and amount, no button.
GameObject* Balance(Transform* parent, const char* name, const std::string& glyph, glm::vec4 colour, glm::vec2 pos,
                    Text** textOut, GameObject** extraOut = nullptr) {
    UiImage* chip = UiKit::Shape(parent, name, {0.5f, 1.0f}, {164, 52}, UiColor::Background, 26.0f, pos);
    chip->raycastTarget = false;
    UiKit::Icon(chip->transform(), glyph, 26, {0.0f, 0.5f}, {8, 0}, colour);
    *textOut = UiKit::Label(chip->transform(), "Amount", "0", UiType::Small, {0.0f, 0.5f}, {110, 40}, {46, 0},
                            TextAnchor::MiddleLeft, UiColor::Text, true);
    (*textOut)->bestFit = true;
    (*textOut)->wrap = false;
    // The infinity mark sits at the same place as the amount, so only one of the two may be
    // visible. It starts hidden, and Update switches between them.
    if (extraOut) {
        // The infinity mark of unlimited energy, in the count's place.
        Text* inf = UiKit::Label(chip->transform(), "Infinity", "\xE2\x88\x9E", UiType::Heading, {0.0f, 0.5f}, {110, 40},
                                 {46, 0}, TextAnchor::MiddleLeft, UiColor::Energy, true);
        *extraOut = inf->gameObject();
        inf->gameObject()->SetActive(false);
    }
    return chip->gameObject();
}

}  // namespace

// Leaves title, description, icon and offers empty; InitPropStore must be called before the panel
// is of use.
GameObject* PropStorePanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "PropStore");
    auto* p = root->AddComponent<PropStorePanel>();
    // Makes one entry per prop name by casting the index, so the PropType values must run from 0
    // without gaps, in step with k_PropTypeNames.
    for (int i = 0; i < static_cast<int>(k_PropTypeNames.size()); ++i) p->infoList.push_back({static_cast<PropType>(i)});
    UiImage* panel = UiKit::DialogPanel(root, {k_Width, 800.0f}, true);
    Transform* t = panel->transform();
    Button* close = UiKit::MakeButton(t, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-12, -12});
    Weak<PropStorePanel> self(p);
    close->onClick.Add([self] {
        AudioAssistant::PlayClose();
        if (self) self->Hide();
    });
    p->iconParent = UiKit::Rect(t, "IconBox", {0.0f, 1.0f}, {96, 96}, {28, -28})->transform();
    p->titleText = UiKit::Label(t, "Title", "", UiType::Heading, {0.0f, 1.0f}, {300, 48}, {140, -36}, TextAnchor::MiddleLeft,
                                UiColor::Text, true);
    p->titleText->bestFit = true;
    p->descText = UiKit::Label(t, "Desc", "", UiType::Small, {0.0f, 1.0f}, {400, 60}, {140, -96}, TextAnchor::UpperLeft,
                               UiColor::TextSecondary);
    // The coin and cash chips share one position. InitPropStore shows at most one of them.
    p->coinBar = Balance(t, "CoinBar", UiIcon::Coin, UiColor::Coin, {-90, -166}, &p->coinText);
    p->cashBar = Balance(t, "CashBar", UiIcon::Cash, UiColor::Cash, {-90, -166}, &p->cashText);
    p->energyBar = Balance(t, "EnergyBar", UiIcon::Energy, UiColor::Energy, {90, -166}, &p->energyText, &p->infinityImg);
    p->itemsParent = UiKit::Rect(t, "Items", {0.5f, 1.0f}, {k_Width - 48, 400}, {0, -232})->transform();
    p->unlimitedButton = UiKit::MakeButton(t, "UnlimitedEnergy", Localization::Text("Text/Store/UnlimitedEnergy"),
                                           ButtonKind::Secondary, {0.5f, 0.0f}, {k_Width - 48, 88}, {0, 24});
    p->unlimitedButton->onClick.Add([self] {
        if (self) self->BuyUnlimitedEnergy();
    });
    p->energyPacksButton = UiKit::MakeButton(t, "EnergyPacks", Localization::Text("Text/Store/EnergyPacks"),
                                             ButtonKind::Primary, {0.5f, 0.0f}, {k_Width - 48, 88}, {0, 124});
    p->energyPacksButton->onClick.Add([] {
        AudioAssistant::PlayButton();
        // Read at the moment of the press because the function is static and may have been changed
        // or cleared since the button was made.
        if (openEnergyStore) openEnergyStore();
    });
    return root;
}

// Safe to repeat for another prop on the same panel: the old icon and rows are removed before new
// ones are made.
void PropStorePanel::InitPropStore(PropType type) {
    _type = type;
    for (const PropInfoSimple& info : infoList)
        if (info.type == type) {
            if (iconParent) {
                // Walks a copy of the child list, so that destroying children cannot disturb the
                // loop.
                for (Transform* c : std::vector<Transform*>(iconParent->children())) GameObject::Destroy(c->gameObject());
                PropBase prop;
                prop.type = type;
                // The item id of a prop is taken to be its enum value.
                prop.itemID = static_cast<int>(type);
                ItemLooks::AddIcon(iconParent, &prop, 88.0f, {0.5f, 0.5f}, {0, 0});
            }
            if (titleText) titleText->text = ItemLooks::Prop(type).name;
            if (descText) descText->text = info.desc();
        }
    // A row keeps no pointer to its own object. The price button was made directly under it, so
    // the button's parent is the row to destroy. The list is cleared straight after, or Update
    // would go on using the old price labels.
    for (const Row& r : rows) GameObject::Destroy(r.buy.button->transform()->parent()->gameObject());
    rows.clear();
    const std::vector<const GoodsProfile*> offers = GameGoods::GetPropsByType(type);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const GoodsProfile& offer = *offers[i];
        // Rows step down by 112 and are 100 high, which leaves a gap of 12: row 0 starts at 0, row
        // 1 at -112 and row 2 at -224.
        UiImage* row = UiKit::Shape(itemsParent, "Offer_" + std::to_string(offer.id), {0.5f, 1.0f}, {k_Width - 48, k_RowHeight - 12},
                                    UiColor::Background, 18.0f, {0, -k_RowHeight * static_cast<float>(i)});
        ItemLooks::AddIcon(row->transform(), &offer.itemBase, 64.0f, {0.0f, 0.5f}, {16, 0});
        UiKit::Label(row->transform(), "Count", "X" + std::to_string(offer.nowCount), UiType::Heading, {0.0f, 0.5f},
                     {140, 50}, {96, 0}, TextAnchor::MiddleLeft, UiColor::Text, true);
        Row r;
        r.offer = &offer;
        r.buy = ScreenKit::MakePriceButton(row->transform(), "Buy", {1.0f, 0.5f}, {200, 88}, {-8, 0}, offer.price);
        Weak<PropStorePanel> self(this);
        // The handler captures this pointer by value. The loop's reference ends with each pass,
        // while the offer it names must last as long as the row.
        const GoodsProfile* op = &offer;
        r.buy.button->onClick.Add([self, op] {
            AudioAssistant::PlayButton();
            if (self) self->Buy(*op);
        });
        rows.push_back(r);
    }
    // The first offer decides which balance is shown, so a prop's offers are expected to share one
    // currency. With no offers the coin balance is shown; if the first price is in neither coins
    // nor cash, both chips are hidden.
    const MoneyType first = offers.empty() ? MoneyType::Coin : offers.front()->price.type;
    if (coinBar) coinBar->SetActive(first == MoneyType::Coin);
    if (cashBar) cashBar->SetActive(first == MoneyType::Cash);
    if (energyBar) energyBar->SetActive(type == PropType::ENERGY);
    // Besides the prop being energy, a matching product has to exist in the catalogue, otherwise
    // the button would have nothing to sell.
    if (unlimitedButton)
        unlimitedButton->gameObject()->SetActive(type == PropType::ENERGY && Purchase::GetUnlimitedEnergyPurchase());
    if (energyPacksButton) energyPacksButton->gameObject()->SetActive(type == PropType::ENERGY && openEnergyStore != nullptr);
}

void PropStorePanel::Buy(const GoodsProfile& offer) { Store::BuyGoods(GoodsStore::Prop, offer, false); }

void PropStorePanel::BuyUnlimitedEnergy() {
    AudioAssistant::PlayButton();
    // Looked up again at the press rather than remembered from InitPropStore, so it follows the
    // current catalogue. Nothing is granted here; the billing success event does that.
    const PurchaseProfile* product = Purchase::GetUnlimitedEnergyPurchase();
    if (product && GameSDKManager::share) GameSDKManager::share->DoBilling(product->purchaseID);
}

// Deactivating is enough, because OnDisable then destroys the object. The panel cannot be shown
// again afterwards and has to be built anew.
void PropStorePanel::Hide() { gameObject()->SetActive(false); }

void PropStorePanel::Update() {
    UserData* user = UserData::share;
    // Without a player record the balances read 0.
    if (coinText) coinText->text = FormatN0(user ? user->Coin() : 0);
    if (cashText) cashText->text = FormatN0(user ? user->Cash() : 0);
    const bool infinite = EnergyKeeper::share && EnergyKeeper::share->IsInfinity();
    if (energyText) {
        // The count gives way to the infinity mark while energy is unlimited. Otherwise it reads
        // as count over maximum, such as 3/5, or 0/0 without an EnergyKeeper.
        energyText->gameObject()->SetActive(!infinite);
        const int count = EnergyKeeper::share ? EnergyKeeper::share->EnergyCount() : 0;
        const int max = EnergyKeeper::share ? EnergyKeeper::share->EnergyMax() : 0;
        energyText->text = std::to_string(count) + "/" + std::to_string(max);
    }
    if (infinityImg) infinityImg->SetActive(infinite);
    // Stops unlimited energy from being bought a second time while it is still running.
    if (unlimitedButton && unlimitedButton->gameObject()->activeSelf()) UiKit::SetInteractable(unlimitedButton, !infinite);
    // Every row has its offer set in InitPropStore before it enters the list, so the pointer is
    // used without a check.
    for (const Row& r : rows) ScreenKit::ShowAffordable(r.buy.price, r.offer->price);
    // Kept last in the method because Hide ends the panel, and nothing after it should touch the
    // widgets.
    if (ScreenBack::TakeBack()) {
        AudioAssistant::PlayClose();
        Hide();
    }
}

void PropStorePanel::LateUpdate() { ScreenBack::Record(); }

// The _counted flag ties each increase of the shared overlay count to exactly one decrease,
// however often the enable and disable calls come.
void PropStorePanel::OnEnable() {
    if (!_counted) ++ScreenBack::overlays;
    _counted = true;
}

// Gives the count back if the panel is destroyed while still counted. After OnDisable the flag is
// already false and this changes nothing.
void PropStorePanel::OnDestroy() {
    if (_counted) --ScreenBack::overlays;
    _counted = false;
}

void PropStorePanel::OnDisable() {
    if (_counted) --ScreenBack::overlays;
    _counted = false;
    // Disabling can itself be part of destruction, so the object is destroyed only if that has not
    // begun already.
    if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

}  // namespace swish
