// One friend's entry in the social ranking.
#pragma once

#include <string>

namespace swish {

struct FacebookUserInfo {
    std::string id;
    std::string name;
    int score = 0;
    std::string imageSource;  // picture address, filled when the friend's details arrive
};

}  // namespace swish
