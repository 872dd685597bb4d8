// The game's only door to the native layer: adverts, rewarded videos, billing, analytics, sign-in,
// leaderboards and sharing. Outgoing operations call host methods by name; answers come back as
// OnMessage… messages addressed to this object ("GameSDKManager") a frame or more later.
//
// Services above the bridge hear its outcomes through events, so the bridge never includes them:
// - EventVideoWatched: the target of the reason acts (RewardCenter for FREE_COIN / FREE_CASH, the
//   mode controller for the relives, the screen or dialog named by the other reasons, each only
//   while it is active: it listens while enabled). Weekly task 16 and the "video" event follow.
// - EventBillingSuccess: UserData.BuyPurchase grants the goods.
// - EventVideoNotReady: raised when a video is asked for while none is ready (the bridge shows the
//   video-not-ready tip itself).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/FacebookUserInfo.h"
#include "bridge/VideoForSomething.h"
#include "core/Event.h"
#include "core/Share.h"
#include "platform/native/Native.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class GameSDKManager : public Behaviour, public NativeMessageTarget, public SharedInstance<GameSDKManager> {
public:
    static inline const std::string k_HasAd = "hasAd";
    static inline const std::string k_UserName = "User_Name";
    static constexpr const char* kObjectName = "GameSDKManager";

    static inline Event<VideoForSomething> EventVideoWatched;
    static inline Event<const std::string&> EventBillingSuccess;  // product id
    static inline Event<> EventVideoNotReady;

    // The price of a billing product by its id, for the purchase report; registered by the product
    // catalogue. Nothing (or an unset lookup) means no such product.
    static inline std::function<std::optional<float>(const std::string&)> purchasePrice;

    // Makes the bridge's scene object, kept across scene loads; the existing one when there is one.
    static GameSDKManager* Create();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Outgoing operations.
    void ShowBanner(bool isShow, bool isTop);
    void ShowPauseInterstitial(int page);  // 0 pause screen, 1 success or won, 2 failure or lost
    void ShowNativeAds(int w, int posY);
    void HideNativeAds();
    void ShowOffer();
    void ShowVideo(VideoForSomething reason);
    void CheckHasVideo();
    void CheckHasBanner();
    void ShowMore();
    void ExitGame();
    // Starts a purchase: stores the request, then asks the native layer. False, with a line on
    // screen, when progress cannot be saved (the answer could not be kept): nothing is asked.
    bool DoBilling(const std::string& productId);
    // Purchases asked for and not yet answered, as the save keeps them ("Billing_Pending_" + id).
    static int PendingBillings(const std::string& productId);
    static inline const std::string k_BillingPendingPrefix = "Billing_Pending_";
    static constexpr std::size_t k_MaxProductIdLength = 128;
    // Bounds of what the native layer may hand over: a message longer than k_MaxNativeMessageBytes
    // is dropped unread; a friends' list is at most k_MaxFriends long (each asks for a picture),
    // with ids and names of at most k_MaxFriendFieldBytes and picture addresses of at most
    // k_MaxPictureUrlBytes; a longer account name is not stored.
    static constexpr std::size_t k_MaxNativeMessageBytes = 256 * 1024;
    static constexpr std::size_t k_MaxFriends = 100;
    static constexpr std::size_t k_MaxFriendFieldBytes = 256;
    static constexpr std::size_t k_MaxPictureUrlBytes = 2048;
    void GoogleLogin();
    void GoogleLike();
    void GoogleShare();
    void GoogleLb();
    void GoogleUploadLb(int data, int index);
    void FacebookLogin();
    void FacebookShare();
    void FacebookUpload(int data);
    void FacebookInvite();
    void FacebookGetFriendsScore();
    void FacebookGetUserInfo(const std::string& id);
    void FacebookLike();
    void UmengOnEventValue(const std::string& id, const std::string& key, const std::string& value, int du);
    void UmengOnEventValues(const std::string& id, const NativeStringMap& attributes, int du);
    void UmengStartLv(const std::string& level);
    void UmengFailLv(const std::string& level, const std::string& cause);
    void UmengFinishLv(const std::string& level);
    void UmengSetPlayerLevel(int level);
    void UmengPay(float money, const std::string& item, int number);
    void UmengUse(const std::string& item, int number);
    void UmengBuy(const std::string& item, int number, int price);

    // Queries.
    bool HasVideo() const { return _hasVideo; }
    bool HasBanner() const { return hasAd() && _hasBanner; }
    bool GetGoogleLoginStatus() const { return _isGoogleLogin; }
    bool GetFacebookLoginStatus() const { return _isFacebookLogin; }
    std::vector<FacebookUserInfo>& GetFacebookRankList() { return _facebookRankList; }
    static std::string GetVersionName();
    bool BannerIsTop() const { return _bannerIsTop; }
    VideoForSomething videoForSomething() const { return _videoForSomething; }

    // Adverts on (stored "hasAd" = 1) or off for good after the remove-ads purchase.
    static bool hasAd();
    static void SetHasAd(bool value);

    // Answers.
    void OnNativeMessage(const std::string& method, const std::string& text) override;
    void OnMessageCheckVideo(const std::string& msg);
    void OnMessageCheckBanner(const std::string& msg);
    void OnMessageVideo(const std::string& str);
    void OnMessageBillingSuccess(const std::string& productId);
    void OnMessageGoogleLogin(const std::string& str);
    void OnMessageGoogleUserName(const std::string& str);
    void OnMessageFacebookLogin(const std::string& str);
    void OnMessageFacebookGetScore(const std::string& str);
    void OnMessageFacebookGetUserInfo(const std::string& str);
    void OnMessageOfferReward(const std::string& str);
    void OnMessageVideoDoubleUp(const std::string& str);

private:
    static std::string PendingKey(const std::string& productId);
    void CallSDK(const std::string& method, const NativeArgs& args = {});
    Routine CheckAds();

    std::vector<FacebookUserInfo> _facebookRankList;
    bool _isFacebookLogin = false;
    bool _isGoogleLogin = false;
    bool _hasVideo = false;
    bool _hasBanner = false;
    VideoForSomething _videoForSomething = VideoForSomething::FREE_COIN;
    bool _bannerIsTop = false;
    int _reportSection = -1;
};

}  // namespace swish
