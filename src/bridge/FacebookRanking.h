// The friends' ranking behind the social dialog: entries sorted highest score first, a medal for
// the first three places, and each friend's picture fetched from the address the native layer
// gave. The ranking screen builds its rows from these.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/FacebookUserInfo.h"
#include "platform/render/Image.h"
#include "platform/runtime/Coroutine.h"

namespace swish {

// What one row shows for its place.
struct RankingPlace {
    int medal = -1;           // 0, 1, 2: the medal picture of places 1 to 3; -1: no medal
    std::string rankingText;  // "1", "2", ...
};

// A friend's picture, ready for an image widget: the whole picture, pivot at its centre.
struct RankingPicture {
    std::shared_ptr<const Image> image;
    float pivotX = 0.5f, pivotY = 0.5f;
};

class FacebookRanking {
public:
    // Sorts in place, highest score first; equal scores keep no particular order.
    static void Sort(std::vector<FacebookUserInfo>& list);
    // The place shown for the entry at `index` (0-based) of the sorted list.
    static RankingPlace Place(int index);
    // Downloads the picture at `url`. On success `onPicture` gets it; on failure "error :" and the
    // error are logged and nothing is called, so the row keeps its default head.
    static Routine DownloadPicture(std::string url, std::function<void(RankingPicture)> onPicture);
};

}  // namespace swish
