/*
 * Builds JSON reports and posts them as form fields, with the player's account number deciding
 * what may be sent. Start logs in: without a stored account it checks in, stores the number from
 * the answer and then posts the "enter" report; with one it posts "enter" directly. The other
 * reports are dropped while the account is 0. Reports that need balances also ask snapshotSource
 * for them. An empty address turns posting off, and the completion handlers are static so they can
 * outlive the uploader.
 */
#include "bridge/GameDataStatistics.h"

#include <sys/utsname.h>

#include <chrono>
#include <charconv>
#include <map>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "bridge/GameSDKManager.h"
#include "core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"

namespace swish {

namespace {

// Shared by all requests of the process, since the handlers that use it have no uploader to keep
// it in.
std::map<WebError, double>& LoggedFailures() {
    static std::map<WebError, double> failures;
    return failures;
}

std::string& DefaultUrl() {
    static std::string url = GameDataStatistics::kDefaultUrl;
    return url;
}

using Json = nlohmann::ordered_json;

// Gives compact text with members in insertion order, such as {"enter":{"account":7}}. Bytes that
// are not valid UTF-8 are replaced; the default handling would throw on them.
std::string Wrap(const char* kind, Json body) {
    Json root = Json::object();
    root[kind] = std::move(body);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A price such as 0.99f written as 0.99, not as the nearest double of the float.
double PriceNumber(float price) {
    char text[32];
    // to_chars writes the shortest digits that read back as the same float, here "0.99", and
    // parsing those as a double avoids the 0.9900000095 a plain conversion would give.
    auto [end, ec] = std::to_chars(text, text + sizeof text, price);
    double value = 0.0;
    std::from_chars(text, end, value);
    return value;
}

}  // namespace

std::string GameDataStatistics::ResolveUrl(const std::string& option) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(kUrlVariable); env && *env) return env;
    return "";
}

void GameDataStatistics::SetDefaultUrl(std::string url) { DefaultUrl() = std::move(url); }

GameDataStatistics* GameDataStatistics::Create() {
    if (share) return share;
    GameObject* go = GameObject::Create("GameDataStatistics");
    GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<GameDataStatistics>();
}

void GameDataStatistics::Awake() {
    RegisterShare(this);
    // An address given through SetUrl before Awake is kept. Changing the default later does not
    // reach an uploader that already has its address.
    if (_url.empty()) _url = DefaultUrl();
}

void GameDataStatistics::Start() { Login("android", "googleplay", GameSDKManager::GetVersionName()); }

void GameDataStatistics::OnDestroy() { UnregisterShare(this); }

// 0 stands for no account yet, which is why a check-in answer with 0 is refused.
int GameDataStatistics::PlayerId() { return PlayerPrefs::GetInt(k_PlayerId, 0); }

std::string GameDataStatistics::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string GameDataStatistics::CheckinJson(const std::string& platform, const std::string& channel,
                                            const std::string& version, const std::string& osVersion) {
    Json b = Json::object();
    b["account"] = 0;
    b["platform"] = platform;
    b["channel"] = channel;
    b["version"] = version;
    b["osversion"] = osVersion;
    return Wrap("checkin", std::move(b));
}

std::string GameDataStatistics::EnterJson(int account) {
    Json b = Json::object();
    b["account"] = account;
    return Wrap("enter", std::move(b));
}

std::string GameDataStatistics::StageJson(int account, bool passed, int stageId, const StatisticsSnapshot& s) {
    Json b = Json::object();
    b["account"] = account;
    // "finish" is 0 for a passed level and 1 for a failed one; PvpJson codes a win and a loss the
    // same way.
    b["finish"] = passed ? 0 : 1;
    b["stage"] = stageId;
    // Energy goes only with a failure. "lateststage" goes only with a pass of the journey's
    // current stage: passing stage 3 while the journey stands at 8 sends neither.
    if (!passed) b["energy"] = s.energy;
    else if (stageId == s.currentStage) b["lateststage"] = s.currentStage;
    return Wrap("stage", std::move(b));
}

std::string GameDataStatistics::PvpJson(int account, bool win) {
    Json b = Json::object();
    b["account"] = account;
    b["finish"] = win ? 0 : 1;
    return Wrap("pvp", std::move(b));
}

std::string GameDataStatistics::BuyJson(int account, const StatisticsSnapshot& s, float price,
                                        const std::string& itemId) {
    Json b = Json::object();
    b["account"] = account;
    // The "pre" values are the balances in the snapshot, read when the purchase is started and not
    // when it succeeds.
    b["preenergy"] = s.energy;
    b["precoin"] = s.coin;
    b["precash"] = s.cash;
    b["token"] = s.token;
    b["price"] = PriceNumber(price);
    b["itemid"] = itemId;
    return Wrap("buy", std::move(b));
}

std::string GameDataStatistics::InfoJson(int account, const StatisticsSnapshot& s) {
    Json b = Json::object();
    b["account"] = account;
    b["energy"] = s.energy;
    b["coin"] = s.coin;
    b["cash"] = s.cash;
    b["token"] = s.token;
    return Wrap("info", std::move(b));
}

void GameDataStatistics::Login(const std::string& platform, const std::string& channel, const std::string& version) {
    DebugLine("Version:", version);
    if (_url.empty()) return;  // statistics are off
    // Checking in again would ask for a second account, so a known player only announces the start
    // of play.
    if (PlayerId() != 0) {
        Login();
        return;
    }
    const std::string json = CheckinJson(platform, channel, version, OperatingSystem());
    DebugLine("Login Data = ", json);
    CheckIn({{"content", json}});
}

void GameDataStatistics::Login() { Post(EnterJson(PlayerId())); }

bool GameDataStatistics::Snapshot(StatisticsSnapshot& out, const char* report) const {
    // Without a source the report is dropped, as zeros would look like real balances.
    if (!snapshotSource) {
        LogLine("statistics: no player data for the \"", report, "\" report; not sent");
        return false;
    }
    out = snapshotSource();
    return true;
}

void GameDataStatistics::StageData(bool passed, int stageId) {
    StatisticsSnapshot s;
    // The account is tested first, so a player without one causes neither a snapshot nor a log
    // line.
    if (PlayerId() == 0 || !Snapshot(s, "stage")) return;
    Post(StageJson(PlayerId(), passed, stageId, s));
}

void GameDataStatistics::PvpData(bool win) {
    if (PlayerId() == 0) return;
    Post(PvpJson(PlayerId(), win));
}

void GameDataStatistics::PurchaseData(const std::string& orderId, float price) {
    StatisticsSnapshot s;
    if (PlayerId() == 0 || !Snapshot(s, "buy")) return;
    Post(BuyJson(PlayerId(), s, price, orderId));
}

void GameDataStatistics::BaseData() {
    StatisticsSnapshot s;
    if (PlayerId() == 0 || !Snapshot(s, "info")) return;
    Post(InfoJson(PlayerId(), s));
}

void GameDataStatistics::Post(const std::string& json) {
    if (!_url.empty()) Send(_url, json, requestOptions);
}

void GameDataStatistics::Send(const std::string& url, const std::string& json, const WebRequestOptions& options) {
    WebRequest::Post(url, {{"content", json}}, options)->OnComplete([](WebRequest& r) { LogOutcome(r); });
}

// Failures repeat while the server is away: one line per kind of failure a minute says enough,
// and still shows a server that came back and went away again.
void GameDataStatistics::LogOutcome(const WebRequest& request) {
    if (request.error().empty()) {
        DebugLine(request.textPrefix());
        return;
    }
    std::map<WebError, double>& lastLogged = LoggedFailures();
    // A steady clock is used because a change of the system time must not stretch or cut the
    // interval.
    const double now = clock ? clock()
                             : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const auto it = lastLogged.find(request.errorKind());
    // The interval runs from the last line written, not the last failure: after a line at second
    // 10, one at 65 is silent and one at 70 is logged.
    if (it != lastLogged.end() && now - it->second < k_FailureLogSeconds) return;
    lastLogged[request.errorKind()] = now;
    LogLine("statistics: ", request.error(), " (", request.url(), "); the same failure is not logged again for a minute");
}

void GameDataStatistics::ForgetLoggedFailures() { LoggedFailures().clear(); }

void GameDataStatistics::CheckIn(WebRequest::Form form) {
    // Copies are captured in place of the uploader, which may be destroyed before the answer
    // comes.
    const std::string url = _url;
    const WebRequestOptions options = requestOptions;
    WebRequest::Post(url, form, options)->OnComplete([url, options](WebRequest& r) { OnCheckInAnswer(r, url, options); });
}

void GameDataStatistics::OnCheckInAnswer(WebRequest& request, const std::string& url, const WebRequestOptions& options) {
    LogOutcome(request);
    if (!request.error().empty()) return;
    std::string why;
    const std::optional<int> account = ReadCheckInAnswer(request.text(), &why);
    if (!account) {
        Log("statistics: " + why + "; no account");
        return;
    }
    PlayerPrefs::SetInt(k_PlayerId, *account);
    // Written at once: the answer may be the last thing the closing game hears.
    PlayerPrefs::Save();
    // Posted straight to the address the check-in used, since there may be no uploader left to go
    // through.
    Send(url, EnterJson(*account), options);
}

std::optional<int> GameDataStatistics::ReadCheckInAnswer(const std::string& text, std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<int> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // With exceptions turned off, text that does not parse gives a discarded value, which the next
    // line tests.
    const auto answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return fail("the check-in answer is not a JSON object");
    const auto ec = answer.find("ec");
    // "ec" has to be the integer 0; a missing field or the string "0" counts as a refusal.
    if (ec == answer.end() || !ec->is_number_integer() || ec->get<long long>() != 0) return fail("the check-in was refused");
    const auto account = answer.find("account");
    // The range is checked on the wide value before it is narrowed, so 4294967297 is refused and
    // does not turn into account 1.
    if (account == answer.end() || !account->is_number_integer() || account->get<long long>() <= 0 ||
        account->get<long long>() > INT32_MAX)
        return fail("the check-in answer has no usable account number");
    return static_cast<int>(account->get<long long>());
}

}  // namespace swish
