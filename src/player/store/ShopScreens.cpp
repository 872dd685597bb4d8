/*
 * Pairs each store template name with the function that builds it; nothing is built until
 * Resources::Instantiate is called with that name. The three store names are the constants
 * ShopManager::Make uses, so both sides stay in step.
 */
#include "player/store/ShopScreens.h"

#include "platform/runtime/Resources.h"
#include "player/GameItemDisplay.h"
#include "player/store/NoMoreMoneyDialog.h"
#include "player/store/PropStorePanel.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopPanel.h"
#include "player/store/SpecialStore.h"

namespace swish {

void ShopScreens::RegisterTemplates() {
    Resources::Register(ShopManager::k_ShopTemplate, ShopPanel::Build);
    Resources::Register(ShopManager::k_PropStoreTemplate, PropStorePanel::Build);
    Resources::Register(ShopManager::k_SpecialStoreTemplate, SpecialStore::Build);
    Resources::Register("Dialog/No More Money Tip", NoMoreMoneyDialog::Build);
    GameItemDisplay::RegisterTemplate();
}

}  // namespace swish
