// Energy: the stamina that starting a journey level costs. The count refills one point every `cd`
// seconds up to a cap that grows with the player's level, also while the game is closed, because
// the refill is stored as the moment at which the count will be full again.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/Share.h"
#include "platform/assets/Config.h"
#include "platform/runtime/Behaviour.h"
#include "player/EnergyKeeper.h"
#include "player/Money.h"

namespace swish {

// The cap from player level `lv` on.
struct EnergyLevel {
    int lv = 1;
    int energyMax = 0;
};

// One offer of the energy store.
struct EnergyProfile {
    std::string image;
    int id = 0;
    std::string propID;
    MoneyType costType = MoneyType::Cash;
    float price = 0.0f;
    int oldCount = 0;  // the regular quantity, shown for comparison
    int nowCount = 0;  // the quantity granted

    // How much more than the regular quantity the offer gives, in whole percent; 0 without a
    // regular quantity. The badge is shown only when this is not 0.
    int BonusPercent() const;
    // "+20%" ("-20%" for less).
    std::string BonusText() const;
};

// The energy store's catalogue (ids 1 … N in file order, first registration wins).
class Energy {
public:
    static Catalogue<EnergyProfile>& all();
};

class EnergyAssistant : public Behaviour, public SharedInstance<EnergyAssistant>, public EnergyKeeper {
public:
    static inline const std::string k_EnergyCnt = "Prop_ENERGY";
    static inline const std::string k_EnergyCD = "Energy_CDEnd";
    static inline const std::string k_EnergyInfinity = "Energy_Infinity";

    // Both bases carry a shared instance; callers mean this class's.
    using SharedInstance<EnergyAssistant>::share;

    std::vector<EnergyLevel> energyLevels;
    int cd = 360;

    // Takes the configured steps and refill time (LoadConfig) when its own are not set.
    void Awake() override;
    void Start() override;
    void Update() override { Refresh(); }
    void OnDestroy() override;

    int EnergyCount() const override;
    void SetEnergyCount(int count);
    int EnergyMax() const override;
    int GetEnergyMax(int lv) const;
    bool IsDilatationAtLv(int lv) const;
    bool IsInfinity() const override { return _isInfinity; }
    void SetIsInfinity(bool value) override;

    void AddEnergy(int num) override;
    void AddCD(int t);
    void ClearCD();
    int GetTimeSpanTotalSeconds() const;
    bool IsInCD() const { return GetTimeSpanTotalSeconds() > 0; }
    // Time until the count is full, "HH:MM:SS".
    std::string GetTimeStr() const;

    // Brings the count in line with the refill timer; runs every frame.
    void Refresh();

    // The energy store's buy button: pays the price (truncated to whole units) and adds the energy.
    // False, with the cash store open, when the player cannot pay; false with nothing paid while
    // energy cannot be bought (CanBuyEnergy).
    bool BuyEnergy(const EnergyProfile& offer);
    // Whether bought energy would reach the player: not while the count is full, energy is
    // unlimited or there is no cap.
    bool CanBuyEnergy() const;

    // energy.json: refill seconds, cap steps and the store's offers.
    static void LoadConfig(const ConfigNode& root);
    static const std::vector<EnergyLevel>& ConfiguredLevels();
    static int ConfiguredCD();

private:
    void SetRefillEnd(std::time_t end);
    // The stored full-again moment, no further from now than a whole refill; none when no refill runs.
    std::optional<std::time_t> RefillEnd() const;

    bool _isInfinity = false;
};

}  // namespace swish
