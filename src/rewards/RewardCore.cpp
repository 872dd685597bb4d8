/*
 * Runs two gifts, each guarded by the moment its wait ends, which is held in memory and stored
 * under its own key. Readings pass through CoinEnd or CashEnd, which first cut an end that lies
 * too far ahead. Collecting checks that moment, starts the next wait and then grants through
 * RewardItems. The coin button collects directly, while the cash button only asks for a video and
 * the watched-video event collects later.
 */
#include "rewards/RewardCore.h"

#include "bridge/GameSDKManager.h"
#include "platform/assets/Config.h"
#include "platform/clock/Clock.h"
#include "player/Money.h"
#include "player/PlayerConfig.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"
#include "rewards/RewardTime.h"

namespace swish {

// The gifts must be at least 1, but a wait of 0 is accepted and makes the gift ready again at
// once.
RewardCenterConfig RewardCenterConfig::Load(const ConfigNode& root) {
    RewardCenterConfig c;
    c.freeCoin = ReadCount(root["freeCoin"]);
    c.freeCash = ReadCount(root["freeCash"]);
    c.freeCoinCd = root["freeCoinCd"].Int();
    c.freeCashCd = root["freeCashCd"].Int();
    if (c.freeCoin < 1) root["freeCoin"].Fail("a gift of at least 1 coin");
    if (c.freeCash < 1) root["freeCash"].Fail("a gift of at least 1 cash");
    if (c.freeCoinCd < 0) root["freeCoinCd"].Fail("seconds, not negative");
    if (c.freeCashCd < 0) root["freeCashCd"].Fail("seconds, not negative");
    return c;
}

RewardCore::RewardCore() : RewardCore(RewardCatalogues::RewardCenter()) {}

RewardCore::RewardCore(RewardCenterConfig config)
    : freeCoin(config.freeCoin), freeCash(config.freeCash), freeCoinCd(config.freeCoinCd), freeCashCd(config.freeCashCd) {}

void RewardCore::Awake() {
    RegisterShare(this);
    // With no stored moment the wait ends now, so both gifts are ready for a new player.
    _coinCdEnd = RewardTime::ReadMoment(k_coinCd, Clock::Now());
    _cashCdEnd = RewardTime::ReadMoment(k_cashCd, Clock::Now());
    // The gifts' videos pay whether or not the reward centre is still open when they end.
    _videoHandle = GameSDKManager::EventVideoWatched.Add([this](VideoForSomething reason) {
        // The event reports videos of every reason, so those asked for by other features, such as
        // FREE_SPIN, fall through without effect.
        if (reason == VideoForSomething::FREE_COIN) CollectFreeCoin();
        if (reason == VideoForSomething::FREE_CASH) CollectFreeCash();
    });
    _subscribed = true;
}

void RewardCore::OnDestroy() {
    // The callback holds this object's pointer, so it has to be removed before the object goes.
    // The flag covers an object whose Awake never ran and so has no handle to remove.
    if (_subscribed) GameSDKManager::EventVideoWatched.Remove(_videoHandle);
    _subscribed = false;
    UnregisterShare(this);
}

// Memory and storage change together, so a restart goes on with the same wait.
void RewardCore::SetCoinCdEnd(std::time_t end) {
    _coinCdEnd = end;
    RewardTime::StoreMoment(k_coinCd, end);
}

void RewardCore::SetCashCdEnd(std::time_t end) {
    _cashCdEnd = end;
    RewardTime::StoreMoment(k_cashCd, end);
}

// A gift's wait never reads longer than the gift's own: a clock that ran ahead and was put right
// gives the gift back within one wait.
// The nearer end is kept and stored, so the wait runs on from there.
std::time_t RewardCore::CoinEnd() const {
    // With a wait of 3600 seconds and a stored end 10000 seconds ahead, the end is brought to 3600
    // seconds from now.
    const std::time_t within = Clock::DeadlineWithin(_coinCdEnd, freeCoinCd);
    // Writes only when the end has moved. After one cut the end lies within the limit, so repeated
    // readings do not store again. The member is mutable because this happens in a const call.
    if (within != _coinCdEnd) RewardTime::StoreMoment(k_coinCd, _coinCdEnd = within);
    return within;
}

std::time_t RewardCore::CashEnd() const {
    const std::time_t within = Clock::DeadlineWithin(_cashCdEnd, freeCashCd);
    if (within != _cashCdEnd) RewardTime::StoreMoment(k_cashCd, _cashCdEnd = within);
    return within;
}

bool RewardCore::CoinAvailable() const { return RewardTime::SecondsUntil(CoinEnd()) <= 0; }

bool RewardCore::CashAvailable() const { return RewardTime::SecondsUntil(CashEnd()) <= 0; }

// The cash gift counts only with a video ready, since its button could do nothing without one.
bool RewardCore::HasReward() const { return CoinAvailable() || (CashAvailable() && RewardItems::HasVideo()); }

namespace {

// With 90 seconds left the countdown reads "00h 01m 30s" and the button is off. With 0 left the
// text stays empty and the button is on, unless a video is needed and none is ready: then neither
// shows.
RewardGiftState GiftState(std::time_t end, bool needsVideo) {
    RewardGiftState s;
    s.left = RewardTime::SecondsUntil(end);
    s.showCountdown = s.left > 0;
    if (s.showCountdown) s.countdown = RewardTime::HmsText(s.left);
    s.buttonActive = s.left <= 0 && (!needsVideo || RewardItems::HasVideo());
    return s;
}

}  // namespace

RewardGiftState RewardCore::CoinState() const { return GiftState(CoinEnd(), false); }

RewardGiftState RewardCore::CashState() const { return GiftState(CashEnd(), true); }

std::string RewardCore::CashButtonTextKey() const {
    return RewardItems::HasVideo() ? "Text/RewardCenter/Text3" : "Text/RewardCenter/Text4";
}

bool RewardCore::CoinBtnCallback() { return CollectFreeCoin(); }

// Does not start the wait or grant anything, so a video that is never finished leaves the gift
// ready.
bool RewardCore::CashBtnCallback() {
    if (!CanAskCashVideo()) return false;
    RewardItems::ShowVideo(VideoForSomething::FREE_CASH);
    return true;
}

bool RewardCore::CanAskCashVideo() const { return CashAvailable() && RewardItems::HasVideo(); }

bool RewardCore::CollectFreeCoin() {
    if (!CoinAvailable()) return false;
    // The new wait starts before the grant, so a second call during or after it finds the gift
    // waiting and returns false, provided the wait is not 0.
    SetCoinCdEnd(Clock::Now() + freeCoinCd);
    RewardItems::GrantAndShow(RewardItems::MoneyItem(MoneyType::Coin, freeCoin));
    return true;
}

bool RewardCore::CollectFreeCash() {
    // Whether another video is ready is not asked here: the one that pays for this gift has
    // already been watched.
    if (!CashAvailable()) return false;
    SetCashCdEnd(Clock::Now() + freeCashCd);
    RewardItems::GrantAndShow(RewardItems::MoneyItem(MoneyType::Cash, freeCash));
    return true;
}

}  // namespace swish
