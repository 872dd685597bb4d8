// The energy keeper as the player record sees it. The keeper itself sits above the player record
// (it reads the player's level for its cap), so the record reaches it through this interface;
// while no keeper exists, energy handed to the record goes nowhere.
#pragma once

#include "core/Share.h"

namespace swish {

class EnergyKeeper : public SharedInstance<EnergyKeeper> {
public:
    virtual ~EnergyKeeper() = default;
    virtual void AddEnergy(int num) = 0;
    virtual int EnergyCount() const = 0;
    // The cap at the player's level.
    virtual int EnergyMax() const = 0;
    // Unlimited energy, bought in the store.
    virtual bool IsInfinity() const = 0;
    virtual void SetIsInfinity(bool value) = 0;
};

}  // namespace swish
