// The dialog for a short balance: says which currency is short and leads to its store section.
#pragma once

#include "platform/runtime/Behaviour.h"
#include "player/Money.h"
#include "ui/DialogBase.h"
#include "ui/PopDialogManager.h"

namespace swish {

class Text;
class Transform;

class NoMoreMoneyDialog : public DialogBase, public TypeReceiver<MoneyType> {
public:
    Text* tipText = nullptr;
    Text* icon = nullptr;

    // The "Dialog/No More Money Tip" template.
    static GameObject* Build(Transform* parent);

    void SetType(MoneyType type) override;
    // Opens the store at the short currency's section and closes the dialog.
    void GoShopBtnCallback();
    void Close();
    MoneyType type() const { return _type; }

private:
    MoneyType _type = MoneyType::Coin;
};

}  // namespace swish
