/*
 * Builds the profiles of the two competitors: the human's from UserData, and a random guest rival
 * close to the human's level.
 */
#include "versus/PlayerManager.h"

#include <cstdio>

#include "balls/Ball.h"
#include "core/Random.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"

namespace swish {

int PlayerManager::PlayerId() const { return PlayerPrefs::GetInt(k_PlayerId, 0); }
void PlayerManager::SetPlayerId(int id) { PlayerPrefs::SetInt(k_PlayerId, id); }

PlayerProfile PlayerManager::GetUserInfo() const {
    PlayerProfile p;
    if (UserData* u = UserData::share) {
        p.name = u->PlayerName();
        p.lv = u->Lv();
        p.usingBall = u->CurrentBall();
    }
    p.fight = 1.0f;
    return p;
}

PlayerProfile PlayerManager::GetRivalInfo(float f) const {
    PlayerProfile p;
    // Room for six digits and the closing zero: 1 becomes 000001.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", Random::RangeInclusive(1, 999999));
    p.name = Localization::Text("Text/Universal/GUEST") + digits;
    const int humanLv = UserData::share ? UserData::share->Lv() : 1;
    p.lv = humanLv + Random::RangeInclusive(-1, 1);
    // A human at level 1 can draw 0 here, which becomes 1.
    if (p.lv < 2) p.lv = 1;
    const auto balls = Ball::GetCanUseBalls(p.lv);
    // The draw is used as an index, so it relies on Range leaving out its upper end; with no
    // usable ball the rival gets id 1.
    p.usingBall = balls.empty() ? 1 : balls[Random::Range(0, static_cast<int>(balls.size()))]->id;
    p.fight = f;
    return p;
}

}  // namespace swish
