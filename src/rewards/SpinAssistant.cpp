/*
 * Runs the lucky spin: it checks the configured cells, keeps the daily count of video spins and
 * drives a wheel that the caller owns. A paid or a video spin both end in StartSpin, which draws
 * the cell and sets the wheel going. Nothing is granted at that point: once the wheel stops, the
 * caller must call RollOver, which reads the cell from the wheel and pays it out. The count and
 * its reset day are stored, so they survive a restart.
 */
#include "rewards/SpinAssistant.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/AchievementAssistant.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"
#include "rewards/RewardTime.h"

namespace swish {

SpinConfig SpinConfig::Load(const ConfigNode& root) {
    SpinConfig c;
    c.freeSpinMax = root.Int("freeSpinMax", 2);
    if (c.freeSpinMax < 0) root["freeSpinMax"].Fail("a number of video spins, not negative");
    c.spinCost = RewardItems::ReadMoney(root["spinCost"]);
    const ConfigNode cells = root["cells"];
    // The wheel's index is used directly as an index into the rewards, so the two must have the
    // same number of cells.
    if (cells.size() != SpinWheel::k_cellCount)
        cells.Fail("exactly " + std::to_string(SpinWheel::k_cellCount) + " cells");
    double sum = 0.0;
    for (const ConfigNode& n : cells.Items()) {
        SpinReward r;
        // Assigns only the item part of the cell. The weight is a field of SpinReward itself and
        // is set next.
        static_cast<GameItemData&>(r) = RewardItems::Read(n);
        r.prob = n["prob"].Float();
        // Written as a negated comparison so that NaN, which fails every comparison, is refused as
        // well.
        if (!(r.prob >= 0.0f)) n["prob"].Fail("a weight of at least 0");
        sum += r.prob;
        c.rewards.push_back(std::move(r));
    }
    // The small tolerance allows for rounding in the decimal weights: eight cells of 0.125 pass,
    // while a sum of 0.9998 is refused.
    if (std::fabs(sum - 1.0) > 1e-4) cells.Fail("weights that add up to 1 (they add up to " + std::to_string(sum) + ")");
    return c;
}

SpinAssistant::SpinAssistant() : SpinAssistant(RewardCatalogues::Spin()) {}

SpinAssistant::SpinAssistant(SpinConfig config)
    : rewards(std::move(config.rewards)), freeSpinMax(config.freeSpinMax), spinCost(config.spinCost) {}

void SpinAssistant::Awake() {
    RegisterShare(this);
    // Tomorrow at the latest, whatever clock stored it (and stored so, for the next start).
    const std::time_t stored = RewardTime::ReadMoment(k_freeSpinDate, RewardTime::Today());
    // A stored day a week ahead is cut to tomorrow, so a clock that once ran ahead cannot hold the
    // reset back for long.
    const std::time_t resetDay = std::min(stored, RewardTime::DaysFromToday(1));
    if (resetDay != stored) RewardTime::StoreMoment(k_freeSpinDate, resetDay);
    // On a first start the stored day falls back to today, so the count is set to 0 and the next
    // reset to tomorrow. A second start on the same day finds tomorrow stored and keeps the count.
    if (RewardTime::Today() >= resetDay) {
        SetFreeSpinTimes(0);
        RewardTime::StoreMoment(k_freeSpinDate, RewardTime::DaysFromToday(1));
    }
}

void SpinAssistant::OnDestroy() { UnregisterShare(this); }

int SpinAssistant::FreeSpinTimes() const { return PlayerPrefs::GetInt(k_freeSpinTimes, 0); }

void SpinAssistant::SetFreeSpinTimes(int value) { PlayerPrefs::SetInt(k_freeSpinTimes, value); }

// With a limit of 2, counts of 0 and 1 allow a video spin and a count of 2 does not.
bool SpinAssistant::CanFreeSpin() const { return FreeSpinTimes() < freeSpinMax && RewardItems::HasVideo(); }

int SpinAssistant::GetReward(int previous) const {
    std::vector<float> probs;
    probs.reserve(rewards.size());
    // The weights keep the order of the cells, so the drawn number is also the index into rewards,
    // which the ownership test relies on.
    for (const auto& r : rewards) probs.push_back(r.prob);
    return DrawSpinCell(probs, [this](int i) { return RewardItems::IsOwnedBall(rewards[i]); }, previous);
}

SpinStartResult SpinAssistant::PaidSpin(SpinWheel& wheel, bool guideSpin) {
    // Checked before paying, so pressing the button while the wheel turns costs nothing.
    if (wheel.rolling()) return SpinStartResult::Busy;
    if (!guideSpin && !RewardItems::Pay(spinCost)) return SpinStartResult::NotEnoughMoney;
    StartSpin(wheel);
    return SpinStartResult::Started;
}

bool SpinAssistant::AskVideoSpin() {
    if (!CanFreeSpin()) return false;
    RewardItems::ShowVideo(VideoForSomething::FREE_SPIN);
    return true;
}

SpinStartResult SpinAssistant::VideoSpin(SpinWheel& wheel) {
    if (wheel.rolling()) return SpinStartResult::Busy;
    StartSpin(wheel);
    // Counted only after the wheel has started, so a Busy answer uses up no video spin. The daily
    // limit was checked when the video was asked for and is not checked again.
    SetFreeSpinTimes(FreeSpinTimes() + 1);
    return SpinStartResult::Started;
}

void SpinAssistant::StartSpin(SpinWheel& wheel) {
    // The wheel's present cell is passed as the fallback for the draw.
    wheel.Start(GetReward(wheel.rewardIndex()));
    // Guide, paid and video spins all pass through here, so each counts once for the achievement.
    if (AchievementAssistant::share) AchievementAssistant::share->UpdateAchievement(AchievementType::SPIN_TIME, 1);
}

GameItemData SpinAssistant::RollOver(const SpinWheel& wheel) {
    const int i = wheel.rewardIndex();
    // An index outside the cells is logged and gives back an empty item, with nothing granted or
    // shown.
    if (i < 0 || i >= static_cast<int>(rewards.size())) {
        LogLine("spin: no cell ", i, " to grant");
        return GameItemData{};
    }
    // Works on a copy, so turning a ball into money leaves the wheel's cell as configured. An
    // owned ball priced at 100 coins pays 50 coins.
    GameItemData won = rewards[static_cast<std::size_t>(i)];
    // Only a wheel whose every other cell has no weight can stop on an owned ball.
    if (RewardItems::IsOwnedBall(won)) won = RewardItems::OwnedBallAsMoney(won);
    RewardItems::GrantAndShow(won);
    return won;
}

}  // namespace swish
