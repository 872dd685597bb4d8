// config-check: loads every configuration file of assets/config and every localisation table the
// way the game does (the player's world, then the rewards, which name its items, the shooter and
// court tuning, the texts) and prints what it found: counts, then the
// journey level by level. With --json it prints one object that maps each catalogue's name to its
// number of entries. A broken file prints the loader's message and exits with status 1.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "balls/Ball.h"
#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "flow/GameCatalogues.h"
#include "journey/LevelAssistant.h"
#include "modes/single/SingleModeController.h"
#include "platform/assets/Config.h"
#include "platform/l10n/Localization.h"
#include "progression/EnergyAssistant.h"
#include "rewards/RewardCatalogues.h"
#include "shooting/CourtBuilder.h"
#include "tutorial/NewGuideController.h"

using namespace swish;

namespace {

// These four tables are indexed by the enum's integer value with no range check, so their order
// has to follow the enums exactly. A new enumerator needs its name here at the same position, or
// the lookup reads the wrong entry or past the end.
const char* const kLimitNames[] = {"NONE", "TIME", "BALL", "TIME_BALL"};
const char* const kSpotNames[] = {"RANDOM", "FREE_THROW", "TWO_POINT", "THREE_POINT", "CUSTOM"};
const char* const kBoardNames[] = {"NONE", "TYPE_HORIZANTAL", "TYPE_VERTICAL", "TYPE_CIRCLE", "TYPE_S"};
const char* const kBasketNames[] = {"NONE", "TYPE_HORIZANTAL", "TYPE_VERTICAL", "TYPE_CIRCLE"};

// Builds the text from the type's name plus only the numbers that type uses. A TIME_BALL limit of
// 60 and 5 gives "TIME_BALL 60s 5 balls", while NONE gives just its name.
std::string Limit(const GameLimit& l) {
    std::ostringstream os;
    os << kLimitNames[static_cast<int>(l.type)];
    if (l.type == GameLimitType::TIME || l.type == GameLimitType::TIME_BALL) os << " " << l.limitTime << "s";
    if (l.type == GameLimitType::BALL || l.type == GameLimitType::TIME_BALL) os << " " << l.limitBall << " balls";
    return os.str();
}

// Merges both count tables into one map, which keeps the names sorted, so the text and the JSON
// list the catalogues in the same order. A name present in both would keep the reward count,
// because the second loop assigns over the first.
std::map<std::string, int> AllCounts() {
    std::map<std::string, int> counts = GameCatalogues::Counts();
    for (const auto& [name, count] : RewardCatalogues::Counts()) counts[name] = count;
    return counts;
}

// Reads the static catalogues and settings that main loads, so it must run after those loads.
void PrintSummary() {
    std::printf("catalogues:\n");
    for (const auto& [name, count] : AllCounts()) std::printf("  %-18s %d\n", name.c_str(), count);
    const UnlockLevels& u = GameManager::ConfiguredUnlockLevels();
    std::printf("unlock levels: ball upgrade %d, versus %d, mini games %d, arcade %d\n", u.ballUpgradeLv, u.pvpUnlockLv,
                u.miniGameUnlockLv, u.arcadeUnlockLv);
    // The line stays open here: the loop appends one "lv:cap" pair per configured level, and the
    // newline that ends it leads the courts heading.
    std::printf("energy: one point every %d s; caps", EnergyAssistant::ConfiguredCD());
    for (const auto& e : EnergyAssistant::ConfiguredLevels()) std::printf(" lv%d:%d", e.lv, e.energyMax);
    std::printf("\ncourts:\n");
    for (const auto& c : GameSceneAssistant::ConfiguredCourts())
        std::printf("  %s from level %d: %ds, fee %d %s, prize %d %s, difficulty %.2f\n", c.SceneName().c_str(), c.unlockStage,
                    c.classicCfg.gameTime, c.classicCfg.entryFee.num, MoneyTypeName(c.classicCfg.entryFee.type),
                    c.classicCfg.prize.num, MoneyTypeName(c.classicCfg.prize.type), c.classicCfg.aiDiff.minDiff);
    std::printf("balls:\n");
    // Power and accuracy are shown as the value at level 1 and at the ball's top level. A rarity
    // other than N or R prints as SR.
    for (const BallProfile* b : Ball::all().All())
        std::printf("  %2d %-8s %-2s lv%-2d %6d %-4s power %d-%d accuracy %d-%d %s\n", b->id, b->itemName.c_str(),
                    b->ralityType == BallRalityType::N ? "N" : b->ralityType == BallRalityType::R ? "R" : "SR", b->unlockLevel,
                    b->price.num, MoneyTypeName(b->price.type), b->GetPower(1), b->GetPower(b->MaxLevel()), b->GetAccuracy(1),
                    b->GetAccuracy(b->MaxLevel()), k_BallExtraPropertyNames[static_cast<int>(b->property.extraProperty.type)]);
    std::printf("levels:\n");
    for (const LevelProfile* p : Level::all().All()) {
        std::string targets;
        // The separator is left out while the string is still empty, so two targets read "A 3, B
        // 2" with no leading comma.
        for (const auto& t : p->targets)
            targets += std::string(targets.empty() ? "" : ", ") + k_LevelTargetTypeNames[static_cast<int>(t.type)] + " " +
                       std::to_string(t.value);
        // The strings built inside this call live until printf returns, which keeps their c_str()
        // pointers valid. Moving one to a pointer declared beforehand would leave it dangling.
        std::printf("  %2d %-22s spots %-11s board %-15s basket %-15s targets %s; stars %d/%d/%d%s%s\n", p->levelId,
                    Limit(p->limit).c_str(), kSpotNames[static_cast<int>(p->shootPos.type)],
                    kBoardNames[static_cast<int>(p->board.cfg.moveType)], kBasketNames[static_cast<int>(p->basket.cfg.moveType)],
                    targets.c_str(), p->starScores[0], p->starScores[1], p->starScores[2],
                    p->recommendBall ? ("; ball " + p->recommendBallName).c_str() : "",
                    p->hasGuide ? ("; guide " + std::to_string(p->guideId)).c_str() : "");
    }
    std::printf("chests after levels:");
    for (const auto* c : LevelStageReward::all().All()) std::printf(" %d", c->levelId);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            // Stepping i here consumes the folder, so the loop does not take it for an option.
            // With no folder after it, --assets falls through to the usage message and status 2.
            Assets::SetRoot(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: config-check [--json] [--assets DIR]\n");
            return 2;
        }
    }
    // Everything loads before anything is printed, so a ConfigError leaves standard output empty,
    // and the first one ends the run without trying the remaining loads.
    try {
        GameCatalogues::LoadAll();
        RewardCatalogues::Load();
        CourtBuilder::LoadConfig();
        SingleModeController::LoadConfig();
        NewGuideController::LoadConfig();
        Localization::Load("en");
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "config-check: %s\n", e.what());
        return 1;
    }
    if (json) {
        // Starting from an explicit object makes an empty result print as {} instead of null.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [name, count] : AllCounts()) out[name] = count;
        std::cout << out.dump(2) << "\n";
    } else {
        PrintSummary();
    }
    return 0;
}
