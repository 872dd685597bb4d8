/*
 * Builds a grid with an optional free-cash tile followed by one tile per cash product, and passes
 * clicks on to GameSDKManager. Neither path grants anything on the click: a pack goes to billing,
 * and a video reward waits for EventVideoWatched. CashStore listens to that event only between
 * OnEnable and OnDisable, and VideoCallback then adds the cash and raises the day's count. Both
 * Update methods read the current state every frame, so labels, tags and the button need no change
 * events.
 */
#include "player/store/CashStore.h"

#include <cstdio>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/EnergyKeeper.h"
#include "player/GameItemAssistant.h"
#include "player/ItemLook.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "player/store/Store.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Shared by both kinds of tile and by the grid arithmetic, so positions and the block's height
// change along with it.
constexpr glm::vec2 k_Tile{270.0f, 320.0f};

// Fixes two decimals, so 5 reads "$ 5.00"; snprintf cuts off text that would overrun the buffer.
std::string Dollars(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$ %.2f", static_cast<double>(price));
    return text;
}

}  // namespace

CashItem* CashItem::Create(Transform* parent, const PurchaseProfile& product, glm::vec2 pos) {
    UiImage* tile = ScreenKit::Tile(parent, "Cash_" + std::to_string(product.id), k_Tile, {0.5f, 1.0f}, pos);
    auto* item = tile->gameObject()->AddComponent<CashItem>();
    // Keeps the address, not a copy, so the product must outlive the tile.
    item->product = &product;
    Transform* t = tile->transform();
    UiKit::Icon(t, UiIcon::Cash, 64, {0.5f, 1.0f}, {0, -20}, UiColor::Cash);
    // The first entry of the goods list stands for the whole pack on the tile; a product without
    // goods shows 0.
    const int now = product.goodsList.empty() ? 0 : product.goodsList.front().itemNum;
    const int old = product.goodsList.empty() ? 0 : product.goodsList.front().oldCount;
    UiKit::Label(t, "Amount", FormatN0(now), UiType::Heading, {0.5f, 1.0f}, {k_Tile.x - 24, 44}, {0, -112},
                 TextAnchor::MiddleCenter, UiColor::Cash, true);
    if (Store::ShowsBonus(false, now, old)) {
        ScreenKit::StruckLabel(t, FormatN0(old), {0.5f, 1.0f}, {k_Tile.x - 24, 30}, {0, -156}, UiType::Small);
    }
    if (Store::ShowsBadge(false, now, old)) {
        UiImage* badge = UiKit::Shape(t, "Bonus", {1.0f, 1.0f}, {96, 40}, UiColor::Success, 20.0f, {-10, -10});
        badge->raycastTarget = false;
        UiKit::FillLabel(badge->transform(), Store::BonusText(now, old), UiType::Small, true);
    }
    // Built for every product but left inactive; Update decides whether it shows.
    UiImage* tag = UiKit::Shape(t, "UnlimitedEnergy", {0.5f, 1.0f}, {k_Tile.x - 40, 34}, UiColor::Energy, 17.0f, {0, -190});
    tag->raycastTarget = false;
    Text* tagText = UiKit::FillLabel(tag->transform(), Localization::Text("Text/Store/UnlimitedEnergyTag"), UiType::Small, true);
    tagText->color = UiColor::Background;
    item->unlimitedEnergyTag = tag->gameObject();
    tag->gameObject()->SetActive(false);
    item->buyButton = UiKit::MakeButton(t, "Buy", Dollars(product.price), ButtonKind::Primary, {0.5f, 0.0f},
                                        {k_Tile.x - 40, 88}, {0, 18});
    // The click handler holds a weak reference, so a click after the item is gone does nothing.
    Weak<CashItem> self(item);
    item->buyButton->onClick.Add([self] {
        if (self) self->Buy();
    });
    return item;
}

void CashItem::Buy() {
    AudioAssistant::PlayButton();
    if (product && GameSDKManager::share) GameSDKManager::share->DoBilling(product->purchaseID);
}

// Shows the tag only while the product brings unlimited energy that the player does not have yet,
// so it disappears once the pack is granted. The component sits on the tile, not on the tag, so it
// keeps running while the tag is hidden. SetActive is called only on a change.
void CashItem::Update() {
    const bool infinite = EnergyKeeper::share && EnergyKeeper::share->IsInfinity();
    const bool show = product && product->isUnlimitedEnergy && !infinite;
    if (unlimitedEnergyTag && unlimitedEnergyTag->activeSelf() != show) unlimitedEnergyTag->SetActive(show);
}

CashStore* CashStore::Create(Transform* parent, float width) {
    const std::vector<const PurchaseProfile*> products = Purchase::GetCashPurchase();
    // Room for the heading; the grid starts this far down the block.
    const float top = 60.0f;
    GameObject* block = ScreenKit::Block(parent, "CashStore", width, 10);
    auto* store = block->AddComponent<CashStore>();
    ScreenKit::Heading(block->transform(), Localization::Text("Text/Store/Section/Cash"), width);
    // One running index places the video tile and the packs in the same grid: with the video at 0,
    // the first pack takes 1, and without it the packs start at 0.
    int index = 0;
    // Read on the component just added, so the header's defaults decide which tiles exist;
    // changing the switches after Create adds or removes none.
    if (store->hasFreeCash) {
        UiImage* tile = ScreenKit::Tile(block->transform(), "FreeCash", k_Tile, {0.5f, 1.0f},
                                        ScreenKit::GridPosition(index++, 2, k_Tile, width, top));
        Transform* t = tile->transform();
        UiKit::Icon(t, UiIcon::Video, 64, {0.5f, 1.0f}, {0, -20}, UiColor::Cash);
        store->videoAmountText = UiKit::Label(t, "Amount", "x" + std::to_string(store->freeCashCount), UiType::Heading,
                                              {0.5f, 1.0f}, {k_Tile.x - 24, 44}, {0, -112}, TextAnchor::MiddleCenter,
                                              UiColor::Cash, true);
        // Starts blank because Update writes the count.
        store->videoTimesText = UiKit::Label(t, "TimesLeft", "", UiType::Small, {0.5f, 1.0f}, {k_Tile.x - 24, 30},
                                             {0, -156}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
        store->videoButton = UiKit::MakeButton(t, "Video", Localization::Text("Text/Store/FreeCash"), ButtonKind::Primary,
                                               {0.5f, 0.0f}, {k_Tile.x - 40, 88}, {0, 18});
        Weak<CashStore> self(store);
        store->videoButton->onClick.Add([self] {
            if (self) self->VideoBtnCallback();
        });
    }
    if (store->hasPurchase)
        for (const PurchaseProfile* p : products)
            store->items.push_back(CashItem::Create(block->transform(), *p, ScreenKit::GridPosition(index++, 2, k_Tile, width, top)));
    // The block was made with a provisional height; the real one depends on the final tile count,
    // so it is set last.
    EnsureRect(block)->sizeDelta.y = top + ScreenKit::GridHeight(index, 2, k_Tile);
    return store;
}

// Can go below zero if the stored count exceeds the daily number, so callers test for <= 0 or
// clamp.
int CashStore::VideosLeftToday() const { return freeTimesPerDay - PlayerPrefs::GetInt(k_CashVideoTimes, 0); }

void CashStore::VideoBtnCallback() {
    AudioAssistant::PlayButton();
    // Checks the count again on the click itself, since the button's state is only as recent as
    // the last Update.
    if (VideosLeftToday() <= 0 || !GameSDKManager::share) return;
    GameSDKManager::share->ShowVideo(VideoForSomething::FREE_CASH_MAX);
}

// Leaves before counting when the cash item or the player record is absent, so a video that
// granted nothing does not use up one of the day's views.
void CashStore::VideoCallback() {
    const GameItem* cash = GameItemAssistant::share ? GameItemAssistant::share->GetMoneyByType(MoneyType::Cash) : nullptr;
    if (!cash || !UserData::share) return;
    const GameItemData reward(cash, freeCashCount);
    UserData::share->AddItem(reward);
    if (PopDialogManager::share) PopDialogManager::share->PopGetItemDialog(reward);
    PlayerPrefs::SetInt(k_CashVideoTimes, PlayerPrefs::GetInt(k_CashVideoTimes, 0) + 1);
}

void CashStore::OnEnable() {
    // A second subscription would grant the cash twice for one video.
    if (_listening) return;
    Weak<CashStore> self(this);
    _videoHandle = GameSDKManager::EventVideoWatched.Add([self](VideoForSomething reason) {
        // The event also carries videos watched for other reasons, so only the free-cash reason
        // may pay out here.
        if (self && reason == VideoForSomething::FREE_CASH_MAX && self->isActiveAndEnabled()) self->VideoCallback();
    });
    _listening = true;
}

// Removes the handler by its stored handle and clears the flag, so the next OnEnable subscribes
// again.
void CashStore::OnDisable() {
    if (!_listening) return;
    GameSDKManager::EventVideoWatched.Remove(_videoHandle);
    _listening = false;
}

// Reads the stored count every frame, so a daily reset shows up while the store is open. With 2 of
// 3 videos watched the text ends in "1/3", and at "0/3" the button is disabled.
void CashStore::Update() {
    const int left = std::max(0, VideosLeftToday());
    if (videoTimesText) {
        char text[64];
        std::snprintf(text, sizeof text, "%d/%d", left, freeTimesPerDay);
        videoTimesText->text = Localization::Text("Text/Store/VideosLeft") + " " + text;
    }
    if (videoButton) UiKit::SetInteractable(videoButton, left > 0);
}

}  // namespace swish
