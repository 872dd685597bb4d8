// The reward centre's two gifts on timers: coins whenever their wait has run out, and cash for a
// watched video. The waits are stored moments, so they run on while the game is closed.
#pragma once

#include <ctime>
#include <string>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class ConfigNode;

struct RewardCenterConfig {
    int freeCoin = 500;
    int freeCash = 2;
    int freeCoinCd = 3600;  // seconds
    int freeCashCd = 7200;
    // Reads assets/config/reward_centre.json's form.
    static RewardCenterConfig Load(const ConfigNode& root);
};

// What the reward-centre dialog shows for one gift.
struct RewardGiftState {
    int left = 0;              // seconds until it is available again
    bool showCountdown = false;
    std::string countdown;     // "01h 00m 00s" while waiting
    bool buttonActive = false;  // also shows the gift's effect
};

class RewardCore : public Behaviour, public SharedInstance<RewardCore> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    RewardCore();
    explicit RewardCore(RewardCenterConfig config);

    void Awake() override;
    void OnDestroy() override;

    int freeCoin = 500;
    int freeCash = 2;
    int freeCoinCd = 3600;
    int freeCashCd = 7200;

    static constexpr const char* k_coinCd = "rc_coin_cd";
    static constexpr const char* k_cashCd = "rc_cash_cd";

    std::time_t CoinCdEnd() const { return _coinCdEnd; }
    void SetCoinCdEnd(std::time_t end);
    std::time_t CashCdEnd() const { return _cashCdEnd; }
    void SetCashCdEnd(std::time_t end);

    bool CoinAvailable() const;
    bool CashAvailable() const;
    // The coin gift is ready, or the cash gift is ready and a video can be shown.
    bool HasReward() const;

    RewardGiftState CoinState() const;
    RewardGiftState CashState() const;
    // The cash button's text key: watch a video, or no video ready.
    std::string CashButtonTextKey() const;

    // The coin button: takes the coin gift when it is ready. True when granted.
    bool CoinBtnCallback();
    // The cash button: asks the bridge for a video when the gift is ready and a video can be shown.
    // True when asked; the gift follows when the bridge reports the video watched.
    bool CashBtnCallback();
    bool CanAskCashVideo() const;
    // A watched video for free coins or free cash. The gift is granted only while it is ready, so
    // a video answer that arrives twice pays once.
    bool CollectFreeCoin();
    bool CollectFreeCash();

private:
    std::time_t CoinEnd() const;
    std::time_t CashEnd() const;
    EventHandle _videoHandle = 0;
    bool _subscribed = false;
    mutable std::time_t _coinCdEnd = 0;  // brought nearer by a reading (CoinEnd)
    mutable std::time_t _cashCdEnd = 0;
};

}  // namespace swish
