#include "journey/LevelGuides.h"

#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace swish {

namespace {
std::string GuideKey(int id) { return "Guide_" + std::to_string(id); }
std::string EventKey(int id) { return "Event_" + std::to_string(id); }
}  // namespace

bool LevelGuides::Finished(int id) { return PlayerPrefs::GetInt(GuideKey(id), 0) == 1; }

bool LevelGuides::IsAtStep(int id, int step) {
    if (id <= 0 || Finished(id)) return false;
    if (step != 1) return false;
    return PlayerPrefs::GetInt(EventKey(id), 0) != 1;
}

void LevelGuides::Finish(int id) {
    if (id <= 0 || Finished(id)) return;
    PlayerPrefs::SetInt(GuideKey(id), 1);
    PlayerPrefs::SetInt(EventKey(id), 1);
}

}  // namespace swish
