// The desktop host: behaves like a phone with a simulated advert and billing provider, so that
// every feature of the game can be reached on a desktop.
//
// - A rewarded video is a full-screen placeholder with a countdown; it answers "watched" only
//   when it has run to its end. Closing it early (its close control or the back key) gives no
//   answer, as an abandoned video does on a phone.
// - Banners, interstitials and native adverts are placeholders in their places; the banner is a
//   "house" banner of the game's own offers. Interstitials are capped as advert services cap them:
//   none in the first minutes of play and at most one every `k_InterstitialGapSeconds` after, by
//   the game's clock; a request inside the gap is dropped (counted in the report).
// - Billing opens a clearly labelled simulated-purchase confirmation that answers success only
//   on Confirm; Cancel (or back) gives no answer, as a cancelled purchase does.
// - Analytics and level events are appended as JSON lines to a file (analytics.jsonl in the data
//   folder); "exitGame" quits; "getVersionName" answers the game's version; sign-in, leaderboard,
//   share, like and rating calls are logged.
//
// What is on screen lives in `DesktopHostState`, advanced by the `DesktopHostView` scene object
// in real time (a paused match has a time scale of 0, and its relive video must still run).
#pragma once

#include <ctime>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "platform/native/Native.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace swish {

// Rectangles are x, y, width, height in design pixels of the 640 x 960 layout, origin bottom-left.
struct DesktopHostLayout {
    // Below the banner's 100 px strip at the top, where a match keeps it.
    static constexpr glm::vec4 kCloseButton{556.0f, 776.0f, 64.0f, 64.0f};
    static constexpr glm::vec4 kConfirmButton{340.0f, 380.0f, 200.0f, 80.0f};
    static constexpr glm::vec4 kCancelButton{100.0f, 380.0f, 200.0f, 80.0f};
    static constexpr float kBannerHeight = 100.0f;
};

struct DesktopHostState {
    struct Banner {
        bool visible = false;
        bool top = false;
    } banner;
    struct Interstitial {
        bool visible = false;
        int page = 0;
        float remaining = 0.0f;  // closes by itself when this runs out
    } interstitial;
    struct NativeAd {
        bool visible = false;
        int x = 0, y = 0, width = 0, height = 0;  // screen pixels, as requested
    } nativeAd;
    struct Video {
        bool visible = false;
        float remaining = 0.0f;  // seconds of the countdown left
    } video;
    struct Purchase {
        bool visible = false;
        std::string productId;
    } purchase;
};

class DesktopHost : public NativeHost {
public:
    // `analyticsFile`: where analytics lines go (empty: nowhere). `videoSeconds`: placeholder length.
    explicit DesktopHost(std::filesystem::path analyticsFile, float videoSeconds = 5.0f,
                         float interstitialSeconds = 5.0f);
    ~DesktopHost() override;

    const char* name() const override { return "desktop"; }
    void Call(const std::string& method, const NativeArgs& args) override;
    std::optional<std::string> CallString(const std::string& method) override;

    const DesktopHostState& state() const { return _state; }
    static constexpr double k_InterstitialGapSeconds = 180.0;
    int interstitialsShown() const { return _interstitialsShown; }
    int interstitialsCapped() const { return _interstitialsCapped; }

    // The controls of the placeholders, also reached by pointer clicks and the back key.
    void CloseVideo();         // abandons the video: no answer
    void ConfirmPurchase();    // answers billing success
    void CancelPurchase();     // no answer
    void CloseInterstitial();
    // Advances the countdowns by `realSeconds`; a video that reaches its end answers "watched".
    void Tick(float realSeconds);
    // Handles a click at `point` (design pixels) on whatever placeholder is on top; true when used.
    bool Click(glm::vec2 point);
    // The back key closes the top placeholder; true when used.
    bool Back();
    // True while a full-screen placeholder or the purchase confirmation covers the game.
    bool covering() const;
    // A screen that draws the placeholders with real buttons takes the clicks; the host then
    // only counts down and answers the back key.
    bool clicksTakenByScreen = false;

    static bool Inside(glm::vec4 rect, glm::vec2 point);

private:
    void AppendAnalytics(const std::string& method, const NativeArgs& args);
    void EnsureView();
    std::filesystem::path PendingPurchaseFile() const;
    void KeepPendingPurchase(const std::string& productId);
    // A purchase left waiting for confirmation by a game that died shows again ("billing-pending"
    // beside the analytics log).
    void RestorePendingPurchase();
    int _forgetPendingIn = 0;  // frames until a confirmed purchase is forgotten

    std::filesystem::path _analyticsFile;
    float _videoSeconds;
    float _interstitialSeconds;
    DesktopHostState _state;
    std::time_t _lastInterstitial = 0;  // the host's start until the first is shown
    int _interstitialsShown = 0;
    int _interstitialsCapped = 0;
    bool _analyticsFailureLogged = false;
    Weak<Behaviour> _view;
    int _reportSection = -1;
};

// The scene object that runs the placeholders: counts them down in real time and takes the
// pointer and back key while one is shown. Created by the host on first use; survives scene loads.
class DesktopHostView : public Behaviour {
public:
    explicit DesktopHostView(DesktopHost* host) : _host(host) {}
    void Update() override;
    DesktopHost* host() const { return _host; }
    void Detach() { _host = nullptr; }

private:
    DesktopHost* _host;
    bool _pressedOnCover = false;
};

}  // namespace swish
