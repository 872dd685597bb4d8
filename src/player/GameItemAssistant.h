// The item registry: the money, ball and prop items that reward sources hand out.
#pragma once

#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"

namespace swish {

class GameItemAssistant : public Behaviour, public SharedInstance<GameItemAssistant> {
public:
    // Registers itself and takes the items loaded from the configuration (LoadConfig).
    void Awake() override;
    void OnDestroy() override { UnregisterShare(this); }

    // Money and prop items from assets/config/items.json; balls come from the ball catalogue.
    static void SetConfiguredItems(std::vector<GameItem> moneys, std::vector<PropBase> props);
    static const std::vector<GameItem>& ConfiguredMoneys();
    static const std::vector<PropBase>& ConfiguredProps();

    std::vector<GameItem> moneys;
    std::vector<const GameItem*> balls;  // the ball catalogue's profiles
    std::vector<PropBase> props;

    // Each returns the first match, or nullptr.
    const GameItem* GetMoneyByType(MoneyType type) const;
    const GameItem* GetBallByID(int id) const;
    const GameItem* GetBallByName(const std::string& name) const;
    const GameItem* GetPropByType(PropType type) const;
};

}  // namespace swish
