// The platform bridge for one run of the game: picks the native host (--native-host), the
// statistics address (--stats-url or $SWISH_STATS_URL) and makes the bridge's two services.
// Ending the session puts the offline host back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace swish {

class BridgeSession {
public:
    // `nativeHost`: "desktop" (also when empty) or "offline"; anything else sets `error` and
    // gives nothing. `analyticsFile` is where the desktop host appends analytics lines.
    static std::optional<BridgeSession> Open(const std::string& nativeHost, const std::string& statsUrl,
                                             const std::filesystem::path& analyticsFile, std::string& error);

    // Makes the bridge's scene objects in the running engine (once; later calls do nothing).
    static void CreateServices();

    BridgeSession(BridgeSession&& other) noexcept : _open(std::exchange(other._open, false)) {}
    BridgeSession& operator=(BridgeSession&&) = delete;
    BridgeSession(const BridgeSession&) = delete;
    ~BridgeSession();

private:
    BridgeSession() = default;
    bool _open = false;
};

}  // namespace swish
