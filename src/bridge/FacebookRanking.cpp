#include "bridge/FacebookRanking.h"

#include <algorithm>

#include "core/Log.h"
#include "platform/net/WebRequest.h"

namespace swish {

void FacebookRanking::Sort(std::vector<FacebookUserInfo>& list) {
    // Compared, not subtracted: scores far apart must not overflow into the wrong order.
    std::sort(list.begin(), list.end(), [](const FacebookUserInfo& a, const FacebookUserInfo& b) { return a.score > b.score; });
}

RankingPlace FacebookRanking::Place(int index) {
    RankingPlace place;
    place.medal = index >= 0 && index < 3 ? index : -1;
    place.rankingText = std::to_string(index + 1);
    return place;
}

Routine FacebookRanking::DownloadPicture(std::string url, std::function<void(RankingPicture)> onPicture) {
    // A friend's picture is a small square; a few megabytes is already generous.
    auto request = WebRequest::Get(url, WebRequestOptions{.maxBodyBytes = 4u << 20});
    co_await request->Wait();
    if (!request->error().empty()) {
        LogLine("error :", request->error());
        co_return;
    }
    auto image = request->picture();
    if (!image) {
        LogLine("error :", url, " is not a picture");
        co_return;
    }
    if (onPicture) onPicture({std::make_shared<const Image>(std::move(*image)), 0.5f, 0.5f});
}

}  // namespace swish
