// Usage statistics posted to the game's statistics server: one check-in that gives the device an
// account number, then a report when a journey level ends, a versus match ends, a purchase is
// started or a currency balance is written. Each report is a URL-encoded form with one field,
// "content", holding a JSON object with one member named by the report kind. Only the check-in's
// answer is read; network failures are logged (once per kind of failure) and otherwise ignored.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/Share.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

// What the reports read from the player's record; the player data fills it in.
struct StatisticsSnapshot {
    int energy = 0;        // energy count
    int coin = 0;
    int cash = 0;
    int token = 0;
    int currentStage = 0;  // the journey's current stage
};

class GameDataStatistics : public Behaviour, public SharedInstance<GameDataStatistics> {
public:
    // The account number, shared with the versus player manager's PlayerId.
    static inline const std::string k_PlayerId = "k_PlayerId";
    static constexpr const char* kPath = "/index.php?/app/courtstar/v1";
    static constexpr const char* kDefaultUrl = "http://127.0.0.1:8787/index.php?/app/courtstar/v1";
    static constexpr const char* kUrlVariable = "SWISH_STATS_URL";

    // Registered by the player data; reports that need it are dropped (with a log line) without it.
    static inline std::function<StatisticsSnapshot()> snapshotSource;

    // The address for this run: `option` (--stats-url) when given, else $SWISH_STATS_URL, else
    // none: statistics are off unless asked for.
    static std::string ResolveUrl(const std::string& option);
    // The account number a check-in answer hands out, or nothing (with the reason) for an answer
    // that is not JSON, a refusal, or no usable number.
    static std::optional<int> ReadCheckInAnswer(const std::string& text, std::string* why = nullptr);
    // The address new instances post to.
    static void SetDefaultUrl(std::string url);

    // Makes the uploader's scene object, kept across scene loads; the existing one when there is one.
    static GameDataStatistics* Create();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static int PlayerId();

    void Login(const std::string& platform, const std::string& channel, const std::string& version);
    void Login();
    void StageData(bool passed, int stageId);
    void PvpData(bool win);
    void PurchaseData(const std::string& orderId, float price);
    void BaseData();

    // The JSON text of each report, as posted.
    static std::string CheckinJson(const std::string& platform, const std::string& channel,
                                   const std::string& version, const std::string& osVersion);
    static std::string EnterJson(int account);
    static std::string StageJson(int account, bool passed, int stageId, const StatisticsSnapshot& s);
    static std::string PvpJson(int account, bool win);
    static std::string BuyJson(int account, const StatisticsSnapshot& s, float price, const std::string& itemId);
    static std::string InfoJson(int account, const StatisticsSnapshot& s);
    static std::string OperatingSystem();

    const std::string& url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    // Seconds on a steady clock, for spacing out failure lines; tests replace it.
    static inline std::function<double()> clock;
    // A failure of one kind is logged at most once in this many seconds.
    static constexpr double k_FailureLogSeconds = 60.0;
    // Every kind of failure may be logged again at once (a fresh session; tests).
    static void ForgetLoggedFailures();
    // Request time limits; tests shorten them.
    // The server answers with a few short JSON fields; anything near this size is not its answer.
    WebRequestOptions requestOptions{.maxBodyBytes = 64u << 10};

private:
    // The check-in's answer is handled when the request completes, even while the game is closing
    // and the uploader is gone: an account the server gave is never lost.
    void CheckIn(WebRequest::Form form);
    static void OnCheckInAnswer(WebRequest& request, const std::string& url, const WebRequestOptions& options);
    static void Send(const std::string& url, const std::string& json, const WebRequestOptions& options);
    static void LogOutcome(const WebRequest& request);
    void Post(const std::string& json);
    bool Snapshot(StatisticsSnapshot& out, const char* report) const;

    std::string _url;
};

}  // namespace swish
