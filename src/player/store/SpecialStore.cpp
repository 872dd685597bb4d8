/*
 * Shows the special packs as a scrolling list of cards and starts billing for the one bought.
 * SpecialStore::Build creates a card for each pack, and InitItem then fills it from the profile,
 * to which the card keeps a pointer. Buy only hands the product id to the SDK manager and does not
 * wait for an answer. The card learns of a finished purchase by reading the profile's IsBuy in
 * Update, and hides itself if the pack was a one-time offer.
 */
#include "player/store/SpecialStore.h"

#include <cstdio>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/GameItemDisplay.h"
#include "player/ScreenKit.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
std::string Usd(float price) {
    char text[32];
    // Two decimals hide the float's rounding error: 4.99f is slightly below 4.99 as a double but
    // prints as "4.99 USD".
    std::snprintf(text, sizeof text, "%.2f USD", static_cast<double>(price));
    return text;
}
}  // namespace

SpecialItem* SpecialItem::Create(Transform* parent, float width) {
    UiImage* card = ScreenKit::Tile(parent, "Special", {width, 300.0f}, {0.5f, 1.0f}, {0, 0});
    auto* item = card->gameObject()->AddComponent<SpecialItem>();
    Transform* t = card->transform();
    auto ribbon = [t](const char* name, const std::string& text, glm::vec4 colour) {
        UiImage* r = UiKit::Shape(t, name, {0.0f, 1.0f}, {200, 44}, colour, 22.0f, {16, -16});
        r->raycastTarget = false;
        UiKit::FillLabel(r->transform(), text, UiType::Small, true);
        // Both ribbons start hidden in the same corner; InitItem shows at most one, and a NORMAL
        // pack shows neither.
        r->gameObject()->SetActive(false);
        return r->gameObject();
    };
    item->bestTag = ribbon("Best", Localization::Text("Text/Store/Best"), UiColor::Warning);
    item->popularTag = ribbon("Popular", Localization::Text("Text/Store/Popular"), UiColor::Token);
    GameObject* goods = UiKit::Rect(t, "Goods", {0.5f, 1.0f}, {width - 48, 150}, {0, -70});
    // The layout group places the goods displays in a row, so InitItem adds them without working
    // out positions.
    auto* row = goods->AddComponent<LayoutGroup>();
    row->spacing = 12.0f;
    row->fitContent = true;
    item->goodsParent = goods->transform();
    item->originalPriceText = ScreenKit::StruckLabel(t, "", {0.0f, 0.0f}, {200, 40}, {24, 42}, UiType::Body);
    item->buyButton = UiKit::MakeButton(t, "Buy", "", ButtonKind::Primary, {1.0f, 0.0f}, {240, 88}, {-24, 18});
    item->priceText = UiKit::FillLabel(item->buyButton->transform(), "", UiType::Body, true);
    Weak<SpecialItem> self(item);
    item->buyButton->onClick.Add([self] {
        if (self) self->Buy();
    });
    return item;
}

void SpecialItem::InitItem(const PurchaseProfile& profile) {
    product = &profile;
    if (bestTag) bestTag->SetActive(profile.sellerType == SellerType::BEST);
    if (popularTag) popularTag->SetActive(profile.sellerType == SellerType::POPULAR);
    ScreenKit::SetStruck(originalPriceText, Usd(profile.originalPrice));
    if (priceText) priceText->text = Usd(profile.price);
    // Displays are added without removing earlier ones, so a second InitItem on the same card
    // would show the goods twice.
    if (goodsParent)
        for (const PurchaseGoods& g : profile.goodsList)
            GameItemDisplay::Create(goodsParent, {0.5f, 0.5f}, {116, 150})->InitWithInfo(g);
}

void SpecialItem::Buy() {
    AudioAssistant::PlayButton();
    // Offered is checked again here because a click can come after the purchase is recorded but
    // before Update has hidden the card.
    if (product && Offered() && GameSDKManager::share) GameSDKManager::share->DoBilling(product->purchaseID);
}

// A repeatable pack stays on offer even when IsBuy is set; only buyOut and IsBuy together withdraw
// it.
bool SpecialItem::Offered() const { return product && !(product->buyOut && product->IsBuy()); }

void SpecialItem::Update() {
    // IsBuy is kept for good, so a bought one-time pack never needs to come back.
    if (product && !Offered()) gameObject()->SetActive(false);
}

GameObject* SpecialStore::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "SpecialStore");
    auto* store = ScreenPanel::Build<SpecialStore>(root, Localization::Text("Text/Store/SpecialTitle"));
    ScrollRect* scroll = ScreenKit::VerticalScroll(ScreenKit::ListArea(store->body, "List", 0.0f)->transform(), "Scroll", 0.0f, 24.0f);
    // One-time packs already bought get a card too, which its own Update then hides.
    for (const PurchaseProfile* p : Purchase::GetSpecialPurchase()) {
        SpecialItem* item = SpecialItem::Create(scroll->content->transform(), UiDesign::width - 48.0f);
        item->InitItem(*p);
        store->items.push_back(item);
    }
    return root;
}

void SpecialStore::Back() {
    AudioAssistant::PlayClose();
    gameObject()->SetActive(false);
}

void SpecialStore::OnEnable() {
    ScreenPanel::OnEnable();
    AudioAssistant::Shot("DialogJumpIn", -1);
}

}  // namespace swish
