// The competitors of a versus match: the human's profile from the player record, and generated
// computer rivals.
#pragma once

#include <string>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "core/PlayerProfile.h"

namespace swish {

class PlayerManager : public Behaviour, public SharedInstance<PlayerManager> {
public:
    static inline const std::string k_PlayerId = "k_PlayerId";

    void Awake() override { RegisterShare(this); }
    void OnDestroy() override { UnregisterShare(this); }

    // The account number the statistics server assigned.
    int PlayerId() const;
    void SetPlayerId(int id);

    PlayerProfile GetUserInfo() const;
    // A guest rival about the human's level, with a ball usable at that level and aim chance f.
    PlayerProfile GetRivalInfo(float f) const;
};

}  // namespace swish
