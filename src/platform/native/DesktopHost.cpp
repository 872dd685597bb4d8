/*
 * Simulates a phone's native services on the desktop: adverts, billing and analytics. Call changes
 * _state by method name, and answers go back to the game as messages through Native::Post. The
 * view component calls Tick once an update to run the timers down and passes clicks and the back
 * key to whichever placeholder is on top. An open purchase is also written to a file beside the
 * analytics log, so it outlives the process. With an empty analytics path neither file is used.
 */
#include "platform/native/DesktopHost.h"

#include <algorithm>
#include <fstream>

#include "core/Log.h"
#include "core/RegularFile.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/native/NativeJson.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

bool IsAnalytics(const std::string& method) { return method.rfind("umeng", 0) == 0; }


// The argument must hold exactly type T, with no conversion: an int where a bool is asked for
// gives the fallback, as does a missing argument.
template <typename T>
T ArgOr(const NativeArgs& args, std::size_t i, T fallback) {
    if (i < args.size())
        if (const T* v = std::get_if<T>(&args[i])) return *v;
    return fallback;
}

nlohmann::ordered_json StateJson(const DesktopHostState& s) {
    nlohmann::ordered_json j;
    j["banner"] = {{"visible", s.banner.visible}, {"top", s.banner.top}};
    j["interstitial"] = {{"visible", s.interstitial.visible}, {"page", s.interstitial.page}};
    j["nativeAd"] = {{"visible", s.nativeAd.visible}, {"x", s.nativeAd.x}, {"y", s.nativeAd.y},
                     {"width", s.nativeAd.width}, {"height", s.nativeAd.height}};
    j["video"] = {{"visible", s.video.visible}, {"remaining", s.video.remaining}};
    j["purchase"] = {{"visible", s.purchase.visible}, {"productId", s.purchase.productId}};
    return j;
}

}  // namespace

DesktopHost::DesktopHost(std::filesystem::path analyticsFile, float videoSeconds, float interstitialSeconds)
    : _analyticsFile(std::move(analyticsFile)),
      _videoSeconds(videoSeconds),
      _interstitialSeconds(interstitialSeconds),
      _lastInterstitial(Clock::Now()) {
    RestorePendingPurchase();
    // A restored purchase has no Call that would create the view, so it is asked for here.
    if (_state.purchase.visible) EnsureView();
    // The section's callback captures this, so the destructor has to remove it before the host
    // goes away.
    _reportSection = StateReport::AddSection("nativeHost", [this] {
        nlohmann::ordered_json j;
        j["host"] = name();
        const nlohmann::ordered_json state = StateJson(_state);
        for (const auto& [k, v] : state.items()) j[k] = v;
        // The counters join the interstitial object copied just above, so they must be set after
        // that loop or the copy would overwrite them.
        j["interstitial"]["shown"] = _interstitialsShown;
        j["interstitial"]["capped"] = _interstitialsCapped;
        return j;
    });
}

DesktopHost::~DesktopHost() {
    StateReport::RemoveSection(_reportSection);
    // The view was given a pointer to this host, so it is detached before its object is destroyed.
    if (auto* v = dynamic_cast<DesktopHostView*>(_view.get())) {
        v->Detach();
        GameObject::Destroy(v->gameObject());
    }
}

void DesktopHost::EnsureView() {
    // Does nothing when the view exists or no engine runs yet. Every Call that shows something
    // asks again, so a host built before the engine gets its view later.
    if (_view || !Engine::current()) return;
    GameObject* go = GameObject::Create("Desktop Native Host");
    // The state lives across scene changes, so the object that draws and ticks it must too.
    GameObject::DontDestroyOnLoad(go);
    _view = go->AddComponent<DesktopHostView>(this);
}

void DesktopHost::Call(const std::string& method, const NativeArgs& args) {
    if (IsAnalytics(method)) {
        AppendAnalytics(method, args);
        return;
    }
    if (method == "checkHasVideo") {
        // The simulated provider always has a video, except while one is playing.
        Native::Post("OnMessageCheckVideo", _state.video.visible ? "false" : "true");
    } else if (method == "checkHasBanner") {
        Native::Post("OnMessageCheckBanner", "true");
    } else if (method == "showVideo") {
        if (_state.video.visible) return;  // one video at a time, as a provider plays them
        _state.video = {true, _videoSeconds};
        EnsureView();
    } else if (method == "showBanner") {
        _state.banner.visible = ArgOr(args, 0, false);
        _state.banner.top = ArgOr(args, 1, false);
        EnsureView();
    } else if (method == "showPauseInterstitial") {
        // A player puts up with an advert now and then, not at every pause: the first after some
        // minutes of play, the next not sooner than that after it.
        const std::time_t now = Clock::Now();
        // Refused requests are counted but leave _lastInterstitial alone, so frequent pausing does
        // not push the next advert further away. A request exactly k_InterstitialGapSeconds after
        // the last one is shown.
        if (_state.interstitial.visible || std::difftime(now, _lastInterstitial) < k_InterstitialGapSeconds) {
            ++_interstitialsCapped;
            return;
        }
        _lastInterstitial = now;
        ++_interstitialsShown;
        _state.interstitial = {true, ArgOr(args, 0, 0), _interstitialSeconds};
        EnsureView();
    } else if (method == "showNativeAds") {
        _state.nativeAd = {true, ArgOr(args, 0, 0), ArgOr(args, 1, 0), ArgOr(args, 2, 0), ArgOr(args, 3, 0)};
        EnsureView();
    } else if (method == "hideNativeAds") {
        // Only the flag changes; the state report goes on giving the last rectangle.
        _state.nativeAd.visible = false;
    } else if (method == "DoBilling") {
        if (_state.purchase.visible) {
            LogLine("simulated billing: a purchase is already waiting for confirmation; ",
                    ArgOr<std::string>(args, 0, ""), " ignored");
            return;
        }
        _state.purchase = {true, ArgOr<std::string>(args, 0, "")};
        // Written as soon as the purchase opens, so a crash at any later point of the confirmation
        // finds the id on disk.
        KeepPendingPurchase(_state.purchase.productId);
        EnsureView();
    } else if (method == "exitGame") {
        if (Engine* e = Engine::current()) e->Quit();
    } else {
        // Sign-in, leaderboards, sharing, likes, rating, offers, more games: nothing to simulate.
        DebugLine("native call ", method, " ", NativeArgsToJson(args).dump());
    }
}

std::optional<std::string> DesktopHost::CallString(const std::string& method) {
    if (method == "getVersionName") return std::string(SWISH_VERSION);
    return std::nullopt;
}

// Appends one JSON object a line. Invalid UTF-8 in an argument is replaced while dumping; the
// default handling would throw in the middle of a game call.
void DesktopHost::AppendAnalytics(const std::string& method, const NativeArgs& args) {
    if (_analyticsFile.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = DateText::Format(Clock::Now());  // the game's clock, so --clock runs repeat
    line["method"] = method;
    line["args"] = NativeArgsToJson(args);
    // Only ever a plain file: a FIFO or a link put in its place is neither waited on nor followed.
    const bool written =
        AppendRegularFile(_analyticsFile, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    // The flag keeps an unwritable path from filling the log with one message per event.
    if (!written && !_analyticsFailureLogged) {
        _analyticsFailureLogged = true;
        LogLine("cannot append analytics to ", _analyticsFile.string());
    }
}

// Closing early posts no message; OnMessageVideo is posted from Tick, when the video has run its
// full time.
void DesktopHost::CloseVideo() { _state.video = {}; }

void DesktopHost::ConfirmPurchase() {
    if (!_state.purchase.visible) return;
    // Copied first, because the next line clears the state that holds it.
    const std::string id = _state.purchase.productId;
    _state.purchase = {};
    Native::Post("OnMessageBillingSuccess", id);
    // Forgotten once the answer has been delivered (at the next frame's start), not before.
    _forgetPendingIn = 2;
}

// Cancelling clears the state and the file at once and posts nothing to the game.
void DesktopHost::CancelPurchase() {
    _state.purchase = {};
    KeepPendingPurchase("");
}

std::filesystem::path DesktopHost::PendingPurchaseFile() const {
    return _analyticsFile.empty() ? std::filesystem::path() : _analyticsFile.parent_path() / "billing-pending";
}

// The simulated provider keeps an open purchase the way a real one keeps a transaction: a game
// that dies while the confirmation shows finds it again at its next start.
void DesktopHost::KeepPendingPurchase(const std::string& productId) {
    const std::filesystem::path file = PendingPurchaseFile();
    if (file.empty()) return;
    // An empty id means forget. The file is removed only if it is a regular one, and a failed
    // removal is ignored instead of thrown.
    if (productId.empty()) {
        if (IsRegularFileOrAbsent(file)) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
        return;
    }
    WriteRegularFile(file, productId + "\n");
}

void DesktopHost::RestorePendingPurchase() {
    const std::filesystem::path file = PendingPurchaseFile();
    if (file.empty()) return;
    const auto text = ReadRegularFile(file, 256);
    if (!text) return;
    // Without a newline find gives npos and the whole text is taken.
    std::string id = text->substr(0, text->find('\n'));
    // The file may hold anything, so an id with blanks, control characters or bytes outside ASCII
    // is dropped. The two comparisons reject high bytes whether char is signed or not.
    const bool printable = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
    if (!printable) return;
    _state.purchase = {true, id};
}

void DesktopHost::CloseInterstitial() { _state.interstitial.visible = false; }

void DesktopHost::Tick(float realSeconds) {
    // ConfirmPurchase sets the counter to 2: the next Tick makes it 1, the one after that 0, and
    // the file goes. If another purchase has opened meanwhile, the file holds that one's id and
    // must stay.
    if (_forgetPendingIn > 0 && --_forgetPendingIn == 0 && !_state.purchase.visible) KeepPendingPurchase("");
    if (_state.video.visible) {
        _state.video.remaining -= realSeconds;
        if (_state.video.remaining <= 0.0f) {
            // Cleared before the message is posted, so the host already counts the video as
            // finished and the next Tick cannot post it again.
            _state.video = {};
            Native::Post("OnMessageVideo", "true");
        }
    }
    if (_state.interstitial.visible) {
        _state.interstitial.remaining -= realSeconds;
        if (_state.interstitial.remaining <= 0.0f) _state.interstitial.visible = false;
    }
}

bool DesktopHost::Inside(glm::vec4 r, glm::vec2 p) {
    // The low edges belong to the rectangle and the high ones do not, so a point on the border of
    // two touching buttons hits one of them.
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

bool DesktopHost::covering() const {
    // Banner and native ad are left out: they show beside the game and take no clicks here.
    return _state.video.visible || _state.purchase.visible || _state.interstitial.visible;
}

// The purchase confirmation sits above the video, the video above the interstitial.
bool DesktopHost::Click(glm::vec2 p) {
    if (_state.purchase.visible) {
        if (Inside(DesktopHostLayout::kConfirmButton, p)) ConfirmPurchase();
        else if (Inside(DesktopHostLayout::kCancelButton, p)) CancelPurchase();
        // A click that misses both buttons still counts as taken, so it does not fall through to a
        // video or interstitial underneath.
        return true;
    }
    if (_state.video.visible) {
        if (Inside(DesktopHostLayout::kCloseButton, p)) CloseVideo();
        return true;
    }
    if (_state.interstitial.visible) {
        if (Inside(DesktopHostLayout::kCloseButton, p)) CloseInterstitial();
        return true;
    }
    return false;
}

// Closes one layer a press, in the same order as Click, and returns false when nothing was open so
// that the key stays available to the game.
bool DesktopHost::Back() {
    if (_state.purchase.visible) CancelPurchase();
    else if (_state.video.visible) CloseVideo();
    else if (_state.interstitial.visible) CloseInterstitial();
    else return false;
    return true;
}

void DesktopHostView::Update() {
    if (!_host) return;
    // Unscaled time keeps the timers running while the game is paused. Ticking comes before the
    // input below, so a placeholder that runs out in this frame no longer takes its click or back
    // key.
    _host->Tick(Time::unscaledDeltaTime);
    // A click counts when it both starts and ends on a covering placeholder.
    if (Input::GetMouseButtonDown()) _pressedOnCover = _host->covering();
    if (Input::GetMouseButtonUp() && _pressedOnCover && !_host->clicksTakenByScreen) {
        _pressedOnCover = false;
        _host->Click(Input::mousePosition());
    }
    // The order of the conditions matters: Back changes state, so it runs only for a key nobody
    // has taken, and the key is taken only if something closed.
    if (Input::backKeyDown() && !Input::backKeyTaken() && _host->Back()) Input::TakeBack();
}

}  // namespace swish
