// Orders leaderboard entries by score, highest first.
#pragma once

#include <algorithm>
#include <climits>

#include "bridge/FacebookUserInfo.h"

namespace swish {

struct UserComparer {
    // Negative when `a` ranks before `b`: the second entry's score minus the first's, worked out
    // wide and clamped so that far-apart scores cannot wrap round and swap places.
    static int Compare(const FacebookUserInfo& a, const FacebookUserInfo& b) {
        const long long d = static_cast<long long>(b.score) - a.score;
        return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
    }
    // For std::sort.
    bool operator()(const FacebookUserInfo& a, const FacebookUserInfo& b) const { return Compare(a, b) < 0; }
};

}  // namespace swish
