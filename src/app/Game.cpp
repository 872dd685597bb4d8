#include "app/Game.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include <unistd.h>

#include "app/Display.h"
#include "app/Drive.h"
#include "app/FrameTimes.h"
#include "app/ReplayFile.h"
#include "bridge/BridgeSession.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/RegularFile.h"
#include "core/StartupTrace.h"
#include "flow/GameCatalogues.h"
#include "flow/GameStart.h"
#include "flow/PlayModes.h"
#include "platform/assets/Config.h"
#include "platform/audio/AudioDevice.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/input/Letterbox.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputScript.h"
#include "platform/l10n/Localization.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Window.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Presentation.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/MemoryUse.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiSystem.h"
#include "player/UserData.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameSceneManager.h"
#include "session/PlayOutcome.h"
#include "shooting/GoalReplay.h"
#include "shooting/SwipeBot.h"
#include "shooting/SwipeSensitivity.h"

namespace swish {

namespace {

// The scene a run starts in when nothing asks for another; an empty court until the game's own
// scenes are registered.
constexpr const char* kBootScene = "Boot";

// Exit statuses beyond those of a bad command line (2) and a broken configuration (3).
constexpr int k_ExitAlreadyRunning = 4;
constexpr int k_ExitNotSaved = 5;

// The report's "frameTimes": the run's frame times on the wall clock.
nlohmann::ordered_json FrameTimesJson(const FrameTimes& times) {
    const auto summary = [](const FrameTimes::Summary& s) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["count"] = s.count;
        j["medianMs"] = s.medianMs;
        j["p90Ms"] = s.p90Ms;
        j["p99Ms"] = s.p99Ms;
        j["maxMs"] = s.maxMs;
        j["overBudgetPercent"] = s.overBudgetPercent;
        return j;
    };
    nlohmann::ordered_json j = summary(times.work());
    j["steadyMaxMs"] = times.steadyMaxMs();
    if (const auto intervals = times.intervals()) j["intervals"] = summary(*intervals);
    return j;
}

// Measured, not simulated, like the frame times: only given when asked for, so that the reports of
// two runs of one seed still compare whole.
nlohmann::ordered_json MemoryJson() {
    const MemoryUse use = MemoryUse::Now();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["residentKiB"] = use.residentKiB;
    j["peakResidentKiB"] = use.peakResidentKiB;
    j["heapKiB"] = use.heapKiB;
    return j;
}

nlohmann::ordered_json ReportJson(long frames, double simulated, const Engine& engine, const FrameTimes& times,
                                  bool withMemory) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    report["frames"] = frames;
    report["simulatedSeconds"] = simulated;
    report["scene"] = engine.activeScene();
    report["frameTimes"] = FrameTimesJson(times);
    if (withMemory) report["memory"] = MemoryJson();
    const nlohmann::ordered_json sections = StateReport::Collect();
    for (const auto& [k, v] : sections.items()) report[k] = v;
    return report;
}

bool WriteReport(const std::string& file, long frames, double simulated, const Engine& engine, const FrameTimes& times,
                 bool withMemory) {
    const nlohmann::ordered_json report = ReportJson(frames, simulated, engine, times, withMemory);
    std::ofstream out(file);
    if (!out) return false;
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

// The report as the driver's one line; with `sections`, only those of its keys.
std::string ReportLine(const std::vector<std::string>& sections, long frames, double simulated, const Engine& engine,
                       const FrameTimes& times, bool withMemory) {
    nlohmann::ordered_json report = ReportJson(frames, simulated, engine, times, withMemory);
    if (!sections.empty()) {
        nlohmann::ordered_json kept = nlohmann::ordered_json::object();
        for (const std::string& name : sections)
            if (report.contains(name)) kept[name] = report[name];
        report = std::move(kept);
    }
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Where saved data and assets come from; false (with a message) when a given folder is unusable.
bool ApplyFolders(const Options& o) {
    std::error_code ec;
    if (!o.dataDir.empty()) SetDataDirectory(std::filesystem::absolute(o.dataDir, ec));
    if (!o.assetsDir.empty()) {
        const std::filesystem::path assets = std::filesystem::absolute(o.assetsDir, ec);
        if (!std::filesystem::is_directory(assets, ec)) {
            std::fprintf(stderr, "swish: --assets: no asset folder at %s\n", o.assetsDir.c_str());
            return false;
        }
        Assets::SetRoot(assets);
    }
    return true;
}

// One copy of the game per data folder: a second copy would read the store at its start and write
// its stale values over the first one's progress. The lock is held until the process ends. A folder
// that cannot hold a lock (it cannot be made or written) has nothing to protect: the run goes on and
// plays from memory. False, with the one line (and in a window the same message box), when another
// copy plays there.
bool LockDataFolder(const Options& o, std::optional<DataFolderLock>& lock) {
    const std::filesystem::path folder = DataDirectory();
    lock.emplace(DataFolderLock::Take(folder));
    if (lock->state() != DataFolderLock::State::HeldElsewhere) return true;
    std::string line = "the game is already running on the data folder " + folder.string();
    if (lock->holder() > 0) line += " (process " + std::to_string(lock->holder()) + ")";
    line += "; close it first, or play another save with --data-dir";
    std::fprintf(stderr, "swish: %s\n", line.c_str());
    if (!o.headless) ShowErrorBox("Swish is already running", "The game is already running on this save:\n" +
                                                                  folder.string() + "\n\nClose it first.");
    return false;
}

// The preference store for one run: opened before the first scene, written every frame by the
// engine, and closed (flushed and checkpointed) after the report is written. A replay plays against
// a copy in memory of the save its recording started from, and never touches the player's file.
class StoreSession {
public:
    StoreSession(Engine& engine, const std::map<std::string, PrefValue>* scratch)
        : _store(scratch ? std::make_unique<PrefStore>(*scratch) : std::make_unique<PrefStore>(PrefsFilePath())),
          _binding(engine), _atStart(_store->values()) {
        PlayerPrefs::Use(_store.get());
        _pathSection = StateReport::AddSection("prefsPath", [this] {
            return nlohmann::ordered_json(_store->persistent() ? _store->path().string() : std::string());
        });
        _valuesSection = StateReport::AddSection("prefs", [this] { return ValuesJson(); });
        if (_store->savingFails())
            std::fprintf(stderr, "swish: progress cannot be saved: %s cannot be written; the game keeps trying\n",
                         _store->path().c_str());
    }
    ~StoreSession() {
        StateReport::RemoveSection(_pathSection);
        StateReport::RemoveSection(_valuesSection);
        PlayerPrefs::Use(nullptr);
    }
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // The save as the run found it (a recording keeps it for its replay).
    const std::map<std::string, PrefValue>& atStart() const { return _atStart; }
    PrefStore& store() { return *_store; }
    // Writes what is left and says whether the save holds the whole run (a store in memory by
    // design, a replay's, always does).
    bool SavedEverything() {
        _store->Flush();
        _store->WaitIdle();
        return !_store->savingFails();
    }

private:
    nlohmann::ordered_json ValuesJson() const {
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        for (const auto& [key, value] : _store->values()) {
            if (const int* i = std::get_if<int>(&value)) {
                values[key] = *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                // Through the float's shortest text, so 0.1f reads 0.1 rather than 0.10000000149.
                const std::string text = FloatText(*f);
                double shortest = 0.0;
                if (std::isfinite(*f) && std::from_chars(text.data(), text.data() + text.size(), shortest).ec == std::errc())
                    values[key] = shortest;
                else
                    values[key] = text;  // JSON has no infinity
            } else {
                values[key] = std::get<std::string>(value);
            }
        }
        return values;
    }
    static std::string FloatText(float f) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, f);
        return std::string(text, ec == std::errc() ? end : text);
    }

    std::unique_ptr<PrefStore> _store;
    PrefStoreBinding _binding;
    std::map<std::string, PrefValue> _atStart;
    int _pathSection = 0, _valuesSection = 0;
};

// The native host and the statistics address of this run, and the bridge's services.
std::optional<BridgeSession> OpenBridge(const Options& o, bool replaying) {
    std::string error;
    // A replay's analytics were the recorded run's: they are not appended to the player's log again.
    const std::filesystem::path analytics = replaying ? std::filesystem::path() : DataDirectory() / "analytics.jsonl";
    auto session = BridgeSession::Open(o.nativeHost, o.statsUrl, analytics, error);
    if (!session) std::fprintf(stderr, "swish: %s\n", error.c_str());
    else BridgeSession::CreateServices();
    return session;
}

// How long a windowed game waits before it loads the transfer library on the side: past the logo
// and the first menu, whose frames it would slow.
constexpr double k_LoadNetworkAfterSeconds = 3.0;

// The window and renderer, unless the run is headless (which never touches the video system).
bool OpenDisplay(Engine& engine, const Options& o, std::unique_ptr<DisplaySession>& display) {
    if (o.headless) {
        if (o.canvas) {
            // Laid out as a window of that size would be: the same resolution rule, the same screen.
            const glm::ivec2 window{o.canvas->first, o.canvas->second};
            GameSceneManager::screenSize = [window] { return std::make_pair(window.x, window.y); };
            GameSceneManager::setResolution = [](int w, int h) {
                const glm::ivec2 screen = Letterbox::LimitShape({w, h});
                Screen::width = screen.x;
                Screen::height = screen.y;
            };
            const glm::ivec2 screen = Letterbox::ScreenFor(window);
            Screen::width = screen.x;
            Screen::height = screen.y;
        }
        if (o.screenshot.empty()) return true;
        std::fprintf(stderr, "swish: --screenshot needs a window: drop --headless (SDL_VIDEODRIVER=offscreen needs no display)\n");
        return false;
    }
    std::string error;
    display = DisplaySession::Open(engine, o, error);
    if (!display) {
        std::fprintf(stderr, "swish: cannot open the window: %s (use --headless to run without one)\n", error.c_str());
        return false;
    }
    // A player's game talks to its servers sooner or later: have the library ready by then, loaded
    // once the first screens are up so that it takes nothing from them.
    engine.AddHook(EnginePhase::EndOfFrame, [loaded = false]() mutable {
        if (loaded || Time::unscaledTime < k_LoadNetworkAfterSeconds) return;
        loaded = true;
        WebRequests::LoadAhead();
    });
    return true;
}

// With --clock the wall clock is the run's own: it starts at the given moment, before any service
// reads it, and moves on with each frame's real time, so days, refills and cooldowns repeat exactly.
class WallClockSession {
public:
    explicit WallClockSession(const Options& o) : _fixed(o.clock.has_value()) {
        if (_fixed) Clock::Freeze(*o.clock);
        _section = StateReport::AddSection("clock", [] { return nlohmann::ordered_json(DateText::Format(Clock::Now())); });
    }
    void Attach(Engine& engine) {
        if (_fixed) engine.AddHook(EnginePhase::Input, [] { Clock::Advance(Time::unscaledDeltaTime); }, -1000);
    }
    ~WallClockSession() {
        StateReport::RemoveSection(_section);
        if (_fixed) Clock::Set(nullptr);
    }
    WallClockSession(const WallClockSession&) = delete;
    WallClockSession& operator=(const WallClockSession&) = delete;

private:
    bool _fixed;
    int _section = 0;
};

// SIGINT and SIGTERM end the run between frames, the way closing the window does: the frame in
// hand finishes, the store is flushed and checkpointed, and the report is written. Before the
// first frame there is nothing to keep (the save is as it was found), and start-up may be held in
// a call that never looks at a flag, so a stop then ends the process at once.
class StopSignals {
public:
    StopSignals() {
        struct sigaction action {};
        action.sa_handler = [](int signal) {
            s_signal = signal;
            if (!s_playing) _exit(128 + signal);
        };
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_oldInt);
        sigaction(SIGTERM, &action, &_oldTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_oldInt, nullptr);
        sigaction(SIGTERM, &_oldTerm, nullptr);
        s_signal = 0;
        s_playing = 0;
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static int received() { return s_signal; }
    // From the first frame on, a stop waits for the frame in hand.
    static void Playing() { s_playing = 1; }

private:
    static inline volatile std::sig_atomic_t s_signal = 0;
    static inline volatile std::sig_atomic_t s_playing = 0;
    struct sigaction _oldInt {}, _oldTerm {};
};

// A headless bot run with no --frames (and no driver) plays one way to play to its end: it stops a little after the
// result screen shows, so the report holds the result, and never runs past a long simulated cap
// (a bot stuck on a screen it cannot leave). --frames, when given, decides alone.
class BotRunEnd {
public:
    static constexpr double k_AfterResultSeconds = 2.0;
    static constexpr double k_CapSeconds = 30.0 * 60.0;

    explicit BotRunEnd(const Options& o) : _active(o.headless && o.bot && o.frames < 0 && !o.drive) {
        if (_active) _handle = PlayOutcome::resultShown.Add([this](const std::string&) {
            if (!_endAt) _endAt = _now + k_AfterResultSeconds;
            // The hand rests, so the run ends on the result it reached rather than on the next
            // screen the result's button leads to.
            if (Engine* e = Engine::current())
                if (SwipeBot* bot = e->FindObjectOfType<SwipeBot>()) bot->SetEnabled(false);
        });
    }
    ~BotRunEnd() {
        if (_handle) PlayOutcome::resultShown.Remove(_handle);
    }
    BotRunEnd(const BotRunEnd&) = delete;
    BotRunEnd& operator=(const BotRunEnd&) = delete;

    // Whether the run ends now, `simulated` seconds in.
    bool Done(double simulated) {
        _now = simulated;
        if (!_active) return false;
        if (simulated >= k_CapSeconds) {
            if (!_capped) std::fprintf(stderr, "swish: the bot run reached no result in %.0f simulated seconds; ending it\n", k_CapSeconds);
            _capped = true;
            return true;
        }
        return _endAt && simulated >= *_endAt;
    }

private:
    bool _active;
    bool _capped = false;
    double _now = 0.0;
    std::optional<double> _endAt;
    EventHandle _handle = 0;
};

// The swipe sensitivity of the run: --sensitivity when given; else 1.0 when the swipes come from
// the computer hand or a script (recorded swipes and bot results must not change with a stored
// setting); else the player's own. Nothing of it is stored.
class SensitivitySession {
public:
    SensitivitySession(const Options& o, bool scripted) {
        if (o.sensitivity)
            SwipeSensitivity::SetRunValue(*o.sensitivity);
        else if (o.bot || scripted)
            SwipeSensitivity::SetRunValue(SwipeSensitivity::k_Default);
        // What the run plays at and what the player has stored.
        _section = StateReport::AddSection("sensitivity", [] {
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            j["current"] = Rounded(SwipeSensitivity::Current());
            j["stored"] = Rounded(SwipeSensitivity::Stored());
            return j;
        });
    }
    // What the run's swipes were first read at (a recording keeps it for its replay). The store
    // is open by then.
    float atStart() const { return _atStart.value_or(SwipeSensitivity::Current()); }
    void Started() { _atStart = SwipeSensitivity::Current(); }
    ~SensitivitySession() {
        StateReport::RemoveSection(_section);
        SwipeSensitivity::SetRunValue(std::nullopt);
    }
    SensitivitySession(const SensitivitySession&) = delete;
    SensitivitySession& operator=(const SensitivitySession&) = delete;

private:
    // The setting is on a 0.1 grid; the report says 1.3, not 1.2999999523.
    static double Rounded(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }
    int _section = 0;
    std::optional<float> _atStart;
};

// The scene the run opens and who plays it: --scene names a scene, --mode a way to play, and with
// neither the game starts at its logo and goes on to the menu. --bot hands the swipes (and the
// marked controls) to the computer, through the same pointer input a person uses.
bool StartPlay(Engine& engine, const Options& o) {
    StartRequest request;
    request.scene = o.scene;
    request.mode = o.mode;
    request.args = o.playArgs;
    request.bot = o.bot;
    std::string error;
    const std::optional<std::string> first = GameStart::FirstScene(request, error);
    if (!first) {
        std::fprintf(stderr, "swish: %s\n", error.c_str());
        return false;
    }
    engine.LoadScene(*first);
    if (o.bot) {
        GameObject* bot = GameObject::Create("Bot");
        GameObject::DontDestroyOnLoad(bot);
        auto* hand = bot->AddComponent<SwipeBot>();
        hand->skill = *o.bot;
        hand->followHint = o.botFollowHint;
        // A run that banks by the hint says how many of its swipes did.
        if (o.botFollowHint)
            StateReport::AddSection("bot", [] {
                const SwipeBot* hand = Engine::current() ? Engine::current()->FindObjectOfType<SwipeBot>() : nullptr;
                if (!hand) return nlohmann::ordered_json::object();
                return nlohmann::ordered_json{{"skill", std::round(static_cast<double>(hand->skill) * 100.0) / 100.0},
                                              {"followHint", hand->followHint},
                                              {"swipes", hand->swipes()}, {"hintSwipes", hand->hintSwipes()}};
            });
    }
    return true;
}

// --replay: the recording replaces the options that shaped its run, once it proves to be whole and
// made with these catalogues. --record: a run without a seed or a clock gets them, so it can be
// played again. False (with a message) when the recording cannot be played.
bool PrepareRecording(Options& o, std::optional<ReplayFile>& replay) {
    if (!o.replay.empty()) {
        std::string error;
        replay = ReplayFile::Load(o.replay, error);
        if (!replay) {
            std::fprintf(stderr, "swish: --replay: %s\n", error.c_str());
            return false;
        }
        const std::string here = Assets::CatalogueVersion();
        if (replay->catalogue != here) {
            std::fprintf(stderr, "swish: --replay: %s was recorded with other game data (catalogue %s, this game has %s)\n",
                         o.replay.c_str(), replay->catalogue.c_str(), here.c_str());
            return false;
        }
        o.seed = replay->seed;
        o.seedGiven = true;
        o.clock = replay->clockStart;
        o.scene = replay->scene;
        o.mode = replay->mode;
        o.playArgs = replay->args;
        o.fixedDt = replay->fixedDt;
        o.bot.reset();
        // Its swipes are read as they were when it was recorded.
        o.sensitivity = replay->sensitivity.value_or(SwipeSensitivity::k_Default);
        if (o.frames < 0 || o.frames > replay->input.frames) o.frames = replay->input.frames;
    }
    if (!o.record.empty()) {
        // Said before anything plays: a recording replaces only a plain file.
        if (!IsRegularFileOrAbsent(o.record)) {
            std::fprintf(stderr, "swish: --record: %s is not a regular file; it is left alone\n", o.record.c_str());
            return false;
        }
        if (!o.seedGiven) {
            std::random_device device;
            o.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
            o.seedGiven = true;
        }
        // The game's clock then moves with the frames, as with --clock.
        if (!o.clock) o.clock = Clock::Now();
    }
    return true;
}

bool SaveRecording(const Options& o, const ReplayFile* replayed, const InputRecorder& recorder, float sensitivity,
                   const std::map<std::string, PrefValue>& saveAtStart) {
    ReplayFile file;
    file.catalogue = Assets::CatalogueVersion();
    file.seed = o.seed;
    file.clockStart = o.clock.value_or(0);
    file.scene = o.scene;
    file.mode = o.mode;
    file.args = o.playArgs;
    file.fixedDt = o.fixedDt;
    file.bot = replayed ? replayed->bot : o.bot;
    file.watchLastGoal = GoalReplay::offered;
    file.sensitivity = sensitivity;
    file.input = recorder.recording();
    file.save = saveAtStart;
    std::string error;
    if (file.Save(o.record, error)) return true;
    std::fprintf(stderr, "swish: --record: %s\n", error.c_str());
    return false;
}

int Run(Options o, const std::function<void(long)>& beforeFrame) {
    const StopSignals signals;  // from the start: a stop during start-up still ends cleanly
    // Taken first, so that nothing but the answers ever reaches the driver.
    std::FILE* answers = o.drive ? DriveChannel::TakeStandardOutput() : nullptr;
    if (o.drive && !answers) {
        std::fprintf(stderr, "swish: --drive: standard output cannot be kept for the answers\n");
        return 2;
    }
    if (!ApplyFolders(o)) return 2;
    std::optional<ReplayFile> replay;
    if (!PrepareRecording(o, replay)) return 2;
    // A replay plays against the save its recording started from, in memory; one made before
    // recordings carried it, against a copy of the player's save as it is now. Either way the
    // player's folder is only read, so a replay needs no lock and may run beside the game.
    std::optional<std::map<std::string, PrefValue>> scratchSave;
    std::optional<DataFolderLock> folderLock;
    if (replay) {
        scratchSave = replay->save;
        if (!scratchSave) scratchSave = PrefStore::ReadFile(DataDirectoryPath() / "prefs.db").value_or(std::map<std::string, PrefValue>{});
    } else if (!LockDataFolder(o, folderLock)) {
        return k_ExitAlreadyRunning;
    }
    if (o.seedGiven) Random::Seed(o.seed);
    WallClockSession wallClock(o);
    // Pictures painted in code are kept between runs, so a start reads them instead of painting.
    PictureCache::SetFolder(CacheDirectoryPath() / "pictures");

    std::optional<InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = InputScript::Load(o.script, &error);
        if (!script) {
            std::fprintf(stderr, "swish: %s\n", error.c_str());
            return 2;
        }
    }

    SensitivitySession sensitivity(o, script.has_value());
    Engine engine;
    // A fixed step is simulated, not measured: a long one cannot be a stall, so it is not cut.
    if (o.fixedDt > Time::maximumDeltaTime) Time::maximumDeltaTime = static_cast<float>(o.fixedDt);
    wallClock.Attach(engine);
    StoreSession store(engine, replay ? &*scratchSave : nullptr);
    sensitivity.Started();
    Localization::Load("en");
    GameCatalogues::LoadAll();
    RewardCatalogues::Load();
    const std::optional<BridgeSession> bridge = OpenBridge(o, replay.has_value());
    if (!bridge) return 2;
    Engine::RegisterScene(kBootScene, [] {});
    // Known before the game's pictures are registered: without a window they are painted only if
    // something ever asks for their pixels (a headless run never does).
    SetFramesShown(!o.headless);
    GameStart::RegisterGame();
    // Headless runs are silent unless a sound output (such as OpenAL's wave-file writer) is set up.
    if (o.headless && !std::getenv("ALSOFT_CONF")) AudioDevice::SetSilent(true);

    long frames = 0;
    std::optional<InputPlayback> playback;
    if (replay) playback.emplace(std::move(replay->input));
    std::optional<InputRecorder> recorder;
    if (!o.record.empty()) recorder.emplace();
    StopSignals::Playing();
    if (const int signal = StopSignals::received()) return 128 + signal;
    const double dt = o.fixedDt > 0.0 ? o.fixedDt : 1.0 / Screen::targetFrameRate;
    double simulated = 0.0;
    FrameTimes frameTimes;
    std::optional<DriveChannel> drive;
    if (o.drive)
        drive.emplace(stdin, answers, [&](const std::vector<std::string>& sections) {
            return ReportLine(sections, frames, simulated, engine, frameTimes, o.reportMemory);
        });
    engine.AddHook(EnginePhase::Input, [&] {
        Input::BeginFrame();
        if (script) script->Deliver(Time::unscaledTime);
        if (playback) playback->DeliverFrame(frames);
        if (drive) drive->FeedInput();
    });

    std::unique_ptr<DisplaySession> display;
    if (!OpenDisplay(engine, o, display)) return 1;
    // Without a display nothing draws the UI, and building its triangles is most of a headless
    // frame.
    SetUiDrawListWanted(display != nullptr);
    SetFramesShown(display != nullptr);
    // The last goal's replay is for someone watching; a replay offers it as its run did, so a
    // press on it plays back alike.
    GoalReplay::offered = replay ? replay->watchLastGoal : display != nullptr;

    if (!StartPlay(engine, o)) return 2;

    BotRunEnd botEnd(o);
    using clock = std::chrono::steady_clock;
    auto last = clock::now(), lastStart = last;
    while (!engine.quitRequested() && !StopSignals::received() && (o.frames < 0 || frames < o.frames) &&
           !botEnd.Done(simulated)) {
        if (drive && !drive->BeforeFrame(frames)) break;
        if (display && display->WaitWhilePaused()) {
            last = lastStart = clock::now();
            continue;
        }
        float frameDt = static_cast<float>(dt);
        if (o.fixedDt <= 0.0 && !o.headless) {
            const auto now = clock::now();
            frameDt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (playback) {
            frameDt = playback->FrameDt(frames, frameDt);
            playback->BeforeFrame(frames);
        }
        if (beforeFrame) beforeFrame(frames);
        if (recorder) recorder->BeginFrame(frameDt, o.fixedDt <= 0.0);
        const auto frameStart = clock::now();
        if (display && frames > 0) frameTimes.AddInterval(std::chrono::duration<double>(frameStart - lastStart).count());
        lastStart = frameStart;
        engine.Frame(frameDt);
        if (recorder) recorder->EndFrame();
        frameTimes.Add(std::chrono::duration<double>(clock::now() - frameStart).count());
        ++frames;
        simulated += Time::deltaTime;
        if (drive) drive->AfterFrame(frames);
        if (display) display->EndFrame(frames == o.frames || engine.quitRequested());
        if (frames == 1) StartupTrace::Mark("first-frame");
    }
    if (drive) drive->Ended(frames);
    if (!engine.quitRequested()) engine.Quit();

    const bool recorded = !recorder || SaveRecording(o, replay ? &*replay : nullptr, *recorder, sensitivity.atStart(), store.atStart());
    if (!o.report.empty() && !WriteReport(o.report, frames, simulated, engine, frameTimes, o.reportMemory)) {
        std::fprintf(stderr, "swish: cannot write the report to %s\n", o.report.c_str());
        return 1;
    }
    if (!recorded) return 1;
    // A save that took none of the run is not a normal end, though the run played from memory.
    if (!store.SavedEverything()) {
        std::fprintf(stderr, "swish: this run's progress could not be saved: %s cannot be written; it was played from memory\n",
                     store.store().path().c_str());
        return k_ExitNotSaved;
    }
    if (const int signal = StopSignals::received()) return 128 + signal;
    return display && !display->ok() ? 1 : 0;
}

}  // namespace

std::string KnownScenesAndModes() {
    std::string text;
    try {
        GameStart::RegisterScenes();
        text += "\nScenes (--scene): " + GameStart::SceneList() + "\n";
    } catch (const ConfigError& e) {
        text += std::string("\nScenes (--scene): unknown, the assets cannot be read: ") + e.what() + "\n";
    }
    std::string modes;
    for (const std::string& m : PlayModes::Names()) modes += (modes.empty() ? "" : " ") + m;
    text += "Ways to play (--mode): " + modes + "\n";
    return text;
}

int RunGame(const Options& o) { return RunGame(o, nullptr); }

int RunGame(const Options& o, const std::function<void(long)>& beforeFrame) {
    try {
        return Run(o, beforeFrame);
    } catch (const ConfigError& e) {
        // Configuration is part of the game: a broken file is a bug to fix, not something to limp on.
        std::fprintf(stderr, "swish: broken configuration: %s\n", e.what());
        return 3;
    }
}

}  // namespace swish
