/*
 * Lays the cash, coin and token sections out in one vertical scroll and moves that scroll to the
 * section asked for. Build makes the sections once and keeps their objects; OpenStore picks one by
 * store type, and ShowStore turns its place in the content into a scroll position through
 * Store::SectionScrollPosition. Enabling the panel resets the scroll to the top, so OpenStore has
 * to come after the panel is shown, or its position is lost.
 */
#include "player/store/ShopPanel.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "player/MoneyBarCore.h"
#include "player/ScreenKit.h"
#include "player/store/CashStore.h"
#include "player/store/GoodsStore.h"
#include "player/store/ShopManager.h"
#include "player/store/Store.h"
#include "ui/UiKit.h"

namespace swish {

GameObject* ShopPanel::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Shop");
    auto* panel = ScreenPanel::Build<ShopPanel>(root, Localization::Text("Text/Store/Title"));
    MoneyBarCore::CreateRow(panel->body, {0.5f, 1.0f}, {0, -4});
    GameObject* view = ScreenKit::ListArea(panel->body, "View", 72.0f);
    panel->contentView = ScreenKit::VerticalScroll(view->transform(), "Scroll", 0.0f, 32.0f);
    Transform* content = panel->contentView->content->transform();
    const float width = UiDesign::width - 40.0f;
    panel->cashPanel = CashStore::Create(content, width)->gameObject();
    panel->coinPanel = GoodsSection::Create(content, MoneyType::Coin, width)->gameObject();
    panel->tokenPanel = GoodsSection::Create(content, MoneyType::Token, width)->gameObject();
    return root;
}

CashStore* ShopPanel::cashStore() const { return cashPanel ? cashPanel->GetComponent<CashStore>() : nullptr; }

void ShopPanel::OnEnable() {
    ScreenPanel::OnEnable();
    if (contentView) contentView->SetVerticalNormalizedPosition(1.0f);
}

void ShopPanel::OpenStore(StoreType type) {
    _type = type;
    switch (type) {
        case StoreType::CASH: ShowStore(cashPanel); break;
        case StoreType::COIN: ShowStore(coinPanel); break;
        case StoreType::TOKEN: ShowStore(tokenPanel); break;
        // Store types without a section on this page, such as MAIN or BALL, show the page from its
        // top.
        default:
            if (contentView) contentView->SetVerticalNormalizedPosition(1.0f);
            break;
    }
}

void ShopPanel::ShowStore(GameObject* section) {
    if (!contentView || !section) return;
    RectTransform* content = contentView->content;
    // The sections may not have been laid out yet on the frame the store opens.
    if (auto* layout = content->gameObject()->GetComponent<LayoutGroup>()) layout->Rebuild();
    RectTransform* rt = section->GetComponent<RectTransform>();
    const float viewHeight = contentView->GetComponent<RectTransform>()->rect().size.y;
    const float contentHeight = content->sizeDelta.y;
    // The section's top edge, measured down from the content's top.
    const float top = rt->anchoredPosition().y + rt->sizeDelta.y / 2.0f;
    // Movement left from an earlier drag would carry the view away from the position set next.
    contentView->StopMovement();
    contentView->SetVerticalNormalizedPosition(Store::SectionScrollPosition(viewHeight, contentHeight, top));
}

void ShopPanel::Return() {
    AudioAssistant::PlayClose();
    // The manager closes the store only while this panel is its current one; otherwise the panel
    // just hides itself.
    if (ShopManager::share && ShopManager::share->current() == this) ShopManager::share->CloseCurrent();
    else BackToPrePanel();
}

void ShopPanel::OnFreeCashCallback() {
    if (CashStore* cash = cashStore()) cash->VideoCallback();
}

}  // namespace swish
