#include "player/GameItem.h"

#include <vector>

#include "platform/prefs/PlayerPrefs.h"

namespace swish {

namespace {
std::vector<BallBase*>& Registered() {
    static std::vector<BallBase*> balls;
    return balls;
}
}  // namespace

// A free ball is owned from the start without a stored flag, so loading the catalogue writes
// nothing to the store.
bool BallBase::Owned() const { return price.num == 0 || PlayerPrefs::GetBool("Ball_" + itemName); }
void BallBase::SetOwned(bool owned) const { PlayerPrefs::SetBool("Ball_" + itemName, owned); }

BallBase* BallBase::FindRegistered(const std::string& name) {
    for (BallBase* b : Registered())
        if (b->itemName == name) return b;
    return nullptr;
}

void BallBase::Register(BallBase* ball) {
    if (ball && FindRegistered(ball->itemName) == nullptr) Registered().push_back(ball);
}

void BallBase::UnregisterAll() { Registered().clear(); }
const std::vector<BallBase*>& BallBase::AllRegistered() { return Registered(); }

const char* GameItemTypeName(GameItemType type) {
    switch (type) {
        case GameItemType::MONEY: return "MONEY";
        case GameItemType::BALL: return "BALL";
        case GameItemType::PROP: return "PROP";
    }
    return "?";
}

}  // namespace swish
