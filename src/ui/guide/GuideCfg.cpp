/*
 * Reads and writes a guide's two flags as 0 or 1 in PlayerPrefs, under keys built from its id; a
 * missing key counts as not set.
 */
#include "ui/guide/GuideCfg.h"

#include "platform/prefs/PlayerPrefs.h"

namespace swish {

bool GuideCfg::Finished() const { return PlayerPrefs::GetInt(FinishedKey(guideId), 0) == 1; }

// Passing false clears the event flag as well.
void GuideCfg::SetFinished(bool finished) const {
    const int v = finished ? 1 : 0;
    PlayerPrefs::SetInt(FinishedKey(guideId), v);
    PlayerPrefs::SetInt(EventKey(guideId), v);
}

bool GuideCfg::EventFinished() const { return PlayerPrefs::GetInt(EventKey(guideId), 0) == 1; }

void GuideCfg::SetEventFinished(bool happened) const { PlayerPrefs::SetInt(EventKey(guideId), happened ? 1 : 0); }

}  // namespace swish
