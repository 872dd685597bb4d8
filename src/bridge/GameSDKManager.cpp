/*
 * Carries the game's requests to the native host and the host's answers back. Requests leave
 * through CallSDK as a method name with arguments, and answers arrive separately through
 * OnNativeMessage, which picks a handler by name. What an answer needs to know is therefore kept
 * in between: the reason for a video in a member, the count of open purchases in the save. A
 * coroutine asks once a second whether a video and a banner are ready. Handlers pass results on as
 * events or keep them for the game to read.
 */
#include "bridge/GameSDKManager.h"

#include <algorithm>
#include <charconv>

#include "bridge/GameDataStatistics.h"
#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "ui/PopDialogManager.h"

namespace swish {

// The names go out with the video analytics and the state report, so changing one changes what
// those record. There is no default case, which lets a compiler point out a reason that has no
// name yet.
const char* VideoForSomethingName(VideoForSomething reason) {
    switch (reason) {
    case VideoForSomething::FREE_COIN: return "FREE_COIN";
    case VideoForSomething::FREE_CASH: return "FREE_CASH";
    case VideoForSomething::STAGE_RELIVE: return "STAGE_RELIVE";
    case VideoForSomething::ARCADE_RELIVE: return "ARCADE_RELIVE";
    case VideoForSomething::ARCADE_DOUBLE_PRIZE: return "ARCADE_DOUBLE_PRIZE";
    case VideoForSomething::FREE_PVP1: return "FREE_PVP1";
    case VideoForSomething::FREE_SPIN: return "FREE_SPIN";
    case VideoForSomething::REDUCE_BOX_TIME: return "REDUCE_BOX_TIME";
    case VideoForSomething::FREE_CASH_MAX: return "FREE_CASH_MAX";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "FREE_COIN";
}

GameSDKManager* GameSDKManager::Create() {
    // Awake registers the instance in share, so a second call finds it here and makes no second
    // object.
    if (share) return share;
    GameObject* go = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<GameSDKManager>();
}

void GameSDKManager::Awake() {
    RegisterShare(this);
    // The name is read from the object, so the bridge is given the one it really bears.
    Native::SetReceiverName(gameObject()->name);
    // Headless runs show what the bridge last heard from the native layer.
    _reportSection = StateReport::AddSection("sdk", [this] {
        nlohmann::ordered_json j;
        j["host"] = Native::Host().name();
        j["hasAd"] = hasAd();
        j["hasVideo"] = _hasVideo;
        j["hasBanner"] = HasBanner();
        j["bannerIsTop"] = _bannerIsTop;
        j["videoForSomething"] = VideoForSomethingName(_videoForSomething);
        j["playerId"] = GameDataStatistics::PlayerId();
        return j;
    });
}

void GameSDKManager::Start() { StartCoroutine(CheckAds()); }

void GameSDKManager::OnDestroy() {
    // The section's function holds a pointer to this object, so it must be removed before the
    // object is gone. The index -1 means no section is registered.
    if (_reportSection >= 0) StateReport::RemoveSection(_reportSection);
    _reportSection = -1;
    UnregisterShare(this);
}

// The way out for every request here except getVersionName, which needs a return value.
void GameSDKManager::CallSDK(const std::string& method, const NativeArgs& args) { Native::Call(method, args); }

// Real time: a paused match (time scale 0) still needs to know whether its relive video is ready.
Routine GameSDKManager::CheckAds() {
    for (;;) {
        // The wait comes first, so nothing is asked during the first second.
        co_await WaitForSecondsRealtime(1.0f);
        // Both calls only ask; OnMessageCheckVideo and OnMessageCheckBanner store the answers.
        CheckHasVideo();
        CheckHasBanner();
    }
}

// A save without this key counts as having adverts on.
bool GameSDKManager::hasAd() { return PlayerPrefs::GetInt(k_HasAd, 1) == 1; }
void GameSDKManager::SetHasAd(bool value) {
    PlayerPrefs::SetBool(k_HasAd, value);
    // Once adverts are off every later banner request is dropped, the request to hide one
    // included: take down what is showing now, or a bought removal would leave it up for good.
    if (!value && share) {
        // Sent directly, because ShowBanner would now stop at its own hasAd test. The second
        // argument repeats the position last asked for.
        share->CallSDK("showBanner", {false, share->_bannerIsTop});
        share->CallSDK("hideNativeAds");
    }
}

// The position is remembered only for requests that really go out, so SetHasAd can later name the
// edge the banner was last sent to.
void GameSDKManager::ShowBanner(bool isShow, bool isTop) {
    if (!hasAd()) return;
    _bannerIsTop = isTop;
    CallSDK("showBanner", {isShow, isTop});
}

void GameSDKManager::ShowPauseInterstitial(int page) {
    if (!hasAd()) return;
    CallSDK("showPauseInterstitial", {page});
}

// The first argument is unused. posY counts from the bottom of the screen, while the request
// counts from the top. On a 640 x 960 screen with posY 300, width is 512, x is 320 - 256 = 64, y
// is 960 - 300 - 20 = 640, and height is 512 * 0.834, cut to 427.
void GameSDKManager::ShowNativeAds(int, int posY) {
    if (!hasAd()) return;
    const float screenWidth = static_cast<float>(Screen::width);
    const float screenHeight = static_cast<float>(Screen::height);
    const float width = screenWidth * 0.8f;
    const int x = static_cast<int>(screenWidth * 0.5f - width * 0.5f);
    const int y = static_cast<int>(screenHeight - static_cast<float>(posY)) - 20;
    const int height = static_cast<int>(width * 0.834f);
    CallSDK("showNativeAds", {x, y, static_cast<int>(width), height});
}

// Has no hasAd test, so an advert already showing can still be taken down after adverts are turned
// off.
void GameSDKManager::HideNativeAds() { CallSDK("hideNativeAds"); }
void GameSDKManager::ShowOffer() { CallSDK("showOffer"); }

// hasAd is not consulted: videos the player chooses to watch for a reward stay available when
// adverts are off.
void GameSDKManager::ShowVideo(VideoForSomething reason) {
    // The request still goes out: the native side may have a video by the time it handles it.
    if (!HasVideo()) {
        if (PopDialogManager::share) PopDialogManager::share->VideoNotReadyTip();
        EventVideoNotReady.Raise();
    }
    // Set before the call, because OnMessageVideo reads it to know what the video was for. Only
    // one reason is held, so a newer request replaces an older one.
    _videoForSomething = reason;
    CallSDK("showVideo");
}

void GameSDKManager::CheckHasVideo() { CallSDK("checkHasVideo"); }
void GameSDKManager::CheckHasBanner() { CallSDK("checkHasBanner"); }
void GameSDKManager::ShowMore() { CallSDK("showMore"); }
void GameSDKManager::ExitGame() { CallSDK("exitGame"); }

std::string GameSDKManager::PendingKey(const std::string& productId) { return k_BillingPendingPrefix + productId; }

// A missing or negative count reads as no open purchase.
int GameSDKManager::PendingBillings(const std::string& productId) {
    return std::max(PlayerPrefs::GetInt(PendingKey(productId), 0), 0);
}

bool GameSDKManager::DoBilling(const std::string& productId) {
    // A purchase is paid on the native side: its answer may come in a later run, after a crash or
    // a kill, and must find the request in the save. So nothing is bought while the save cannot be
    // written, and the request is on disk before it goes out.
    if (productId.empty() || productId.size() > k_MaxProductIdLength) return false;
    // Asked twice: here for a failure already known, and again after SaveNow for the write of this
    // very request.
    if (PlayerPrefs::Store().savingFails()) {
        LogLine("GameSDKManager: no purchase while progress cannot be saved");
        if (PopDialogManager::share) PopDialogManager::share->PopTextDialog(Localization::Text("Text/Store/CannotSave"));
        return false;
    }
    // A count, not a flag, so the same product can be asked for twice before an answer comes: 0
    // becomes 1, then 2, and each success takes one off.
    PlayerPrefs::SetInt(PendingKey(productId), PendingBillings(productId) + 1);
    PlayerPrefs::SaveNow();
    if (PlayerPrefs::Store().savingFails()) {
        // Takes this request back out of the count, leaving earlier open ones: PendingBillings
        // already includes the new one, so 2 returns to 1.
        PlayerPrefs::SetInt(PendingKey(productId), PendingBillings(productId) - 1);
        if (PopDialogManager::share) PopDialogManager::share->PopTextDialog(Localization::Text("Text/Store/CannotSave"));
        return false;
    }
    // The statistics report marks a purchase as started, not paid, and is left out when no price
    // is known for the product.
    if (purchasePrice) {
        if (const auto price = purchasePrice(productId)) {
            if (GameDataStatistics::share) GameDataStatistics::share->PurchaseData(productId, *price);
        }
    }
    // Goes last, so an answer finds the request already in the save however soon it comes.
    CallSDK("DoBilling", {productId});
    // True means only that the request went out. The goods follow from EventBillingSuccess when
    // the host reports the payment.
    return true;
}

// These forwards only pack their arguments. The method names and the order of the arguments are
// what the host goes by, so neither can change on this side alone.
void GameSDKManager::GoogleLogin() { CallSDK("googleLogin"); }
void GameSDKManager::GoogleLike() { CallSDK("googleLike"); }
void GameSDKManager::GoogleShare() { CallSDK("googleShare"); }
void GameSDKManager::GoogleLb() { CallSDK("googleLB"); }
void GameSDKManager::GoogleUploadLb(int data, int index) { CallSDK("googleUploadLB", {data, index}); }
void GameSDKManager::FacebookLogin() { CallSDK("facebookLogin"); }
void GameSDKManager::FacebookShare() { CallSDK("facebookShare"); }
void GameSDKManager::FacebookUpload(int data) { CallSDK("facebookUpload", {data}); }
void GameSDKManager::FacebookInvite() { CallSDK("facebookInvite"); }
// OnMessageFacebookGetScore takes the list that comes back, and asks for each friend's details in
// turn.
void GameSDKManager::FacebookGetFriendsScore() { CallSDK("facebookGetScore"); }
void GameSDKManager::FacebookGetUserInfo(const std::string& id) { CallSDK("facebookGetUserInfo", {id}); }
void GameSDKManager::FacebookLike() { CallSDK("facebookLike"); }

void GameSDKManager::UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value, int du) {
    CallSDK("umengOnEventValue", {id, key, value, du});
}
// Takes a whole map of attributes where UmengOnEventValue takes a single key and value.
void GameSDKManager::UmengOnEventValues(const std::string& id, const NativeStringMap& attributes, int du) {
    CallSDK("umengOnEventValues", {id, attributes, du});
}
void GameSDKManager::UmengStartLv(const std::string& level) { CallSDK("umengStartLv", {level}); }
void GameSDKManager::UmengFailLv(const std::string& level, const std::string& cause) {
    CallSDK("umengFailLv", {level, cause});
}
void GameSDKManager::UmengFinishLv(const std::string& level) { CallSDK("umengFinishLv", {level}); }
void GameSDKManager::UmengSetPlayerLevel(int level) { CallSDK("umengSetPlayerLevel", {level}); }
void GameSDKManager::UmengPay(float money, const std::string& item, int number) {
    CallSDK("umengPay", {money, item, number});
}
void GameSDKManager::UmengUse(const std::string& item, int number) { CallSDK("umengUse", {item, number}); }
void GameSDKManager::UmengBuy(const std::string& item, int number, int price) {
    CallSDK("umengBuy", {item, number, price});
}

std::string GameSDKManager::GetVersionName() {
    // CallString hands the answer back at once, unlike the requests above; a host that gives none
    // yields 0.0.0.
    return Native::CallString("getVersionName").value_or("0.0.0");
}

void GameSDKManager::OnNativeMessage(const std::string& method, const std::string& text) {
    using Handler = void (GameSDKManager::*)(const std::string&);
    // Built on the first message and matched by exact name. A new native message needs an entry
    // here as well as its handler, or it is logged as unknown and dropped.
    static const std::map<std::string, Handler> handlers = {
        {"OnMessageCheckVideo", &GameSDKManager::OnMessageCheckVideo},
        {"OnMessageCheckBanner", &GameSDKManager::OnMessageCheckBanner},
        {"OnMessageVideo", &GameSDKManager::OnMessageVideo},
        {"OnMessageBillingSuccess", &GameSDKManager::OnMessageBillingSuccess},
        {"OnMessageGoogleLogin", &GameSDKManager::OnMessageGoogleLogin},
        {"OnMessageGoogleUserName", &GameSDKManager::OnMessageGoogleUserName},
        {"OnMessageFacebookLogin", &GameSDKManager::OnMessageFacebookLogin},
        {"OnMessageFacebookGetScore", &GameSDKManager::OnMessageFacebookGetScore},
        {"OnMessageFacebookGetUserInfo", &GameSDKManager::OnMessageFacebookGetUserInfo},
        {"OnMessageOfferReward", &GameSDKManager::OnMessageOfferReward},
        {"OnMessageVideoDoubleUp", &GameSDKManager::OnMessageVideoDoubleUp},
    };
    auto it = handlers.find(method);
    if (it == handlers.end()) {
        // Cut to 64 characters, so an overlong name cannot flood the log.
        LogLine("GameSDKManager: unknown native message ", method.substr(0, 64));
        return;
    }
    // Tested before the handler runs, so no handler has to parse or store a text above the limit.
    if (text.size() > k_MaxNativeMessageBytes) {
        LogLine("GameSDKManager: ", method, " of ", text.size(), " bytes, more than ", k_MaxNativeMessageBytes, "; ignored");
        return;
    }
    (this->*(it->second))(text);
}

// Only the exact text "true" counts; "True", "1" or an empty text all mean no video.
void GameSDKManager::OnMessageCheckVideo(const std::string& msg) { _hasVideo = msg == "true"; }
void GameSDKManager::OnMessageCheckBanner(const std::string& msg) { _hasBanner = msg == "true"; }

void GameSDKManager::OnMessageVideo(const std::string&) {
    // Copied first, because a listener of the event may start another video and overwrite the
    // member. The analytics below must still name the video just watched.
    const VideoForSomething reason = _videoForSomething;
    EventVideoWatched.Raise(reason);
    ProgressEvents::RaiseTask(WeeklyTaskId::RewardedVideos, 1);
    UmengOnEventValues("video", {{"type", VideoForSomethingName(reason)}}, 1);
}

// Goods only for a purchase the save says was asked for (in this run or an earlier one), once per
// purchase: an answer repeated by the native layer, or one for a product nobody bought, grants
// nothing. A success that arrives after the store screen has closed still grants, since the player
// did pay. The request's end and the goods are written in one transaction before the answer is
// done with, so a kill can lose neither half alone.
void GameSDKManager::OnMessageBillingSuccess(const std::string& productId) {
    // An id over the length limit is treated as never asked for, since DoBilling refuses such ids
    // too.
    const int asked = productId.size() <= k_MaxProductIdLength ? PendingBillings(productId) : 0;
    if (asked <= 0) {
        LogLine("billing success for \"", productId.substr(0, 64), "\", which was not being bought; ignored");
        return;
    }
    // The last open request removes the key, so finished products leave no zero counts behind in
    // the save.
    if (asked == 1) PlayerPrefs::DeleteKey(PendingKey(productId));
    else PlayerPrefs::SetInt(PendingKey(productId), asked - 1);
    // The count is already lowered here, so a repeated answer cannot use the same request again.
    // Listeners must write the goods before they return, because the save follows directly.
    EventBillingSuccess.Raise(productId);
    PlayerPrefs::SaveNow();
    UmengBuy(productId, 1, 0);
}

void GameSDKManager::OnMessageGoogleLogin(const std::string& str) { _isGoogleLogin = str == "true"; }
// A name that is too long is refused whole, not cut, and the one stored earlier stays.
void GameSDKManager::OnMessageGoogleUserName(const std::string& str) {
    if (str.size() > k_MaxFriendFieldBytes) {
        LogLine("account name: ", str.size(), " bytes, more than ", k_MaxFriendFieldBytes, "; not stored");
        return;
    }
    PlayerPrefs::SetString(k_UserName, str);
}
void GameSDKManager::OnMessageFacebookLogin(const std::string& str) { _isFacebookLogin = str == "true"; }

namespace {

// The first element of the answer's top-level value: an array's first item, an object's first
// member.
const nlohmann::json* FirstElement(const nlohmann::json& root) {
    // For an object this is the member with the lowest key, not the first in the text, because
    // nlohmann::json keeps members sorted by name: {"b":1,"a":2} gives 2.
    if ((!root.is_array() && !root.is_object()) || root.empty()) return nullptr;
    return &*root.begin();
}

// Accepts null and returns null for anything missing, so lookups can be nested and tested once at
// the end. The result points into the parsed document and is valid only while that lives.
const nlohmann::json* Member(const nlohmann::json* object, const char* name) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(name);
    return it == object->end() ? nullptr : &*it;
}

}  // namespace

// A malformed answer is logged and leaves the list as it was.
void GameSDKManager::OnMessageFacebookGetScore(const std::string& str) {
    Log(str);
    // With exceptions turned off, bad JSON gives a discarded value, which is tested before use.
    const nlohmann::json root = nlohmann::json::parse(str, nullptr, false);
    // The list is looked for one level down: [{"data":[...]}] is accepted, while a bare
    // {"data":[...]} is not.
    const nlohmann::json* data = Member(root.is_discarded() ? nullptr : FirstElement(root), "data");
    if (!data || !data->is_array()) {
        Log("friends' scores: the answer has no \"data\" list; ignored");
        return;
    }
    if (data->size() > k_MaxFriends) {
        LogLine("friends' scores: ", data->size(), " entries, more than ", k_MaxFriends, "; answer ignored");
        return;
    }
    // Filled separately and moved into place only after every entry has passed, so one bad entry
    // refuses the answer without leaving half a list.
    std::vector<FacebookUserInfo> list;
    for (const auto& entry : *data) {
        const nlohmann::json* user = Member(&entry, "user");
        const nlohmann::json* id = Member(user, "id");
        const nlohmann::json* name = Member(user, "name");
        const nlohmann::json* score = Member(&entry, "score");
        // A score written as 12.0 or as the text "12" is not an integer to the parser and is
        // refused.
        if (!id || !id->is_string() || !name || !name->is_string() || !score || !score->is_number_integer()) {
            Log("friends' scores: an entry lacks user id, name or an integer score; answer ignored");
            return;
        }
        if (id->get_ref<const std::string&>().size() > k_MaxFriendFieldBytes ||
            name->get_ref<const std::string&>().size() > k_MaxFriendFieldBytes) {
            Log("friends' scores: an id or a name is longer than " + std::to_string(k_MaxFriendFieldBytes) +
                " bytes; answer ignored");
            return;
        }
        // Read into a wider type first, so 2147483648 is refused here instead of turning negative
        // in the cast to int.
        const auto value = score->get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) {
            Log("friends' scores: a score is out of range; answer ignored");
            return;
        }
        list.push_back({id->get<std::string>(), name->get<std::string>(), static_cast<int>(value), ""});
    }
    _facebookRankList = std::move(list);
    // Loops over a copy, because an answer handled during one of these calls could replace the
    // list and leave the loop with dead iterators.
    for (const auto& friendInfo : std::vector<FacebookUserInfo>(_facebookRankList)) FacebookGetUserInfo(friendInfo.id);
}

void GameSDKManager::OnMessageFacebookGetUserInfo(const std::string& str) {
    Log(str);
    const nlohmann::json root = nlohmann::json::parse(str, nullptr, false);
    const nlohmann::json* first = root.is_discarded() ? nullptr : FirstElement(root);
    const nlohmann::json* id = Member(first, "id");
    // Follows picture, data, url; a gap at any step ends as null and is caught by the test below.
    const nlohmann::json* url = Member(Member(Member(first, "picture"), "data"), "url");
    if (!id || !id->is_string() || !url || !url->is_string()) {
        Log("friend's details: the answer has no id or picture address; ignored");
        return;
    }
    if (url->get_ref<const std::string&>().size() > k_MaxPictureUrlBytes) {
        Log("friend's details: the picture address is longer than " + std::to_string(k_MaxPictureUrlBytes) +
            " bytes; ignored");
        return;
    }
    // The details belong to the friend with the same id. An id that is no longer in the list,
    // perhaps because a newer list has replaced it, changes nothing.
    for (auto& f : _facebookRankList) {
        if (f.id == id->get<std::string>()) {
            f.imageSource = url->get<std::string>();
            return;
        }
    }
}

namespace {
// Checks that the text is wholly one int and logs it otherwise; the number itself goes no further.
void ReadInteger(const char* what, const std::string& str) {
    int value = 0;
    auto [p, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    // The end pointer is tested too, since from_chars stops quietly at the first character it
    // cannot use: "12a" reads 12 but is still logged. Empty text, a leading space or a plus sign
    // fail outright.
    if (ec != std::errc() || p != str.data() + str.size()) LogLine(what, ": not a number: ", str);
}
}  // namespace

void GameSDKManager::OnMessageOfferReward(const std::string& str) { ReadInteger("offer reward", str); }
void GameSDKManager::OnMessageVideoDoubleUp(const std::string& str) { ReadInteger("video double up", str); }

}  // namespace swish
