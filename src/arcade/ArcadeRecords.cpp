/*
 * Works out a stage's figures from its number alone, keeps the best score in the preference store,
 * and turns counts into text for the end of the run and the machine's display.
 */
#include <cmath>
#include <cstdio>

#include "arcade/ArcadeMachineDisplay.h"
#include "arcade/ArcadePlayer.h"
#include "arcade/ArcadeStageData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace swish {

ArcadeStageData ArcadeStageData::For(std::int32_t s) {
    ArcadeStageData d;
    d.id = s;
    // Three lengths in turn: stages 1, 2 and 3 last 20, 30 and 40 seconds, and stage 4 is back at
    // 20.
    d.time = ((s - 1) % 3) * 10 + 20;
    // Worked in single precision and truncated, as the machine's table always was.
    const float sf = static_cast<float>(s);
    // Stage 1 gives (1 + 1 + 2) * 2.5 = 10, stage 4 gives (4 + 16 + 2) * 2.5 = 55.
    d.target = static_cast<std::int32_t>((sf + sf * sf + 2.0f) * 2.5f);
    d.coins = s * 500;
    d.cashes = s < 4 ? 0 : s - 3;
    return d;
}

int ArcadePlayer::BestScore() { return PlayerPrefs::GetInt(k_BestScore, 0); }

void ArcadePlayer::SetBestScore(int score) { PlayerPrefs::SetInt(k_BestScore, score); }

std::string ArcadePlayer::GoalPercent() const {
    // The 100.0 keeps the division out of integers, and a run without shots never divides by zero.
    const double percent = totalShots > 0 ? fieldGoal * 100.0 / totalShots : 0.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", percent);
    return buf;
}

std::string ArcadeMachineDisplay::Digits(int value) { return FormatD(value, 3); }

void ArcadeMachineDisplay::SetTarget(int value) {
    targetLabel = Digits(value);
    ++version;
}

void ArcadeMachineDisplay::SetScore(int value) {
    scoreLabel = Digits(value);
    ++version;
}

void ArcadeMachineDisplay::SetTime(int value) {
    timeLabel = Digits(value);
    ++version;
}

}  // namespace swish
