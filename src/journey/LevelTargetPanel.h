// The title of a journey level played in a single-player match: "Stage " and the level's number,
// with what the level asks beneath it, shown over the court while the match runs.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class LevelProfile;
class Text;
class Transform;

class LevelTargetPanel : public Behaviour {
public:
    Text* levelNameText = nullptr;
    Text* levelTargetDesText = nullptr;

    // A hidden banner under the top of `parent`.
    static LevelTargetPanel* Create(Transform* parent);
    void InitWithLevel(const LevelProfile& profile);
    const LevelProfile* profile() const { return _pf; }

private:
    const LevelProfile* _pf = nullptr;
};

}  // namespace swish
