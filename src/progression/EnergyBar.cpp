/*
 * Builds the energy chip and keeps it current by polling. Create wires the widgets once, and
 * Update then reads EnergyAssistant::share each time it runs, so no event has to announce a change
 * in energy. A tap on the chip goes through AddEnergy to the item store. MoneyHeader puts the
 * money grid and this chip under one root, so a page can place both with a single call.
 */
#include "progression/EnergyBar.h"

#include "audio/AudioAssistant.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/MoneyBarCore.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyAssistant.h"
#include "ui/UiKit.h"

namespace swish {

EnergyBar* EnergyBar::Create(Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    Text* text = nullptr;
    Text* icon = nullptr;
    Button* chip = MoneyBarCore::MakeChip(parent, "Energy", UiIcon::Energy, UiColor::Energy, anchor, pos, &text, &icon);
    auto* bar = chip->gameObject()->AddComponent<EnergyBar>();
    bar->energyText = text;
    bar->addBtn = chip;
    // The mark is looked up by name among the chip's children; without a "Plus" child addMark
    // stays null and Update skips it.
    if (Transform* plus = chip->transform()->Find("Plus")) bar->addMark = plus->gameObject();
    Text* inf = UiKit::Label(chip->transform(), "Infinity", "\xE2\x88\x9E", UiType::Heading, {0.0f, 0.5f}, {80, 44}, {48, 0},
                             TextAnchor::MiddleLeft, UiColor::Energy, true);
    bar->infinityImg = inf->gameObject();
    inf->gameObject()->SetActive(false);
    bar->energyCdText = UiKit::Label(chip->transform(), "Refill", "", UiType::Small - 4, {0.5f, 0.0f},
                                     {MoneyBarCore::k_ChipWidth, 20}, {0, -18}, TextAnchor::MiddleCenter, UiColor::Energy);
    bar->energyCdText->wrap = false;
    // The click handler holds a Weak handle and tests it, so a click that outlives the bar does
    // nothing.
    Weak<EnergyBar> self(bar);
    chip->onClick.Add([self] {
        if (self) self->AddEnergy();
    });
    return bar;
}

void EnergyBar::AddEnergy() {
    AudioAssistant::PlayButton();
    ShopManager::Ensure()->OpenItemStore(PropType::ENERGY);
}

void EnergyBar::Update() {
    EnergyAssistant* energy = EnergyAssistant::share;
    // Without a keeper the chip counts as not infinite and reads "0/0".
    const bool infinite = energy && energy->IsInfinity();
    if (infinityImg && infinityImg->activeSelf() != infinite) infinityImg->SetActive(infinite);
    if (energyText) {
        energyText->gameObject()->SetActive(!infinite);
        energyText->text = energy ? std::to_string(energy->EnergyCount()) + "/" + std::to_string(energy->EnergyMax()) : "0/0";
    }
    if (addMark) addMark->SetActive(!infinite);
    if (addBtn) addBtn->interactable = !infinite;
    if (energyCdText) {
        // At zero seconds, or while energy is infinite, the countdown is hidden and its old text
        // is left alone.
        const bool refilling = energy && !infinite && energy->GetTimeSpanTotalSeconds() > 0;
        energyCdText->gameObject()->SetActive(refilling);
        if (refilling) energyCdText->text = energy->GetTimeStr();
    }
}

GameObject* MoneyHeader::Create(Transform* parent, glm::vec2 inset) {
    // The same 2 columns go into the size, the grid and the chip's cell, so change them together.
    const glm::vec2 size = MoneyBarCore::GridSize(2, 4);
    GameObject* root = UiKit::Rect(parent, "MoneyHeader", {1.0f, 1.0f}, size, {-inset.x, -inset.y});
    MoneyBarCore::CreateGrid(root->transform(), {0.0f, 1.0f}, {0, 0}, 2, 4);
    EnergyBar::Create(root->transform(), {0.0f, 1.0f}, MoneyBarCore::CellPosition(3, 2));
    return root;
}

}  // namespace swish
