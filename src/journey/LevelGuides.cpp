/*
 * Reads and records guide progress through the shared GuideManager, or straight through the
 * PlayerPrefs keys of GuideCfg when there is none.
 */
#include "journey/LevelGuides.h"

#include "platform/prefs/PlayerPrefs.h"
#include "ui/guide/GuideCfg.h"
#include "ui/guide/GuideManager.h"

namespace swish {

bool LevelGuides::Finished(int id) {
    // A manager without a record for this id falls through to the stored key.
    if (GuideManager* m = GuideManager::share)
        if (GuideCfg* g = m->Guide(id)) return g->Finished();
    return PlayerPrefs::GetInt(GuideCfg::FinishedKey(id), 0) == 1;
}

bool LevelGuides::IsAtStep(int id, int step) {
    if (GuideManager* m = GuideManager::share) return m->IsGuideAtStep(id, step);
    // Stored keys can only tell whether a guide has begun, so any step other than 1 is reported as
    // not reached.
    if (id <= 0 || step != 1 || Finished(id)) return false;
    return PlayerPrefs::GetInt(GuideCfg::EventKey(id), 0) != 1;
}

void LevelGuides::Finish(int id) {
    if (GuideManager* m = GuideManager::share) {
        m->FinishGuide(id);
        return;
    }
    if (id <= 0 || Finished(id)) return;
    PlayerPrefs::SetInt(GuideCfg::FinishedKey(id), 1);
    PlayerPrefs::SetInt(GuideCfg::EventKey(id), 1);
}

bool LevelGuides::Lift(GameObject* control, const std::string& message) {
    GuideManager* m = GuideManager::share;
    if (!m) return false;
    m->SetMaskAndBtnHiglight(control, control, message);
    return true;
}

}  // namespace swish
