// Builds the court from data: the floor, the hoop to real measurements (ring, board, net, goal
// triggers, stand) with the names and tags the contact rules test, the surfaces the aim ray hits,
// and the backboard's named frames. Also makes the ball and shooter templates from their tuning,
// and registers the court scenes "S1" … "S5" and the templates "Ball", "Prefabs/Player" and
// "Ball Trail".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"

namespace swish {

class GameObject;
class ShootBase;
class Transform;
class ConfigNode;

struct ShooterTuning {
    float ballRadius = 0.12f;
    float distanceMinZ = 1.0f;
    float distanceMaxZ = 7.17f;
    float damping = 8.0f;
    float arcShape = -1.0f;  // stored as "sin"
    float powerDamping = 20.0f;
    float dragDamping = 20.0f;
    float dragOffset = 0.4f;
    // The player's swipe: the aim cone, the largest direction error and the turn rate.
    float rotateDeltaDeg = 15.0f;
    float angleOffsetMax = 3.0f;
    float damp = 1.0f;
    float aimGain = 1.0f;
};

struct BallTuning {
    float radius = 0.12f;
    float mass = 0.6f;
    PhysicMaterial material{0.85f, 0.5f, 0.015f};
    float ccdMotionThreshold = 0.06f;
    float ccdSweptRadius = 0.108f;
};

struct HoopGeometry {
    float ringHeight = 3.05f;
    float ringInnerRadius = 0.225f;
    float ringTubeRadius = 0.0095f;
    int ringSegments = 24;
    float ringToBoard = 0.15f;  // ring's inner edge to the board's face
    float boardWidth = 1.8f;
    float boardHeight = 1.05f;
    float boardThickness = 0.05f;
    float boardBelowRing = 0.15f;  // the board's lower edge under the ring plane
    float releaseHeight = 2.5f;    // height of the shooters' origin: where balls are held
    float netDepth = 0.4f;
    float aimRise = 0.0f;          // the solver's aim point above the ring centre
    float netBottomRadius = 0.13f;
    int netColumns = 16;
    int netRows = 7;
};

struct CourtMaterials {
    PhysicMaterial floor{1.0f, 0.6f, 0.0f};
    PhysicMaterial board{0.9f, 0.4f, 0.0f};
    PhysicMaterial ring{0.7f, 0.3f, 0.0f};
    PhysicMaterial net{0.1f, 0.6f, 0.0f};
    PhysicMaterial stand{0.5f, 0.8f, 0.02f};
};

struct CourtTheme {
    std::string scene;
    std::string theme;
};

struct CourtData {
    HoopGeometry hoop;
    CourtMaterials materials;
    // Physics ticks per fixed step: short ticks keep bounces off the floor, rim and board true.
    int substeps = 4;
    std::vector<CourtTheme> courts;
};

class CourtBuilder {
public:
    // Reads assets/config/shooter.json and court_geometry.json; throws ConfigError naming the file
    // and field when one is broken. Read on first use when nobody loaded them before.
    static void LoadConfig();
    static void LoadShooterConfig(const ConfigNode& root);
    static void LoadCourtConfig(const ConfigNode& root);
    static const ShooterTuning& shooter();
    static const BallTuning& ball();
    static const CourtData& court();

    // Loads the configuration and registers the court scenes and the templates.
    static void Register();

    // Builds the court of `scene` in the running engine; returns its root object "Court".
    static GameObject* BuildCourt(const std::string& scene);
    static GameObject* MakeBall(Transform* parent);
    // The shooter: an object "Player" with its ball holder "BallParent" and the tuning values.
    static GameObject* MakePlayer(Transform* parent);
    static void ApplyTuning(ShootBase& shooter);

    // Which shooter the "Prefabs/Player" template carries; the base shooter until the swipe
    // shooter sets itself here.
    static inline std::function<ShootBase*(GameObject*)> playerShooter;
    // What else stands in a court scene "S1" … "S5" once its court is built (the camera, the
    // creator of the mode controller); set by the game's start-up, nothing for a bare court.
    static inline std::function<void(const std::string& scene)> furnishScene;
};

}  // namespace swish
