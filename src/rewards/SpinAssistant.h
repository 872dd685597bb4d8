// The lucky spin: a wheel of eight rewards with configured weights. A spin costs tokens; a few a
// day can be paid for by watching a video. The winning cell is drawn when the wheel starts and
// granted when it stops.
#pragma once

#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "rewards/SpinWheel.h"

namespace swish {

class ConfigNode;

// One wheel cell: an item with a count and its probability weight.
struct SpinReward : GameItemData {
    float prob = 0.0f;
};

struct SpinConfig {
    std::vector<SpinReward> rewards;
    int freeSpinMax = 2;
    GameMoney spinCost;
    // Reads assets/config/spin.json's form: eight cells whose weights add up to 1.
    static SpinConfig Load(const ConfigNode& root);
};

enum class SpinStartResult { Started, Busy, NotEnoughMoney, NoVideoSpinLeft };

class SpinAssistant : public Behaviour, public SharedInstance<SpinAssistant> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    SpinAssistant();
    explicit SpinAssistant(SpinConfig config);

    void Awake() override;
    void OnDestroy() override;

    std::vector<SpinReward> rewards;
    int freeSpinMax = 2;
    GameMoney spinCost;  // the price of one paid spin

    static constexpr const char* k_freeSpinTimes = "FreeSpinTimes";
    static constexpr const char* k_freeSpinDate = "FreeSpinDate";

    int FreeSpinTimes() const;
    void SetFreeSpinTimes(int value);
    // A video spin is left today and a video is ready.
    bool CanFreeSpin() const;

    // Draws the winning cell; `previous` stands when no weight band is hit.
    int GetReward(int previous) const;

    // The spin screen's actions on its wheel.
    // The start button: free during the spin guide, otherwise paid with `spinCost` (short money
    // opens the no-more-money dialog and the wheel stays still).
    SpinStartResult PaidSpin(SpinWheel& wheel, bool guideSpin);
    // The video button: asks the bridge for a spin video while one is left today. The spin screen
    // listens for the watched video while it is active and then calls VideoSpin.
    bool AskVideoSpin();
    // A watched spin video: starts the wheel and counts one video spin.
    SpinStartResult VideoSpin(SpinWheel& wheel);
    // Starts the wheel on a drawn cell and counts the spin for the spin achievement.
    void StartSpin(SpinWheel& wheel);
    // The wheel has stopped: grants the won cell and shows it. Returns what was granted.
    GameItemData RollOver(const SpinWheel& wheel);
};

}  // namespace swish
