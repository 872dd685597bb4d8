// Registers the store's templates: "Shop", "PropStore", "SpecialStore", the no-more-money dialog
// and the item display of the item-received dialog.
#pragma once

namespace swish {

class ShopScreens {
public:
    static void RegisterTemplates();
};

}  // namespace swish
