/*
 * Tells the player that a currency has run short and offers the way to its store section. Build
 * makes the dialog with an empty tip and a coin icon, so SetType has to follow to fill in the
 * currency. The type it stores also decides which section the shop button opens.
 */
#include "player/store/NoMoreMoneyDialog.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/ItemLook.h"
#include "player/store/ShopManager.h"
#include "player/store/Store.h"
#include "ui/UiKit.h"

namespace swish {

GameObject* NoMoreMoneyDialog::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "No More Money Tip");
    auto* d = root->AddComponent<NoMoreMoneyDialog>();
    UiImage* panel = UiKit::DialogPanel(root, {560.0f, 420.0f});
    d->icon = UiKit::Icon(panel->transform(), UiIcon::Coin, 64, {0.5f, 1.0f}, {0, -30}, UiColor::Coin);
    // Left empty here because the wording depends on the currency, which arrives with SetType.
    d->tipText = UiKit::Label(panel->transform(), "Tips", "", UiType::Body, {0.5f, 1.0f}, {512, 150}, {0, -120});
    Button* close = UiKit::MakeButton(panel->transform(), "Close", Localization::Text("Text/UI/Cancel"), ButtonKind::Secondary,
                                      {0.0f, 0.0f}, {232, 88}, {24, 24});
    Button* go = UiKit::MakeButton(panel->transform(), "GoShop", Localization::Text("Text/Store/GoToStore"),
                                   ButtonKind::Primary, {1.0f, 0.0f}, {232, 88}, {-24, 24});
    Weak<NoMoreMoneyDialog> w(d);
    go->onClick.Add([w] {
        if (w) w->GoShopBtnCallback();
    });
    close->onClick.Add([w] {
        if (w) w->Close();
    });
    return root;
}

// Can be called again for another currency: tip, icon and the shop button's target all change
// together. Until the first call the type is Coin.
void NoMoreMoneyDialog::SetType(MoneyType type) {
    _type = type;
    if (tipText) tipText->text = Store::NoMoreMoneyTip(type);
    if (icon) {
        const ItemLook look = ItemLooks::Money(type);
        // The icon is a text glyph, so changing currency means replacing both its character and
        // its colour.
        icon->text = look.glyph;
        icon->color = look.colour;
    }
}

void NoMoreMoneyDialog::GoShopBtnCallback() {
    AudioAssistant::PlayButton();
    // The store is opened before the dialog closes, while _type is still there to be read.
    ShopManager::Ensure()->OpenMoneyStore(_type);
    CloseDialog();
}

void NoMoreMoneyDialog::Close() {
    AudioAssistant::PlayClose();
    CloseDialog();
}

}  // namespace swish
