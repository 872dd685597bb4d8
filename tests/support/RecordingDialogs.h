// The game's dialog templates, with the item display and the no-more-money tip replaced by
// recorders, so a test can see which items and which currency a dialog was given.
#pragma once

#include <vector>

#include "platform/runtime/Resources.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "ui/DisplayItemDialog.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish::test {

struct ShownItem : Behaviour, ItemDisplay<GameItemData> {
    static inline std::vector<GameItemData> shown;
    void InitWithInfo(const GameItemData& item) override { shown.push_back(item); }
};

struct MoneyTip : Behaviour, TypeReceiver<MoneyType> {
    static inline std::vector<MoneyType> shown;
    void SetType(MoneyType type) override { shown.push_back(type); }
};

// Registers the templates (the first registration of a path wins) and forgets what was recorded.
inline void RegisterRecordingDialogs() {
    RegisterDialogTemplates();
    Resources::Register("UI/Item Display", [](Transform* parent) {
        GameObject* go = UiKit::Rect(parent, "item", {0.5f, 0.5f}, {112, 112});
        go->AddComponent<ShownItem>();
        return go;
    });
    Resources::Register("Dialog/No More Money Tip", [](Transform* parent) {
        GameObject* go = UiKit::Fill(parent, "no money");
        go->AddComponent<MoneyTip>();
        return go;
    });
    ShownItem::shown.clear();
    MoneyTip::shown.clear();
}

}  // namespace swish::test
