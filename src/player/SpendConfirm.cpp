/*
 * Sorts prices into those that go straight through and those that need a yes first, then runs the
 * caller's spend callback at once or from a dialog's confirm listener. Ask takes no money itself;
 * it only decides when spend runs. If no usable dialog can be had, spend still runs, so the
 * purchase is not lost.
 */
#include "player/SpendConfirm.h"

#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "player/ItemLook.h"
#include "player/UserData.h"
#include "ui/ConfirmDialog.h"
#include "platform/ui/Text.h"
#include "ui/PopDialogManager.h"

namespace swish {

// Coins ask strictly above the threshold: 300 goes straight on and 301 asks, while a single cash
// asks and tokens do not.
bool SpendConfirm::Needed(const GameMoney& price) {
    if (price.num <= 0) return false;
    if (price.type == MoneyType::Cash) return true;
    return price.type == MoneyType::Coin && price.num > k_CoinThreshold;
}

void SpendConfirm::Ask(const GameMoney& price, const std::string& what, std::function<void()> spend) {
    UserData* user = UserData::share;
    const bool affordable = user && user->GetMoney(price.type) >= price.num;
    PopDialogManager* dialogs = PopDialogManager::share;
    if (!Needed(price) || !affordable || !dialogs) {
        spend();
        return;
    }
    std::string text = Localization::Text("Text/Store/ConfirmSpend");
    const std::string amount = FormatN0(price.num) + " " + ItemLooks::Money(price.type).name;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, what);
    if (const auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, amount);
    GameObject* dialog = dialogs->PopConfirmDialog(text);
    ConfirmDialog* confirm = dialog ? dialog->GetComponentInChildren<ConfirmDialog>(true) : nullptr;
    if (!confirm) {
        spend();
        return;
    }
    // The listener holds its own copy of spend, since the answer can come after Ask has returned.
    confirm->AddConfirmListener([spend](GameObject* question) {
        if (question) question->SetActive(false);  // a confirm dialog goes when it is hidden
        spend();
    });
}

}  // namespace swish
