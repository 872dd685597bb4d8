// The guide state the level match reads and finishes: the level guides (1, 3, 4, 9, 10) and the
// prop guides (6, 7, 8, 13). Kept under the guide records' own keys ("Guide_" + id finished,
// "Event_" + id its event happened), so the journey and the shared guide manager agree on them.
#pragma once

namespace swish {

class LevelGuides {
public:
    static bool Finished(int id);
    // Step 1 of an unfinished guide whose event has not happened yet; later steps are the level
    // guide screen's own and are kept by it.
    static bool IsAtStep(int id, int step);
    static void Finish(int id);
};

}  // namespace swish
