// A dialog that shows received items: one item display per item under `itemsParent`, made from
// the item-display template. It only shows them; whoever opened it has granted them. The dialog
// works with any item record: the item display on the template implements ItemDisplay<Item>.
#pragma once

#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DialogBase.h"

namespace swish {

// Implemented by the item display that a DisplayItemDialog fills.
template <typename Item>
class ItemDisplay {
public:
    virtual ~ItemDisplay() = default;
    virtual void InitWithInfo(const Item& item) = 0;
};

class DisplayItemDialog : public DialogBase {
public:
    static inline const std::string k_DefaultItemTemplate = "UI/Item Display";

    Text* titleLabel = nullptr;
    Transform* itemsParent = nullptr;
    std::string itemTemplate = k_DefaultItemTemplate;

    template <typename Item>
    void Init(const std::vector<Item>& items);

    // The collect control: the close sound, then the dialog closes.
    void CollectBtnCallback() { CloseBtnCallback(); }
    std::size_t shownCount() const { return itemsParent ? itemsParent->childCount() : 0; }
};

template <typename Item>
void DisplayItemDialog::Init(const std::vector<Item>& items) {
    if (!itemsParent) return;
    for (const Item& item : items) {
        GameObject* display = Resources::Instantiate(itemTemplate, itemsParent);
        if (!display) continue;
        display->transform()->localPosition = glm::vec3(0.0f);
        display->transform()->localScale = glm::vec3(1.0f);
        for (const auto& c : display->components())
            if (auto* d = dynamic_cast<ItemDisplay<Item>*>(c.get())) d->InitWithInfo(item);
    }
}

}  // namespace swish
