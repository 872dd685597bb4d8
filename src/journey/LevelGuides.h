// The guide state the level match reads and finishes: the level guides (1, 3, 4, 9, 10) and the
// prop guides (6, 7, 8, 13). Through the game's guide manager; in a run without one (a bare
// test) straight from the guide records' own keys, so both agree.
#pragma once

#include <string>

namespace swish {

class GameObject;

class LevelGuides {
public:
    static bool Finished(int id);
    static bool IsAtStep(int id, int step);
    static void Finish(int id);
    // Darkens the screen around `control` with `message`; false without a guide manager.
    static bool Lift(GameObject* control, const std::string& message);
};

}  // namespace swish
