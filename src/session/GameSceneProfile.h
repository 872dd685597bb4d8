// The five courts: each court's pictures, the journey level from which it is used, and its versus
// and championship settings; and the court catalogue.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Share.h"
#include "platform/assets/Config.h"
#include "platform/runtime/Behaviour.h"
#include "session/VsSceneConfig.h"

namespace swish {

// The name of the value is also the name of the court's scene.
enum class GameSceneType : int { S1 = 0, S2 = 1, S3 = 2, S4 = 3, S5 = 4 };
inline constexpr std::array<const char*, 5> k_GameSceneTypeNames = {"S1", "S2", "S3", "S4", "S5"};
inline std::string GameSceneTypeName(GameSceneType t) { return k_GameSceneTypeNames[static_cast<int>(t)]; }

class GameSceneProfile {
public:
    GameSceneType type = GameSceneType::S1;
    std::string title;  // picture name; "Sprite/" + it is also a localisation key
    std::string sp;     // court illustration
    int unlockStage = 1;
    VsSceneConfig classicCfg;
    VsSceneConfig tourCfg;

    // The court's stored opponent difficulty ("ClassicAI_S1" …), minDiff until first stored;
    // written clamped to 0..1.
    float ClassicAIDiff() const;
    void SetClassicAIDiff(float value) const;
    // After a classic versus match: a human win raises the difficulty by incDiff, anything else
    // (a loss; a tie never ends a match) lowers it by decDiff.
    void RecordClassicResult(bool playerWon) const;
    std::string SceneName() const { return GameSceneTypeName(type); }
};

class GameSceneAssistant : public Behaviour, public SharedInstance<GameSceneAssistant> {
public:
    std::vector<GameSceneProfile> sceneProfiles;

    // Takes the configured courts (LoadConfig) when its own list is empty.
    void Awake() override;
    void OnDestroy() override { UnregisterShare(this); }

    const GameSceneProfile* GetGameSceneProfileByType(GameSceneType t) const;
    // The court of the nearest unlock stage at or below `stage`; nullptr for stage <= 0.
    const GameSceneProfile* GetGameSceneProfileByStage(int stage) const;

    // courts.json: one profile per court, each court exactly once.
    static void LoadConfig(const ConfigNode& root);
    static const std::vector<GameSceneProfile>& ConfiguredCourts();
};

}  // namespace swish
