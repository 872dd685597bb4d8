// Why a rewarded video is shown, and so who is rewarded when it has been watched.
#pragma once

#include <optional>
#include <string>

namespace swish {

enum class VideoForSomething : int {
    FREE_COIN = 0,            // RewardCenter.CollectFreeCoin
    FREE_CASH = 1,            // RewardCenter.CollectFreeCash
    STAGE_RELIVE = 2,         // Relive(true) of the current mode controller
    ARCADE_RELIVE = 3,        // Relive(true) of the current mode controller
    ARCADE_DOUBLE_PRIZE = 4,  // ArcadeModeOverPanel.VideoForDoublePrize, while that screen is active
    FREE_PVP1 = 5,            // ClassicSelectPanel.VideoForFree, while that screen is active
    FREE_SPIN = 6,            // SpinPanel.OnVideoCallback, while that screen is active
    REDUCE_BOX_TIME = 7,      // TaskTreasureBoxDialog.ReduceCd, while that dialog is active
    FREE_CASH_MAX = 8,        // ShopPanel.OnFreeCashCallback, while the store is active
};

// The identifier as written in analytics ("FREE_SPIN").
const char* VideoForSomethingName(VideoForSomething reason);

}  // namespace swish
