/*
 * Reads the shooter, ball and court settings from two config files, checks their ranges and builds
 * the physical court, the ball and the player from them. The settings live in one process-wide
 * state that the accessors fill on first use. Register loads them early and hands the engine a
 * builder for each configured scene, along with the resource builders for balls and players.
 * BuildCourt then starts a fresh physics world and hangs everything on one root, with the board
 * and the basket on separate nodes so that each can move by itself.
 */
#include "shooting/CourtBuilder.h"

#include <cstdio>

#include <cmath>
#include <optional>

#include <glm/gtx/quaternion.hpp>

#include "platform/assets/Config.h"
#include "shooting/GoalReplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloth/Cloth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "shooting/BackboardCanvas.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/EffectPlayer.h"
#include "shooting/HoopCore.h"
#include "shooting/NetCore.h"
#include "shooting/ShootBase.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

constexpr float k_Pi = 3.14159265f;

// The ball has no optional of its own: it is stored together with the shooter, so a filled shooter
// means a filled ball.
struct Loaded {
    std::optional<ShooterTuning> shooter;
    BallTuning ball;
    std::optional<CourtData> court;
};
Loaded& State() {
    static Loaded s;
    return s;
}

std::string FloatText(float v) {
    char text[32];
    // The %g format keeps limits short in messages: 0.2 prints as 0.2, not 0.200000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A value the physics can work with: a bounce that keeps its energy or better, a negative
// friction or a hoop the size of a city make no game, however well the file parses.
float Within(const ConfigNode& n, float lo, float hi) {
    const float v = n.Float();
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(v >= lo && v <= hi)) n.Fail("a number from " + FloatText(lo) + " to " + FloatText(hi));
    return v;
}

PhysicMaterial ReadMaterial(const ConfigNode& n) {
    PhysicMaterial m;
    m.restitution = Within(n["restitution"], 0.0f, 1.0f);
    m.friction = Within(n["friction"], 0.0f, 10.0f);
    // The only optional key of a material; a missing one means no rolling friction.
    m.rollingFriction = n.Has("rollingFriction") ? Within(n["rollingFriction"], 0.0f, 10.0f) : 0.0f;
    return m;
}

// Above 0 and at most `max` (metres for lengths, kilograms for masses).
float Positive(const ConfigNode& parent, const std::string& key, float max = 10000.0f) {
    const ConfigNode n = parent[key];
    const float v = n.Float();
    // Zero is refused, unlike in Within with a lower limit of 0, because these values serve as
    // sizes, masses and divisors.
    if (!(v > 0.0f && v <= max)) n.Fail("a number above 0 and at most " + FloatText(max));
    return v;
}

int WholeWithin(const ConfigNode& parent, const std::string& key, int lo, int hi) {
    const ConfigNode n = parent[key];
    const int v = n.Int();
    if (v < lo || v > hi) n.Fail("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// Positions are relative to the parent, so whatever hangs under the basket or the board moves with
// it.
GameObject* Node(const std::string& name, Transform* parent, const glm::vec3& localPos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = localPos;
    return go;
}

GameObject* Solid(const std::string& name, Transform* parent, const glm::vec3& localPos, const glm::vec3& size,
                  const PhysicMaterial& m, const std::string& tag = "Untagged") {
    GameObject* go = Node(name, parent, localPos);
    go->tag = tag;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(m);
    return go;
}

// Reports contact without pushing the ball. The layer decides whether the aim ray sees it: Default
// for the aim walls, IgnoreRaycast for the goal triggers.
GameObject* Trigger(const std::string& name, Transform* parent, const glm::vec3& localPos, const glm::vec3& size,
                    int layer) {
    GameObject* go = Node(name, parent, localPos);
    go->layer = layer;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
}

EffectPlayer* Effect(const std::string& name, Transform* parent, bool loop = false) {
    GameObject* go = Node(name, parent, glm::vec3(0.0f));
    auto* e = go->AddComponent<EffectPlayer>();
    e->loop = loop;
    return e;
}

// An open cone, wide end up at y = 0, as double-sided triangles.
void ConeMesh(float top, float bottom, float depth, int segments, std::vector<glm::vec3>& v,
              std::vector<unsigned>& idx) {
    // Vertices go in pairs, the top one at 2i and the bottom one at 2i + 1. The indices count from
    // 0, so `v` must be empty on entry.
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * k_Pi * static_cast<float>(i) / static_cast<float>(segments);
        v.emplace_back(top * std::cos(a), 0.0f, top * std::sin(a));
        v.emplace_back(bottom * std::cos(a), -depth, bottom * std::sin(a));
    }
    for (int i = 0; i < segments; ++i) {
        // The modulo closes the cone. With 24 segments the last one joins vertices 46 and 47 to 0
        // and 1, so no seam is left open.
        const unsigned t0 = 2 * i, b0 = 2 * i + 1, t1 = 2 * ((i + 1) % segments), b1 = t1 + 1;
        idx.insert(idx.end(), {t0, b0, b1, t0, b1, t1});
    }
}

}  // namespace

void CourtBuilder::LoadShooterConfig(const ConfigNode& root) {
    const ConfigNode s = root["shooter"];
    ShooterTuning t;
    t.ballRadius = Positive(s, "ballRadius", 1.0f);
    t.distanceMinZ = Positive(s, "distanceMinZ", 100.0f);
    t.distanceMaxZ = Positive(s, "distanceMaxZ", 100.0f);
    // Equal distances pass, giving a range of a single distance.
    if (t.distanceMaxZ < t.distanceMinZ) s["distanceMaxZ"].Fail("a distance not below distanceMinZ");
    t.damping = Positive(s, "damping");
    t.arcShape = s["sin"].Float();
    // The file's key is sin, the field arcShape. Both ends, -1 and 0, are allowed.
    if (t.arcShape < -1.0f || t.arcShape > 0.0f) s["sin"].Fail("a number from -1 to 0");
    t.powerDamping = Within(s["powerDamping"], 0.0f, 100.0f);
    t.dragDamping = Positive(s, "dragDamping");
    t.dragOffset = Positive(s, "dragOffset");
    const ConfigNode swipe = root["swipe"];
    t.rotateDeltaDeg = Positive(swipe, "rotateDeltaDeg");
    // Positive alone would let through anything up to 10000, so the upper limit is tested here.
    if (t.rotateDeltaDeg >= 90.0f) swipe["rotateDeltaDeg"].Fail("an angle below 90 degrees");
    t.angleOffsetMax = swipe["angleOffsetMax"].Float();
    if (t.angleOffsetMax < 0.0f) swipe["angleOffsetMax"].Fail("an angle of at least 0");
    t.damp = Positive(swipe, "damp");
    t.aimGain = Positive(swipe, "aimGain");
    const ConfigNode b = root["ball"];
    BallTuning bt;
    // Sizes the ball's collider and sets how far the bank-shot frame stands off the board. The
    // shooter has a ballRadius key of its own, so a change of ball size has to be made in both.
    bt.radius = Positive(b, "radius", 1.0f);
    bt.mass = Positive(b, "mass", 10.0f);
    bt.material = ReadMaterial(b);
    bt.ccdMotionThreshold = Positive(b, "ccdMotionThreshold");
    bt.ccdSweptRadius = Positive(b, "ccdSweptRadius");
    // Stored only after everything has been read, and both together, as ball() relies on the
    // shooter to tell that the ball is loaded.
    State().shooter = t;
    State().ball = bt;
}

void CourtBuilder::LoadCourtConfig(const ConfigNode& root) {
    const ConfigNode h = root["hoop"];
    CourtData d;
    HoopGeometry& g = d.hoop;
    g.ringHeight = Positive(h, "ringHeight", 20.0f);
    g.ringInnerRadius = Positive(h, "ringInnerRadius", 20.0f);
    g.ringTubeRadius = Positive(h, "ringTubeRadius", 20.0f);
    g.ringSegments = WholeWithin(h, "ringSegments", 8, 256);
    g.ringToBoard = Positive(h, "ringToBoard", 20.0f);
    g.boardWidth = Positive(h, "boardWidth", 20.0f);
    g.boardHeight = Positive(h, "boardHeight", 20.0f);
    g.boardThickness = Positive(h, "boardThickness", 20.0f);
    g.boardBelowRing = Positive(h, "boardBelowRing", 20.0f);
    g.releaseHeight = Positive(h, "releaseHeight", 20.0f);
    g.netDepth = Positive(h, "netDepth", 20.0f);
    // Zero is a valid rise, aiming at the ring's centre itself, so Positive cannot be used here.
    g.aimRise = h["aimRise"].Float();
    if (g.aimRise < 0.0f || g.aimRise > 0.2f) h["aimRise"].Fail("a height from 0 to 0.2 m");
    g.netBottomRadius = Positive(h, "netBottomRadius", 20.0f);
    g.netColumns = WholeWithin(h, "netColumns", 3, 64);
    g.netRows = WholeWithin(h, "netRows", 2, 32);
    const ConfigNode m = root["materials"];
    d.materials.floor = ReadMaterial(m["floor"]);
    d.materials.board = ReadMaterial(m["board"]);
    d.materials.ring = ReadMaterial(m["ring"]);
    d.materials.net = ReadMaterial(m["net"]);
    d.materials.stand = ReadMaterial(m["stand"]);
    d.substeps = WholeWithin(root["physics"], "substeps", 1, 16);
    for (const ConfigNode& c : root["courts"].Items()) d.courts.push_back({c["scene"].String(), c["theme"].String()});
    // Register makes one scene per entry, so an empty list would leave no court to load.
    if (d.courts.empty()) root["courts"].Fail("at least one court");
    State().court = d;
}

void CourtBuilder::LoadConfig() {
    LoadShooterConfig(ConfigFile("config/shooter.json").root());
    LoadCourtConfig(ConfigFile("config/court_geometry.json").root());
}

// Loads on first use and returns a reference into the shared state, so a later load changes the
// values seen through it.
const ShooterTuning& CourtBuilder::shooter() {
    if (!State().shooter) LoadConfig();
    return *State().shooter;
}
const BallTuning& CourtBuilder::ball() {
    // Tests the shooter, since the ball has no loaded flag of its own.
    if (!State().shooter) LoadConfig();
    return State().ball;
}
const CourtData& CourtBuilder::court() {
    // LoadConfig reads both files, so a first call here also replaces shooter values that were
    // loaded on their own before.
    if (!State().court) LoadConfig();
    return *State().court;
}

void CourtBuilder::Register() {
    // Loading here brings a bad config file to light at registration instead of at the first
    // scene.
    LoadConfig();
    for (const CourtTheme& c : court().courts) {
        // Copied because the builder runs long after this loop, when the court list may have been
        // replaced by another load.
        const std::string scene = c.scene;
        Engine::RegisterScene(scene, [scene] {
            BuildCourt(scene);
            // Runs after BuildCourt, so the hook finds the court standing. It is looked up when
            // the scene is built, so it may be set after Register.
            if (furnishScene) furnishScene(scene);
        });
    }
    Resources::Register("Ball", [](Transform* parent) { return MakeBall(parent); });
    Resources::Register("Prefabs/Player", [](Transform* parent) { return MakePlayer(parent); });
    // A trail registered earlier is kept; this plain looping effect only fills the gap.
    if (!Resources::Exists("Ball Trail"))
        Resources::Register("Ball Trail", [](Transform* parent) {
            GameObject* go = GameObject::Create("Ball Trail", parent);
            go->AddComponent<EffectPlayer>()->loop = true;
            return go;
        });
}

// Copies the values, so shooters already made do not follow a later config load. The swipe
// settings apply only to a SwipeShooter; any other shooter gets the common ones.
void CourtBuilder::ApplyTuning(ShootBase& s) {
    const ShooterTuning& t = shooter();
    s.ballRadius = t.ballRadius;
    s._distanceMinZ = t.distanceMinZ;
    s._distanceMaxZ = t.distanceMaxZ;
    s.damping = t.damping;
    s.arcShape = t.arcShape;
    s.powerDamping = t.powerDamping;
    s.dragDamping = t.dragDamping;
    s.dragOffset = t.dragOffset;
    if (auto* swipe = dynamic_cast<SwipeShooter*>(&s)) {
        swipe->rotateDeltaDeg = t.rotateDeltaDeg;
        swipe->angleOffsetMax = t.angleOffsetMax;
        swipe->damp = t.damp;
        swipe->aimGain = t.aimGain;
    }
}

GameObject* CourtBuilder::MakeBall(Transform* parent) {
    const BallTuning& t = ball();
    GameObject* go = GameObject::Create("Ball", parent);
    // The swipe starts on the ball: the aim ray must pass through it to the court behind.
    go->layer = Layers::IgnoreRaycast;
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(t.radius);
    sphere->SetMaterial(t.material);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = t.mass;
    // A fast ball can travel further in one step than the ring or the board is thick. Continuous
    // detection sweeps it along its path so it does not jump through.
    rb->EnableContinuous(t.ccdMotionThreshold, t.ccdSweptRadius);
    go->AddComponent<AudioSource>()->spatial = true;
    GameObject* fire = GameObject::Create("fire", go->transform());
    fire->AddComponent<EffectPlayer>()->loop = true;
    fire->SetActive(false);
    // Added last, when the collider, the body and the audio source are already on the object.
    auto* core = go->AddComponent<BallCore>();
    core->fire = fire;
    return go;
}

GameObject* CourtBuilder::MakePlayer(Transform* parent) {
    GameObject* go = GameObject::Create("Player", parent);
    GameObject* holder = GameObject::Create("BallParent", go->transform());
    // The hook chooses the kind of shooter and may return null; the player then has a holder but
    // no shooter and no tuning.
    ShootBase* s = playerShooter ? playerShooter(go) : go->AddComponent<ShootBase>();
    if (s) {
        ApplyTuning(*s);
        s->ballParent = holder->transform();
    }
    return go;
}

GameObject* CourtBuilder::BuildCourt(const std::string& scene) {
    const CourtData& d = court();
    const HoopGeometry& g = d.hoop;
    const CourtMaterials& m = d.materials;
    // A fresh world before the court's first collider.
    if (PhysicsWorld* world = PhysicsWorld::Fresh()) world->SetSubsteps(d.substeps);

    GameObject* root = GameObject::Create("Court");
    root->AddComponent<GoalReplay>();
    // A scene name that is not in the config still gets a court, under the plain name Court.
    for (const CourtTheme& c : d.courts)
        if (c.scene == scene) root->name = "Court " + c.theme;
    // In court coordinates the floor's top is y = 0: its box is 1 m thick and centred at -0.5. The
    // ring's centre lies over x = z = 0, the shooters stand towards negative z and the board is on
    // the positive side.
    Transform* r = root->transform();

    // The floor runs far out in front of the hoop, where the shooters stand.
    Solid("Floor", r, {0.0f, -0.5f, -8.0f}, {30.0f, 1.0f, 40.0f}, m.floor, "Floor");
    // Invisible walls for the aim ray, behind and beside the hoop; balls pass through them.
    Trigger("AimWall", r, {0.0f, 10.0f, 4.0f}, {40.0f, 20.0f, 0.2f}, Layers::Default);
    // The side walls run from z = -28 to 12, the same stretch as the floor, and cross the 40 m
    // wide back wall at z = 4, which leaves no gap for the aim ray at the corners.
    Trigger("AimWallLeft", r, {-12.0f, 10.0f, -8.0f}, {0.2f, 20.0f, 40.0f}, Layers::Default);
    Trigger("AimWallRight", r, {12.0f, 10.0f, -8.0f}, {0.2f, 20.0f, 40.0f}, Layers::Default);

    GameObject* backboard = Node("Backboard", r, glm::vec3(0.0f));
    Transform* bb = backboard->transform();
    auto* core = backboard->AddComponent<BackboardCore>();
    core->refPoint = Node("RefPoint", bb, {0.0f, g.releaseHeight, 0.0f})->transform();
    // The camera looks 0.3 m under the ring.
    core->cameraLook = Node("CameraLook", bb, {0.0f, g.ringHeight - 0.3f, 0.0f})->transform();

    // The basket: ring, goal triggers and net, around the ring centre.
    GameObject* basket = Node("Basket", bb, {0.0f, g.ringHeight, 0.0f});
    // Ring, triggers, net and bracket all hang under this node, so moving it carries the whole
    // goal along, while the board has a node of its own.
    Transform* bt = basket->transform();
    core->basketTrans = bt;
    core->hoopTrans = Node("HoopCenter", bt, glm::vec3(0.0f))->transform();
    // Lifted above the ring's centre by aimRise, whereas hoopTrans marks the centre itself.
    core->aimTrans = Node("AimPoint", bt, {0.0f, g.aimRise, 0.0f})->transform();

    GameObject* ring = Node("Ring", bt, glm::vec3(0.0f));
    ring->tag = "ring";
    auto* ringShape = ring->AddComponent<CompoundCollider>();
    // Radius of the tube's centre line. An inner radius of 0.225 and a tube of 0.01 give 0.235,
    // and 32 segments are then about 0.046 long each.
    const float rc = g.ringInnerRadius + g.ringTubeRadius;
    const float segment = 2.0f * k_Pi * rc / static_cast<float>(g.ringSegments);
    for (int i = 0; i < g.ringSegments; ++i) {
        // The half step puts each capsule in the middle of its segment; with 8 segments the first
        // sits at 22.5 degrees.
        const float a = 2.0f * k_Pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(g.ringSegments);
        const glm::vec3 pos{rc * std::cos(a), 0.0f, rc * std::sin(a)};
        const glm::vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
        // A capsule stands along y, so it is turned to lie along the ring's tangent.
        const glm::quat rot = glm::rotation(glm::vec3(0, 1, 0), tangent);
        // One tube radius is added at each end for the round caps, so neighbouring capsules join
        // without a gap a ball could catch on.
        ringShape->AddCapsule(pos, rot, g.ringTubeRadius, segment + 2.0f * g.ringTubeRadius);
    }
    ringShape->SetMaterial(m.ring);

    // Only a ball inside the ring's opening reaches the first trigger (the ring keeps any ball
    // outside it too far off), and the second sits inside the net, narrower than the net there.
    Trigger("trigger1", bt, {0.0f, -0.10f, 0.0f}, {0.20f, 0.04f, 0.20f}, Layers::IgnoreRaycast);
    // The triggers span heights of -0.12 to -0.08 and -0.35 to -0.29 from the ring, so they never
    // overlap: a dropping ball meets trigger1 first, one pushed up from below meets trigger2
    // first. Moving or thickening either must keep that order.
    Trigger("trigger2", bt, {0.0f, -0.32f, 0.0f}, {0.16f, 0.06f, 0.16f}, Layers::IgnoreRaycast);

    GameObject* net = Node("Net", bt, glm::vec3(0.0f));
    auto* cloth = net->AddComponent<Cloth>();
    ClothSettings cs;
    cs.columns = g.netColumns;
    cs.rows = g.netRows;
    cs.topRadius = g.ringInnerRadius;
    // 5 mm narrower than the catching cone at the bottom, as the cone is 1 cm wider at the top, so
    // the cloth hangs inside it.
    cs.bottomRadius = g.netBottomRadius - 0.005f;
    cs.depth = g.netDepth;
    cloth->Configure(cs);
    net->AddComponent<NetCore>();
    core->net = net;
    // The cloth is the look; this open cone just outside it is what catches and guides the ball.
    GameObject* catcher = Node("NetCatch", bt, glm::vec3(0.0f));
    // Keeps the invisible cone from stopping the aim ray.
    catcher->layer = Layers::IgnoreRaycast;
    std::vector<glm::vec3> verts;
    std::vector<unsigned> idx;
    // Open at both ends, so the ball is guided through and drops out below. Its 24 sides do not
    // depend on the ring's or the net's own counts.
    ConeMesh(g.ringInnerRadius + 0.01f, g.netBottomRadius, g.netDepth, 24, verts, idx);
    auto* cone = catcher->AddComponent<MeshCollider>();
    cone->SetMesh(std::move(verts), std::move(idx));
    cone->SetMaterial(m.net);

    GameObject* fire = Node("HoopFire", bt, glm::vec3(0.0f));
    fire->AddComponent<EffectPlayer>()->loop = true;
    // The effect loops, so it stays off until something switches it on through hoopFire.
    fire->SetActive(false);
    core->hoopFire = fire;
    GameObject* effects = Node("GoalEffects", bt, glm::vec3(0.0f));
    // The order is normal, board, perfect, the same as in the HoopCore list below; keep the two in
    // step.
    core->goalEffects = {Effect("GoalNormal", effects->transform()), Effect("GoalHitBoard", effects->transform()),
                         Effect("GoalPerfect", effects->transform())};

    GameObject* display = Node("HoopDisplay", bt, glm::vec3(0.0f));
    auto* hoop = display->AddComponent<HoopCore>();
    hoop->_playerTargetPos = core->refPoint;
    hoop->_goalEffects = {Effect("HoopGoalNormal", display->transform()),
                          Effect("HoopGoalHitBoard", display->transform()),
                          Effect("HoopGoalPerfect", display->transform())};
    hoop->_hitEffect = Effect("HoopHit", display->transform());

    // The board: its face stands ringToBoard behind the ring's inner edge.
    const float faceZ = g.ringInnerRadius + g.ringToBoard;
    // The box is placed by its centre. With the ring at 3.05, 0.15 of board below it and a height
    // of 1.05, the centre is at 3.05 - 0.15 + 0.525 = 3.425.
    const glm::vec3 boardPos{0.0f, g.ringHeight - g.boardBelowRing + g.boardHeight * 0.5f, faceZ + g.boardThickness * 0.5f};
    GameObject* board = Solid("Board", bb, boardPos, {g.boardWidth, g.boardHeight, g.boardThickness}, m.board, "Board");
    Transform* bd = board->transform();
    core->boardTrans = bd;
    // In the board's own space the front is on the negative z side, towards the shooters.
    const glm::vec3 face{0.0f, 0.0f, -g.boardThickness * 0.5f};
    // 1 mm in front of the face, since two surfaces in the same plane would flicker.
    GameObject* canvasObj = Node("BoardCanvas", bd, face - glm::vec3(0.0f, 0.0f, 0.001f));
    core->canvas = canvasObj->AddComponent<BackboardCanvas>();
    core->hitEffect = {Effect("HitEffectPlayer", canvasObj->transform()),
                       Effect("HitEffectRival", canvasObj->transform())};
    // The bank-shot frame sits where the centre of a ball touching the face passes, one ball
    // radius out from it: a bounce aimed at the face itself would strike a radius early and high,
    // and carry over the ring.
    GameObject* target = Node("BoardTarget", bd, face - glm::vec3(0.0f, 0.0f, ball().radius));
    // Left unrotated, so its z runs into the board, which BankHint relies on to get from the
    // ball's centre to the face. As a child of the board it follows the board's movement.
    core->tagTrans = target->transform();
    core->hitPoint = Node("HitPoint", target->transform(), glm::vec3(0.0f))->transform();

    // The bracket between the ring and the board, level with the ring's top: a ball wedged
    // between them rests on it and counts as a miss instead of hanging there for ever.
    const float ringBack = rc + g.ringTubeRadius;
    // Its depth is ringToBoard less two tube radii, so the geometry must keep ringToBoard above
    // that. With 0.15 and a tube of 0.01 it is 0.13 deep. The extra millimetre of height lifts its
    // top half a millimetre over the ring's.
    Solid("PlayZone", bt, {0.0f, 0.0f, (ringBack + faceZ) * 0.5f}, {0.30f, 2.0f * g.ringTubeRadius + 0.001f, faceZ - ringBack},
          m.stand);

    // The stand behind the board; a ball can come to rest on its base.
    const float standZ = faceZ + g.boardThickness + 0.9f;
    // The stand hangs under the backboard root, not the board, so it stays put when the board or
    // the basket moves. The pole reaches from the floor to 0.3 m above the ring.
    Solid("Pole", bb, {0.0f, (g.ringHeight + 0.3f) * 0.5f, standZ}, {0.18f, g.ringHeight + 0.3f, 0.18f}, m.stand);
    // Runs from the board's back to the pole's centre line, at the height of the board's middle;
    // standZ makes that 0.9 m whatever the board's thickness.
    Solid("Arm", bb, {0.0f, boardPos.y, (faceZ + g.boardThickness + standZ) * 0.5f},
          {0.12f, 0.12f, standZ - faceZ - g.boardThickness}, m.stand);
    // Rests on the floor, from y = 0 to 0.3, and shares its name with the bracket at the ring, the
    // other place where a ball can come to rest.
    Solid("PlayZone", bb, {0.0f, 0.15f, standZ + 0.2f}, {1.2f, 0.3f, 1.4f}, m.stand);
    return root;
}

}  // namespace swish
