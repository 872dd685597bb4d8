// Orders leaderboard entries by score, highest first.
#pragma once

#include "bridge/FacebookUserInfo.h"

namespace swish {

struct UserComparer {
    // Negative when `a` ranks before `b`: the second entry's score minus the first's.
    static int Compare(const FacebookUserInfo& a, const FacebookUserInfo& b) { return b.score - a.score; }
    // For std::sort.
    bool operator()(const FacebookUserInfo& a, const FacebookUserInfo& b) const { return Compare(a, b) < 0; }
};

}  // namespace swish
