/*
 * Installs the native host and the default statistics address for one run, and undoes both when
 * the session ends. Open has to succeed before CreateServices, which depends on what it set: new
 * uploaders take the default address, and the desktop screen is made only when the host is a
 * DesktopHost.
 */
#include "bridge/BridgeSession.h"

#include "bridge/DesktopHostScreen.h"
#include "bridge/GameDataStatistics.h"
#include "bridge/GameSDKManager.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/OfflineHost.h"
#include "platform/net/WebRequest.h"

namespace swish {

std::optional<BridgeSession> BridgeSession::Open(const std::string& nativeHost, const std::string& statsUrl,
                                                 const std::filesystem::path& analyticsFile, std::string& error) {
    if (nativeHost.empty() || nativeHost == "desktop") {
        Native::SetHost(std::make_unique<DesktopHost>(analyticsFile));
    } else if (nativeHost == "offline") {
        Native::SetHost(std::make_unique<OfflineHost>());
    } else {
        error = "--native-host expects desktop or offline, got \"" + nativeHost + "\"";
        return std::nullopt;
    }
    const std::string url = GameDataStatistics::ResolveUrl(statsUrl);
    // rfind from position 0 tests the prefix alone. An empty address passes and leaves statistics
    // off.
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        error = std::string(statsUrl.empty() ? "SWISH_STATS_URL" : "--stats-url") +
                " expects an http:// or https:// address, got \"" + url + "\"";
        // The host is already in place by now, so a refused address has to take it out again.
        Native::SetHost(nullptr);
        return std::nullopt;
    }
    GameDataStatistics::SetDefaultUrl(url);
    BridgeSession session;
    // The destructor acts only on this flag, and a move clears it in the source, so returning
    // through the optional does not end the session early.
    session._open = true;
    return session;
}

void BridgeSession::CreateServices() {
    GameSDKManager::Create();
    GameDataStatistics::Create();
    if (dynamic_cast<DesktopHost*>(&Native::Host())) DesktopHostScreen::Create();
}

BridgeSession::~BridgeSession() {
    if (!_open) return;
    // The reports of the last moments (a result, a purchase) still go out when the game closes.
    WebRequests::Drain(1.0);
    Native::SetHost(nullptr);
    GameDataStatistics::SetDefaultUrl(GameDataStatistics::kDefaultUrl);
}

}  // namespace swish
