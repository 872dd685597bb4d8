#include "shooting/SwipeSensitivity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/prefs/PlayerPrefs.h"

namespace swish {

float SwipeSensitivity::Clamp(float value) {
    if (!std::isfinite(value)) return k_Default;
    const float clamped = std::clamp(value, k_Min, k_Max);
    // On the grid, so that steps of 0.1 never drift and a stored value reads back as it was shown.
    return std::round(clamped * 10.0f) / 10.0f;
}

bool SwipeSensitivity::InRange(float value) {
    // A hair of slack for values typed as 1.6 that arrive as 1.6000001.
    return std::isfinite(value) && value >= k_Min - 1e-4f && value <= k_Max + 1e-4f;
}

float SwipeSensitivity::Current() { return s_run ? *s_run : Stored(); }

float SwipeSensitivity::Stored() { return Clamp(PlayerPrefs::GetFloat(k_SwipeSensitivity, k_Default)); }

void SwipeSensitivity::Store(float value) {
    const float v = Clamp(value);
    PlayerPrefs::SetFloat(k_SwipeSensitivity, v);
    if (s_run) s_run = v;
}

void SwipeSensitivity::SetRunValue(std::optional<float> value) {
    s_run = value ? std::optional<float>(Clamp(*value)) : std::nullopt;
}

std::string SwipeSensitivity::Text(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f\xc3\x97", static_cast<double>(Clamp(value)));
    return text;
}

}  // namespace swish
