// One numbered guide: its current step, kept in memory only (a guide left half-way starts again at
// step 1 next time), and two flags kept in the preference store: the guide is finished, and the
// event that the guide teaches has already happened (which also retires its first step).
#pragma once

#include <string>

namespace swish {

class GuideCfg {
public:
    explicit GuideCfg(int id) : guideId(id) {}

    int guideId;
    int Step = 1;

    static std::string FinishedKey(int id) { return "Guide_" + std::to_string(id); }
    static std::string EventKey(int id) { return "Event_" + std::to_string(id); }

    bool Finished() const;
    // Finishing a guide also marks its event, so both flags always agree once it is done.
    void SetFinished(bool finished) const;
    bool EventFinished() const;
    void SetEventFinished(bool happened) const;
};

}  // namespace swish
