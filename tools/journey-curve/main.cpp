// How hard each journey level is, measured headless on its real court through the real pointer
// path: the bot plays every level from its countdown to its result, at each skill and seed, with
// the starting ball and (for the stronger hand) the level's recommended ball fully upgraded.
//
//   journey-curve [--levels 1-60] [--skills 0.6,0.9] [--seeds 1,2,3] [--minutes 6] [--follow-hint]
//       --follow-hint: the bot banks as a person would, at the bank-shot hint's mark (no bank plan)
//   journey-curve bank
//       goals, bank shots and clean goals of the 0.6 and 0.9 hands at a few spots, aiming at the
//       ring and at the board's bank point
//
// A limit offer is declined, so a pass needs the level's own allowance. Prints one row a level:
// pass rate and mean stars per skill. The numbers are what levels.json is tuned by.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "core/Random.h"
#include "flow/GameCatalogues.h"
#include "flow/PlayerServices.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelGuides.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelModeController.h"
#include "journey/LevelScene.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "player/UserData.h"
#include "rewards/RewardCatalogues.h"
#include "shooting/SwipeBot.h"

using namespace swish;

namespace {

constexpr float k_Dt = 1.0f / 60.0f;

struct Args {
    int from = 1, to = 0;
    std::vector<float> skills{0.6f, 0.9f};
    std::vector<std::uint64_t> seeds{1, 2, 3};
    double minutes = 6.0;
    bool followHint = false;
};

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

struct Result {
    bool passed = false;
    int stars = 0;
    int score = 0;
    bool finished = false;  // reached a result within the time
};

// One level, one hand, one seed, on a fresh engine and an in-memory store.
Result PlayOnce(int levelId, float skill, std::uint64_t seed, bool recommended, double minutes, bool followHint) {
    PrefStore store;
    PlayerPrefs::Use(&store);
    Time::Reset();
    Input::Reset();
    Random::Seed(seed);
    Screen::width = 640;
    Screen::height = 960;
    Result r;
    {
        Engine engine;
        engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        GameObject* global = PlayerServices::Create();
        AddRewardServices(*global);
        engine.Frame(k_Dt);
        const LevelProfile* level = Level::all().Find(levelId);
        UserData* user = UserData::share;
        // The player has reached the level: a level that matches the journey so far.
        user->SetLv(std::max(1, levelId / 3));
        if (recommended && level->recommendBall)
            if (const BallProfile* ball = Ball::GetProfileByName(level->recommendBallName)) {
                ball->SetOwned(true);
                ball->SetLevel(ball->MaxLevel());
                Ball::Equip(*ball);
            }
        if (level->hasGuide) LevelGuides::Finish(level->guideId);
        LevelLauncher::Select(levelId);
        LevelScene::Register();
        LevelScene::startScreenOnArrival = false;
        engine.LoadScene(LevelLauncher::k_Scene);
        engine.Frame(k_Dt);
        engine.Frame(k_Dt);
        GameObject* hand = GameObject::Create("Bot");
        auto* bot = hand->AddComponent<SwipeBot>();
        bot->skill = skill;
        bot->followHint = followHint;
        LevelModeController* c = LevelModeController::Instance();
        bot->bankIntent = [c] { return c->BotWantsBank(); };
        const int frames = static_cast<int>(minutes * 60.0 / k_Dt);
        for (int i = 0; i < frames && c && c->result() == LevelResult::None; ++i) {
            engine.Frame(k_Dt);
            if (c->ExtraOffered()) c->DeclineExtra();
        }
        if (c) {
            r.finished = c->result() != LevelResult::None;
            r.passed = c->result() == LevelResult::Pass;
            r.stars = r.passed ? c->star() : 0;
            r.score = c->Score();
            if (std::getenv("JOURNEY_CURVE_DETAIL")) {
                std::fprintf(stderr, "level %d skill %.1f seed %llu: %s score %d stars %d shots %d goals %d banks %d;", levelId,
                             skill, static_cast<unsigned long long>(seed), r.passed ? "pass" : "fail", r.score, c->star(),
                             c->Player()->shots, c->Player()->goals, c->Player()->boardGoals);
                if (followHint) std::fprintf(stderr, " swipes by the hint %d;", bot->hintSwipes());
                for (const LevelTarget& t : c->targets())
                    std::fprintf(stderr, " %s %d/%d", k_LevelTargetTypeNames[static_cast<int>(t.type)], t.progress, t.value);
                std::fprintf(stderr, "\n");
            }
        }
    }
    PlayerPrefs::Use(nullptr);
    return r;
}

// Goals of the hand at one spot over 30 throws, aimed at the ring or banked off the board.
void ProbeBank(float z, float angle, bool bank, float skill, std::uint64_t seed) {
    PrefStore store;
    PlayerPrefs::Use(&store);
    Time::Reset();
    Input::Reset();
    Random::Seed(seed);
    Screen::width = 640;
    Screen::height = 960;
    {
        Engine engine;
        engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        GameObject* global = PlayerServices::Create();
        AddRewardServices(*global);
        engine.Frame(k_Dt);
        static LevelProfile probe;
        probe = LevelProfile();
        probe.levelId = 60;
        probe.limit.type = GameLimitType::BALL;
        probe.limit.limitBall = 30;
        probe.shootPos.type = ShootPointType::CUSTOM;
        ShootPoint p;
        p.z = z;
        p.angle = angle;
        probe.shootPos.points = {p};
        LevelTarget t;
        t.type = LevelTargetType::BACKBOARD_GOALS;
        t.value = 99;
        probe.targets = {t};
        probe.starScores = {1000, 2000, 3000};
        LevelScene::pendingLevel = &probe;
        LevelScene::Register();
        LevelScene::startScreenOnArrival = false;
        engine.LoadScene(LevelLauncher::k_Scene);
        engine.Frame(k_Dt);
        engine.Frame(k_Dt);
        auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();
        bot->skill = skill;
        bot->bankIntent = [bank] { return bank; };
        LevelModeController* c = LevelModeController::Instance();
        for (int i = 0; i < 60 * 60 * 4 && c->result() == LevelResult::None && !c->ExtraOffered(); ++i) engine.Frame(k_Dt);
        std::printf("skill %.1f z %.1f angle %3.0f %-5s: goals %d, banks %d, clean %d of %d\n", skill, z, angle,
                    bank ? "bank" : "ring",
                    c->Player()->goals, c->Player()->boardGoals, c->Player()->clearGoals, c->Player()->shots);
        LevelScene::pendingLevel = nullptr;
    }
    PlayerPrefs::Use(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (argc > 1 && std::string(argv[1]) == "bank") {
        Localization::Load("en");
        GameCatalogues::LoadAll();
        RewardCatalogues::Load();
        for (float skill : {0.6f, 0.9f})
            for (float z : {2.5f, 3.3f, 4.2f, 5.5f})
                for (float angle : {0.0f, 30.0f, -50.0f})
                    for (bool bank : {false, true}) ProbeBank(z, angle, bank, skill, 1);
        return 0;
    }
    for (int i = 1; i < argc; i += 2) {
        if (std::string(argv[i]) == "--follow-hint") {
            a.followHint = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) break;
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--levels") {
            const auto dash = v.find('-');
            a.from = std::atoi(v.substr(0, dash).c_str());
            a.to = dash == std::string::npos ? a.from : std::atoi(v.substr(dash + 1).c_str());
        } else if (k == "--skills") {
            a.skills.clear();
            for (const auto& s : Split(v)) a.skills.push_back(std::strtof(s.c_str(), nullptr));
        } else if (k == "--seeds") {
            a.seeds.clear();
            for (const auto& s : Split(v)) a.seeds.push_back(std::strtoull(s.c_str(), nullptr, 10));
        } else if (k == "--minutes") {
            a.minutes = std::atof(v.c_str());
        } else {
            std::fprintf(stderr, "usage: journey-curve [--levels A-B] [--skills 0.6,0.9] [--seeds 1,2,3] [--minutes M] [--follow-hint]\n");
            return 2;
        }
    }
    Localization::Load("en");
    GameCatalogues::LoadAll();
    RewardCatalogues::Load();
    if (a.to <= 0) a.to = static_cast<int>(Level::all().Count());
    std::printf("%-6s %-10s", "level", "limit");
    for (float s : a.skills) std::printf("  skill %.1f pass  stars", s);
    std::printf("  (%zu seeds)\n", a.seeds.size());
    for (int id = a.from; id <= a.to; ++id) {
        const LevelProfile* level = Level::all().Find(id);
        if (!level) continue;
        const char* limit = level->limit.type == GameLimitType::TIME ? "time" : level->limit.type == GameLimitType::BALL ? "balls" : "time+balls";
        std::printf("%-6d %-10s", id, limit);
        for (float skill : a.skills) {
            int passes = 0, stars = 0;
            // The stronger hand plays with the recommended ball, as a player who follows the tip.
            const bool recommended = skill >= 0.85f;
            for (std::uint64_t seed : a.seeds) {
                const Result r = PlayOnce(id, skill, seed, recommended, a.minutes, a.followHint);
                passes += r.passed;
                stars += r.stars;
            }
            std::printf("  %10d/%zu %6.1f", passes, a.seeds.size(), static_cast<double>(stars) / a.seeds.size());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
