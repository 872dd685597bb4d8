// The journey's current stage as services below the level catalogue see it (analytics attributes
// of purchases, statistics reports). The level keeper registers itself here; without it the stage
// reads as 0, the value the journey itself uses for "no current level".
#pragma once

#include "core/Share.h"

namespace swish {

class JourneyProgress : public SharedInstance<JourneyProgress> {
public:
    virtual ~JourneyProgress() = default;
    virtual int CurrentStage() const = 0;

    static int Stage() { return share ? share->CurrentStage() : 0; }
};

}  // namespace swish
