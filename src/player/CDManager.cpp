#include "player/CDManager.h"

#include <cstdio>

#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Time.h"

namespace swish {

// Real time since start: a cooldown counts wall time, whatever the game's time scale.
double CDManager::EngineClock() { return Time::unscaledTime; }

void CDManager::StartCD() {
    _isInCD = true;
    _startCD = EngineClock();
    PlayerPrefs::SetString(_name, DateText::Format(Clock::Now()));
}

float CDManager::GetLeftTime() const {
    if (!_isInCD) return 0.0f;
    return static_cast<float>(_CD - (EngineClock() - _startCD));
}

bool CDManager::CheckCD() {
    if (!_isInCD) return false;
    if (GetLeftTime() <= 0.0f) {
        _isInCD = false;
        return false;
    }
    return true;
}

std::string CDManager::TransToDataTime(float seconds) {
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void CDManager::LocalCD() {
    _isInCD = false;
    const std::string stored = PlayerPrefs::GetString(_name);
    if (stored.empty()) return;
    const auto started = DateText::Parse(stored);
    if (!started) return;  // unreadable text reads as never started
    const double elapsed = static_cast<double>(Clock::Now() - *started);
    // A start in the future (the clock was set back) counts as just started, never as a longer wait,
    // and is stored as now, so that the cooldown runs out one length from here.
    const double since = elapsed < 0.0 ? 0.0 : elapsed;
    if (elapsed < 0.0) PlayerPrefs::SetString(_name, DateText::Format(Clock::Now()));
    if (since < _CD) {
        _isInCD = true;
        _startCD = EngineClock() - since;
    }
}

}  // namespace swish
