/*
 * Builds the dialog that sells energy packs and passes a purchase on to EnergyAssistant. Register
 * stores Build under the template name and gives the prop store a hook that pops it. Build makes
 * only the frame and an empty holder; Start then fills the holder from the Energy catalogue, and a
 * click on a row's price button ends in EnergyItem::Buy. Rows keep pointers to catalogue entries,
 * so those must stay in place while the dialog lives.
 */
#include "progression/EnergyStore.h"

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "player/GameMoneyLabel.h"
#include "player/store/PropStorePanel.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
// The step from one row to the next; the tile itself is 12 less, 100 high, which leaves the gap
// between rows.
constexpr float k_RowHeight = 112.0f;
}

EnergyItem* EnergyItem::Create(Transform* parent, float width, glm::vec2 pos) {
    UiImage* row = UiKit::Shape(parent, "EnergyPack", {0.5f, 1.0f}, {width, k_RowHeight - 12}, UiColor::Background, 18.0f, pos);
    auto* item = row->gameObject()->AddComponent<EnergyItem>();
    Transform* t = row->transform();
    UiKit::Icon(t, UiIcon::Energy, 44, {0.0f, 0.5f}, {12, 0}, UiColor::Energy);
    item->_now = UiKit::Label(t, "Amount", "", UiType::Heading, {0.0f, 0.5f}, {110, 44}, {76, 10}, TextAnchor::MiddleLeft,
                              UiColor::Energy, true);
    item->_old = ScreenKit::StruckLabel(t, "", {0.0f, 0.5f}, {80, 28}, {76, -24}, UiType::Small - 2);
    UiImage* badge = UiKit::Shape(t, "Bonus", {0.0f, 0.5f}, {90, 36}, UiColor::Success, 18.0f, {190, 0});
    badge->raycastTarget = false;
    item->_bonus = UiKit::FillLabel(badge->transform(), "", UiType::Small, true);
    item->buy = ScreenKit::MakePriceButton(t, "Buy", {1.0f, 0.5f}, {180, 88}, {-8, 0}, GameMoney());
    // The handler holds a weak reference, so a click that arrives after the row is gone does
    // nothing.
    Weak<EnergyItem> self(item);
    item->buy.button->onClick.Add([self] { if (self) self->Buy(); });
    return item;
}

void EnergyItem::InitItem(const EnergyProfile& p) {
    profile = &p;
    gameObject()->name = "EnergyPack_" + std::to_string(p.id);
    if (_now) _now->text = FormatN0(p.nowCount);
    // The struck-out regular quantity only makes sense when the offer differs from it.
    const bool bonus = p.nowCount != p.oldCount;
    if (_old) {
        _old->gameObject()->SetActive(bonus);
        ScreenKit::SetStruck(_old, FormatN0(p.oldCount));
    }
    if (_bonus) {
        // The label's parent is the badge shape, so text and background hide together. A regular
        // quantity of 0 differs from the offer but has no percentage, so the badge stays hidden.
        _bonus->transform()->parent()->gameObject()->SetActive(bonus && p.BonusPercent() != 0);
        _bonus->text = p.BonusText();
    }
    // The cast drops the fraction, as the purchase does: a configured 4.99 is shown and charged as
    // 4.
    if (buy.price) buy.price->SetMoney(GameMoney(p.costType, static_cast<int>(p.price)));
}

void EnergyItem::Buy() {
    AudioAssistant::PlayButton();
    if (!profile || !EnergyAssistant::share) return;
    if (!EnergyAssistant::share->CanBuyEnergy()) {
        // Nothing is sold that could not be given: say why instead.
        if (PopDialogManager::share) PopDialogManager::share->PopTextDialog(Localization::Text("Text/Energy/Full"));
        return;
    }
    // Short of money the cash store opens; it lies under the dialogs, so this one steps aside.
    if (!ScreenKit::CanPay(GameMoney(profile->costType, static_cast<int>(profile->price))))
        if (auto* store = gameObject()->GetComponentInParent<EnergyStore>()) store->CloseDialog();
    // Also reached when the player cannot pay: BuyEnergy itself then opens the cash store and
    // returns false.
    EnergyAssistant::share->BuyEnergy(*profile);
}

void EnergyItem::Update() {
    // Checked each frame, so a balance that changes while the dialog is open needs no event to
    // reach the price.
    if (profile) ScreenKit::ShowAffordable(buy.price, GameMoney(profile->costType, static_cast<int>(profile->price)));
}

GameObject* EnergyStore::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "Energy Store");
    auto* d = root->AddComponent<EnergyStore>();
    // Three packs give 200 + 3 * 112 = 536.
    const float height = 200.0f + k_RowHeight * static_cast<float>(Energy::all().Count());
    UiImage* panel = UiKit::DialogPanel(root, {560.0f, std::min(height, 900.0f)});
    Transform* t = panel->transform();
    UiKit::Label(t, "Title", Localization::Text("Text/Energy/StoreTitle"), UiType::Title, {0.5f, 1.0f}, {400, 60}, {0, -28},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    Button* close = UiKit::MakeButton(t, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-8, -8});
    Weak<EnergyStore> w(d);
    close->onClick.Add([w] { if (w) w->CloseBtnCallback(); });
    d->_rows = UiKit::Rect(t, "Packs", {0.5f, 1.0f}, {512, height - 140}, {0, -110})->transform();
    return root;
}

void EnergyStore::Start() {
    DialogBase::Start();
    // One row per pack, by id 1, 2, … up to the count.
    for (int id = 1; id <= static_cast<int>(Energy::all().Count()); ++id) {
        const EnergyProfile* p = Energy::all().Find(id);
        if (!p) continue;
        // Placed by the rows made so far, not by id, so a skipped id leaves no hole: the third row
        // sits at -224.
        EnergyItem* item = EnergyItem::Create(_rows, 512.0f, {0, -k_RowHeight * static_cast<float>(items.size())});
        item->InitItem(*p);
        items.push_back(item);
    }
}

void EnergyStore::Register() {
    Resources::Register(k_Template, Build);
    PropStorePanel::openEnergyStore = [] {
        if (PopDialogManager::share) PopDialogManager::share->Pop(k_Template);
    };
}

}  // namespace swish
