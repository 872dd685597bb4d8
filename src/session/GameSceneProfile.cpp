/*
 * Holds the court list read from configuration and the stored classic difficulty of each court's
 * computer opponent. LoadConfig checks the list and puts it in a function-local static; Awake
 * copies it into an assistant that has no profiles yet, so loading has to come first. The lookups
 * return pointers into that copy, valid only while its vector is unchanged. Difficulty lives in
 * the preference store, not in the profile, which is why const methods can change it.
 */
#include "session/GameSceneProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerConfig.h"

namespace swish {

namespace {
std::vector<GameSceneProfile>& Courts() {
    static std::vector<GameSceneProfile> v;
    return v;
}

VsSceneConfig ReadVsConfig(const ConfigNode& n) {
    VsSceneConfig c;
    c.gameTime = n["gameTime"].Int();
    if (c.gameTime <= 0) n["gameTime"].Fail("expected a match length in seconds above 0");
    c.entryFee = ReadGameMoney(n["entryFee"]);
    c.prize = ReadGameMoney(n["prize"]);
    const ConfigNode ai = n["aiDiff"];
    c.aiDiff.minDiff = ai["minDiff"].Float();
    c.aiDiff.decDiff = ai["decDiff"].Float();
    c.aiDiff.incDiff = ai["incDiff"].Float();
    if (c.aiDiff.minDiff < 0.0f || c.aiDiff.minDiff > 1.0f) ai["minDiff"].Fail("expected a difficulty from 0 to 1");
    if (c.aiDiff.decDiff < 0.0f || c.aiDiff.decDiff > 1.0f) ai["decDiff"].Fail("expected a step from 0 to 1");
    if (c.aiDiff.incDiff < 0.0f || c.aiDiff.incDiff > 1.0f) ai["incDiff"].Fail("expected a step from 0 to 1");
    return c;
}
}  // namespace

float GameSceneProfile::ClassicAIDiff() const {
    // The configured minDiff is the starting value, not a floor: losses can take the stored value
    // below it, down to 0.
    const float v = PlayerPrefs::GetFloat("ClassicAI_" + SceneName(), classicCfg.aiDiff.minDiff);
    // A damaged stored value must not give an opponent outside the rule's range.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : classicCfg.aiDiff.minDiff;
}

void GameSceneProfile::SetClassicAIDiff(float value) const {
    // The finite check comes first because clamp lets NaN through.
    PlayerPrefs::SetFloat("ClassicAI_" + SceneName(), std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f));
}

void GameSceneProfile::RecordClassicResult(bool playerWon) const {
    // With 0.5 stored, a win at incDiff 0.1 stores 0.6; from 0.95 the same win is cut to 1.
    SetClassicAIDiff(ClassicAIDiff() + (playerWon ? classicCfg.aiDiff.incDiff : -classicCfg.aiDiff.decDiff));
}

void GameSceneAssistant::Awake() {
    RegisterShare(this);
    if (sceneProfiles.empty()) sceneProfiles = Courts();
}

const GameSceneProfile* GameSceneAssistant::GetGameSceneProfileByType(GameSceneType t) const {
    for (const auto& p : sceneProfiles)
        if (p.type == t) return &p;
    return nullptr;
}

const GameSceneProfile* GameSceneAssistant::GetGameSceneProfileByStage(int stage) const {
    // Walks down to the nearest court opened at or before the stage. With courts at 1 and 10,
    // stage 12 tries 12, 11 and 10; a stage below 1 finds nothing.
    for (int s = stage; s >= 1; --s)
        for (const auto& p : sceneProfiles)
            if (p.unlockStage == s) return &p;
    return nullptr;
}

void GameSceneAssistant::LoadConfig(const ConfigNode& root) {
    std::vector<GameSceneProfile> courts;
    const ConfigNode list = root["courts"];
    for (const auto& n : list.Items()) {
        GameSceneProfile p;
        p.type = static_cast<GameSceneType>(
            n["type"].OneOf(std::vector<std::string>(k_GameSceneTypeNames.begin(), k_GameSceneTypeNames.end())));
        for (const auto& other : courts)
            if (other.type == p.type) n["type"].Fail("expected each court once");
        p.title = n.String("title", "");
        p.sp = n.String("sp", "");
        p.unlockStage = n["unlockStage"].Int();
        if (p.unlockStage < 1) n["unlockStage"].Fail("expected a journey level id of at least 1");
        // Strictly rising stages mean no two courts share one, so the search by stage has a single
        // answer.
        if (!courts.empty() && p.unlockStage <= courts.back().unlockStage)
            n["unlockStage"].Fail("expected a stage above the previous court's");
        p.classicCfg = ReadVsConfig(n["classicCfg"]);
        p.tourCfg = ReadVsConfig(n["tourCfg"]);
        courts.push_back(p);
    }
    // With duplicates refused above, the full count means each court is present.
    if (courts.size() != k_GameSceneTypeNames.size()) list.Fail("expected one profile for each court S1 … S5");
    if (courts.front().unlockStage != 1) list[0]["unlockStage"].Fail("expected 1: the first court serves the journey from its start");
    Courts() = std::move(courts);
}

const std::vector<GameSceneProfile>& GameSceneAssistant::ConfiguredCourts() { return Courts(); }

}  // namespace swish
