/*
 * Runs one prop button of a level match, from the press through the stock check to the end of the
 * cooldown. SetProp has to come first, since Refresh and PropClick return early while no prop is
 * stored. A press either holds the match and opens the store, or takes one prop from the stock and
 * goes on to UseProp, which hands the effect to the controller and starts the cooldown. Refresh
 * then passes frame time to UpdateCD until CdEnd tells the controller that the time is up. Update
 * works apart from that clock and only releases a match held for the store.
 */
#include "journey/LevelPropItem.h"

#include "audio/AudioAssistant.h"
#include "journey/LevelGuides.h"
#include "journey/LevelModeController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
// Font Awesome glyphs for the props: fire, map marker, refresh, expand.
const char* PropGlyph(PropType type) {
    switch (type) {
        case PropType::BALL_BURN: return "\xEF\x81\xAD";
        case PropType::POS_REFRESH: return "\xEF\x81\x81";
        case PropType::BOARDBONUS_REFRESH: return "\xEF\x80\xA1";
        case PropType::ENLARGE_HOOP: return "\xEF\x81\xA5";
        default: return "\xEF\x81\xAB";
    }
}
}  // namespace

LevelPropItem* LevelPropItem::Create(Transform* parent, float y) {
    UiImage* back = UiKit::Shape(parent, "Prop", {0.5f, 0}, {92, 92}, UiColor::Panel, 46.0f, {0, y});
    back->outlineWidth = 2.0f;
    back->outlineColor = UiColor::Primary;
    auto* item = back->gameObject()->AddComponent<LevelPropItem>();
    item->icon = UiKit::Icon(back->transform(), PropGlyph(PropType::ENERGY), 40, {0.5f, 0.5f}, {0, 4});
    item->mask = UiKit::Shape(back->transform(), "Mask", {0.5f, 0.5f}, {92, 92}, HexColor(0x000000, 0.6f), 46.0f);
    item->mask->type = UiImage::Type::Filled;
    item->mask->fillMethod = UiImage::FillMethod::Radial360;
    item->mask->raycastTarget = false;
    item->mask->gameObject()->SetActive(false);
    UiImage* badge = UiKit::Shape(back->transform(), "Count", {1, 0}, {40, 30}, UiColor::Primary, 15.0f, {6, -4});
    item->numText = UiKit::Label(badge->transform(), "Text", "0", UiType::Small, {0.5f, 0.5f}, {40, 30}, {0, 0},
                                 TextAnchor::MiddleCenter, UiColor::Text, true);
    back->gameObject()->AddComponent<Button>()->onClick.Add([item] { item->PropClick(); });
    return item;
}

void LevelPropItem::SetProp(const LevelProp& prop) {
    _prop = prop;
    if (icon) icon->text = PropGlyph(prop.type);
    Refresh(0.0f);
}

void LevelPropItem::Refresh(float dt) {
    if (!_prop) return;
    if (numText && UserData::share) numText->text = std::to_string(UserData::share->GetPropNum(_prop->type));
    UpdateCD(dt);
}

void LevelPropItem::UpdateCD(float dt) {
    // Visibility is matched to _inCD ahead of the early return, so a button that is not cooling
    // down still gets a leftover mask hidden.
    if (mask && mask->gameObject()->activeSelf() != _inCD) mask->gameObject()->SetActive(_inCD);
    if (!_inCD || !_prop) return;
    _dt += dt;
    // The fill is the share of the cooldown still to run: with usingCD 8 and _dt 2 it is 0.75. The
    // check on usingCD keeps a zero cooldown out of the division; such a prop ends on the first
    // call after its use, because _dt >= 0 already holds.
    if (mask && _prop->usingCD > 0.0f) mask->SetFillAmount(1.0f - _dt / _prop->usingCD);
    if (_dt >= _prop->usingCD) CdEnd();
}

void LevelPropItem::PropClick() {
    if (!_prop || _inCD) return;
    UserData* user = UserData::share;
    if (!user || user->GetPropNum(_prop->type) <= 0) {
        // The match holds still while the player shops, as it does for an offer.
        if (_controller && _controller->IsGameStarted() && !_controller->IsPause()) {
            // The flag is set only when this button did the pausing, so Update never resumes a
            // match that was already paused at the press.
            _controller->Pause();
            _heldForStore = true;
        }
        if (openItemStore) {
            openItemStore(_prop->type);
        } else if (ShopManager* shop = ShopManager::Ensure()) {
            shop->OpenItemStore(_prop->type);
        }
        return;
    }
    // Tested before the stock is touched, so pressing the burn prop while the player is already on
    // fire costs nothing.
    if (_prop->type == PropType::BALL_BURN && _controller && _controller->Player() && _controller->Player()->IsFire()) return;
    AudioAssistant::PlayButton();
    user->AddProp(_prop->type, -1);
    UseProp();
}

void LevelPropItem::Update() {
    if (!_heldForStore || (ShopManager::share && ShopManager::share->ShopIsShowing())) return;
    _heldForStore = false;
    // The hold is dropped either way, but play resumes only if the controller does not report the
    // match as paused.
    if (_controller && !_controller->IsMatchPaused()) _controller->Resume();
}

void LevelPropItem::UseProp() {
    if (_controller) _controller->UseProp(_prop->type);
    HideGuide();
    _inCD = true;
    _dt = 0.0f;
    if (mask) {
        mask->SetFillAmount(1.0f);
        mask->gameObject()->SetActive(true);
    }
}

void LevelPropItem::CdEnd() {
    if (_controller && _prop) _controller->PropCdEnd(_prop->type);
    _inCD = false;
    _dt = 0.0f;
    if (mask) mask->gameObject()->SetActive(false);
}

void LevelPropItem::ShowGuide(const std::string& message) {
    // Repeated calls do nothing until HideGuide clears the flag, so the fallback label is built at
    // most once per guide.
    if (_guiding) return;
    _guiding = true;
    // The mask lifts this button (and gives it to the computer hand); without a guide manager a
    // label beside the button says the same.
    if (LevelGuides::Lift(gameObject(), message)) return;
    const auto* own = GetComponent<RectTransform>();
    Transform* parent = transform()->parent() ? transform()->parent() : transform();
    _guide = UiKit::Rect(parent, "PropGuide", {0.5f, 0}, {320, 92}, {-220, own ? own->anchoredPosition().y : 0.0f});
    UiImage* box = UiKit::Shape(_guide->transform(), "Box", {1, 0.5f}, {320, 92}, UiColor::Panel, 24.0f);
    box->outlineWidth = 2.0f;
    box->outlineColor = UiColor::Highlight;
    Text* t = UiKit::Label(box->transform(), "Text", message, UiType::Small, {0.5f, 0.5f}, {290, 84}, {0, 0},
                           TextAnchor::MiddleCenter, UiColor::Text);
    t->bestFit = true;
}

// Clearing the pointer after Destroy makes a second call harmless; UseProp calls this on each use,
// guide or not.
void LevelPropItem::HideGuide() {
    _guiding = false;
    if (_guide) GameObject::Destroy(_guide);
    _guide = nullptr;
}

}  // namespace swish
