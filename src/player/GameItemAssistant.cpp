/*
 * Holds the configured money and prop items in static lists that outlive any one registry object,
 * and answers lookups from an instance's own lists. Awake fills those lists by copying, so the
 * configuration and the ball catalogue must be loaded before it runs; later changes to either do
 * not reach an instance already awake.
 */
#include "player/GameItemAssistant.h"

namespace swish {

namespace {
std::vector<GameItem>& Moneys() {
    static std::vector<GameItem> v;
    return v;
}
std::vector<PropBase>& Props() {
    static std::vector<PropBase> v;
    return v;
}
}  // namespace

void GameItemAssistant::SetConfiguredItems(std::vector<GameItem> m, std::vector<PropBase> p) {
    Moneys() = std::move(m);
    Props() = std::move(p);
}
const std::vector<GameItem>& GameItemAssistant::ConfiguredMoneys() { return Moneys(); }
const std::vector<PropBase>& GameItemAssistant::ConfiguredProps() { return Props(); }

void GameItemAssistant::Awake() {
    RegisterShare(this);
    // A list that already has entries is kept, so the configuration only fills empty ones.
    if (moneys.empty()) moneys = Moneys();
    if (props.empty()) props = Props();
    if (balls.empty())
        for (const BallBase* b : BallBase::AllRegistered()) balls.push_back(b);
}

// The pointer refers to an element of `moneys`, so changing that vector can invalidate it.
const GameItem* GameItemAssistant::GetMoneyByType(MoneyType type) const {
    for (const auto& m : moneys)
        if (m.itemID == static_cast<int>(type)) return &m;
    return nullptr;
}

const GameItem* GameItemAssistant::GetBallByID(int id) const {
    for (const GameItem* b : balls)
        if (b->itemID == id) return b;
    return nullptr;
}

const GameItem* GameItemAssistant::GetBallByName(const std::string& name) const {
    for (const GameItem* b : balls)
        if (b->itemName == name) return b;
    return nullptr;
}

// Matches on itemID, not on the prop's own `type` field.
const GameItem* GameItemAssistant::GetPropByType(PropType type) const {
    for (const auto& p : props)
        if (p.itemID == static_cast<int>(type)) return &p;
    return nullptr;
}

}  // namespace swish
