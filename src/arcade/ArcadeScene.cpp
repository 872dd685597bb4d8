/*
 * Builds the playable arcade machine as a tree of objects: cabinet, display, basket, camera, hand
 * with balls, screens and run controller. Register only hands the engine a builder, and Build does
 * the work in one pass. The helpers above it make the repeated pieces, pairing a collider with a
 * look, a collider alone, or a look alone. The parts are then joined by plain pointers, so each
 * has to exist before the part that refers to it: the ring before the shooter, the dressed display
 * before its captions, and the shooter and basket before the controller takes them.
 */
#include "arcade/ArcadeScene.h"

#include <array>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "arcade/ArcadeBall.h"
#include "arcade/ArcadeBot.h"
#include "arcade/ArcadeMachineArt.h"
#include "arcade/ArcadeMachineDisplay.h"
#include "arcade/ArcadeModeController.h"
#include "arcade/ArcadeModeUIManager.h"
#include "arcade/ArcadeShooter.h"
#include "audio/AudioAssistant.h"
#include "platform/audio/AudioSource.h"
#include "platform/cloth/Cloth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/l10n/Localization.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "shooting/GoalReplay.h"
#include "shooting/NetCore.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

constexpr float k_Pi = 3.14159265358979f;
constexpr float k_RingTube = 0.012f;
// Depth and lower radius are used both by the cloth that is seen and by the cone that catches the
// ball, so the two keep the same shape.
constexpr float k_NetDepth = 0.34f;
constexpr float k_NetBottom = 0.12f;

const PhysicMaterial k_Ramp{0.55f, 0.5f, 0.02f};
const PhysicMaterial k_Cabinet{0.5f, 0.4f, 0.0f};
const PhysicMaterial k_Board{0.75f, 0.4f, 0.0f};
const PhysicMaterial k_RingMaterial{0.6f, 0.3f, 0.0f};
const PhysicMaterial k_NetMaterial{0.1f, 0.6f, 0.0f};
const PhysicMaterial k_BallMaterial{0.8f, 0.5f, 0.015f};

// The position is local to the parent. With a null parent, as for the camera and the hand, it is a
// position in the scene.
GameObject* Node(const std::string& name, Transform* parent, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go;
}

// A solid part of the cabinet with its look.
GameObject* Solid(const std::string& name, Transform* parent, glm::vec3 at, glm::vec3 size, const PhysicMaterial& m,
                  unsigned colour, const std::string& tag = "Untagged", glm::vec3 euler = glm::vec3(0.0f)) {
    // Collider and panel get the same size, so the ball bounces where the surface is seen. The
    // angles are in degrees.
    GameObject* go = Node(name, parent, at);
    go->tag = tag;
    go->layer = ArcadeScene::k_MachineLayer;
    go->transform()->SetLocalEulerAngles(euler);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(m);
    arcade_art::Panel(go->transform(), size, colour);
    return go;
}

// Has no look of its own. The caller picks the layer by whether the aim ray should meet it: the
// default layer for the aim plane, the ignored one for the goal triggers.
GameObject* Trigger(const std::string& name, Transform* parent, glm::vec3 at, glm::vec3 size, int layer) {
    GameObject* go = Node(name, parent, at);
    go->layer = layer;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
}

// Only a lit panel: no collider is added here, so the strips can overlap walls and board without
// changing a bounce.
void Neon(Transform* parent, glm::vec3 at, glm::vec3 size, unsigned colour) {
    GameObject* go = Node("Neon", parent, at);
    arcade_art::Panel(go->transform(), size, colour, 1.0f);
}

// An open cone, wide end up at y = 0: what catches and guides the ball under the ring.
void Cone(float top, float bottom, float depth, int segments, std::vector<glm::vec3>& v, std::vector<unsigned>& idx) {
    // Vertices go in as pairs, top at 2i and bottom at 2i + 1. The indices count from zero, so
    // both vectors must come in empty.
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * k_Pi * static_cast<float>(i) / static_cast<float>(segments);
        v.emplace_back(top * std::cos(a), 0.0f, top * std::sin(a));
        v.emplace_back(bottom * std::cos(a), -depth, bottom * std::sin(a));
    }
    // Two triangles per side. The modulo closes the loop: with 24 segments the last side joins
    // vertices 46 and 47 back to 0 and 1.
    for (int i = 0; i < segments; ++i) {
        const unsigned t0 = 2 * i, b0 = 2 * i + 1, t1 = 2 * ((i + 1) % segments), b1 = t1 + 1;
        idx.insert(idx.end(), {t0, b0, b1, t0, b1, t1});
    }
}

// For a circle the y curve is a quarter swing away from x: the pair reads (0, 1) at time 0, (1, 0)
// at 0.25 and (0, -1) at 0.5. Otherwise both axes share one curve, and the straight waves pass a
// zero reach for the axis that is not wanted.
MoveCurve2D Wave(float ax, float ay, bool circle) {
    MoveCurve2D c;
    // One full swing per unit of path time, smooth at the turns.
    c.curveX = AnimationCurve::Smooth({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}}, WrapMode::Loop);
    c.curveY = circle ? AnimationCurve::Smooth({{0.0f, 1.0f}, {0.25f, 0.0f}, {0.5f, -1.0f}, {0.75f, 0.0f}, {1.0f, 1.0f}}, WrapMode::Loop)
                      : c.curveX;
    c.rect = {ax, ay};
    return c;
}

// The three windows' captions, kept over the machine's display on the screen.
class DisplayCaptions : public Behaviour {
public:
    // Paired by index: label i belongs to window i. An entry that is null on either side is
    // skipped.
    std::array<Transform*, 3> windows{};
    std::array<Text*, 3> labels{};
    void LateUpdate() override {
        for (std::size_t i = 0; i < 3; ++i) {
            Transform* w = windows[i];
            if (!w || !labels[i]) continue;
            // Projects a point 0.15 below the window's position, every frame, so a caption stays
            // put on the machine whatever the screen's shape.
            const glm::vec2 at = Camera::MainWorldToScreen(w->position() - glm::vec3(0.0f, 0.15f, 0.0f));
            labels[i]->transform()->localPosition = glm::vec3(at, 0.0f);
        }
    }
};

// Needs a display that is already dressed, because the windows are looked up by name among its
// children.
void Captions(ArcadeModeUIManager* ui, Transform* display) {
    if (!ui) return;
    Transform* root = ui->transform();
    GameObject* holder = UiKit::Fill(root, "DisplayCaptions");
    // First among its siblings, so the other interface elements under the same root are drawn over
    // the captions.
    holder->transform()->SetSiblingIndex(0);
    auto* captions = holder->AddComponent<DisplayCaptions>();
    const std::array<const char*, 3> names = {"TargetWindow", "ScoreWindow", "TimeWindow"};
    const std::array<const char*, 3> keys = {"TARGET", "SCORE", "TIME"};
    for (std::size_t i = 0; i < 3; ++i) {
        Text* t = UiKit::Label(holder->transform(), keys[i], Localization::Text(std::string("Text/Arcade/") + keys[i]), 16,
                               {0.0f, 0.0f}, {120, 22}, {0, 0}, TextAnchor::MiddleCenter, UiColor::TextSecondary, true);
        // LateUpdate places the pivot, so the pivot has to be the middle of the label for the
        // caption to be centred under its window.
        t->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        captions->labels[i] = t;
        if (Transform* w = display->Find(names[i])) captions->windows[i] = w;
    }
}

}  // namespace

void ArcadeScene::Register() {
    Engine::RegisterScene(k_Scene, [] { Build(); });
}

// Leaves a complete scene behind, with nothing to be wired later. The order of the blocks follows
// what each one needs from those before it.
void ArcadeScene::Build() {
    // Created only when missing, so a helper that is already there is kept and not doubled.
    if (!AudioAssistant::share) AudioAssistant::Create();
    // The prizes, the doubled prize and the no-money tip are shown as dialogs here too.
    PopDialogManager::Ensure();
    // Stays ahead of the first collider, so that all the machine's shapes and bodies are made
    // after the world has been renewed.
    PhysicsWorld::Fresh();
    GameObject* root = GameObject::Create("Arcade Machine");
    Transform* r = root->transform();
    arcade_art::DressHall(r);

    // The cabinet: a ramp sloping down towards the player, netted sides, a back wall and a roof.
    const float rampFront = 0.25f, rampBack = 3.3f, rampLow = 0.85f, rampHigh = 1.15f;
    // The slab is laid along the slope: a run of 3.05 and a rise of 0.30 give a length of about
    // 3.065 and an angle of about 5.6 degrees.
    const float rampLength = std::hypot(rampBack - rampFront, rampHigh - rampLow);
    const float rampAngle = glm::degrees(std::atan2(rampHigh - rampLow, rampBack - rampFront));
    // The centre is sunk by half the slab's thickness, which leaves the rolling surface at the
    // wanted height, 1.0 at mid-ramp. The negative angle raises the far end, so balls come back to
    // the player.
    Solid("Ramp", r, {0.0f, (rampLow + rampHigh) * 0.5f - 0.05f, (rampFront + rampBack) * 0.5f}, {1.62f, 0.1f, rampLength}, k_Ramp,
          0x2B2F77, "Floor", {-rampAngle, 0.0f, 0.0f});
    // Reaches from 0.80 to 1.06, which is 0.21 above the ramp's low edge and higher than the
    // centre of a ball resting there (0.96), so rolling balls stop against it.
    Solid("FrontLip", r, {0.0f, rampLow + 0.08f, rampFront - 0.03f}, {1.62f, 0.26f, 0.06f}, k_Cabinet, 0x14162E);
    Solid("Base", r, {0.0f, rampLow * 0.5f - 0.05f, 1.8f}, {1.72f, rampLow - 0.1f, 3.2f}, k_Cabinet, 0x1C1F45);
    // Runs for -1 and +1 only. Subtracting side * 0.04 moves the neon towards the middle on both
    // sides, onto the wall's inner face at 0.81.
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * 0.84f;
        Solid(side < 0 ? "SideLeft" : "SideRight", r, {x, 2.2f, 1.8f}, {0.06f, 2.9f, 3.2f}, k_Cabinet, 0x242A66);
        Neon(r, {x - side * 0.04f, 3.64f, 1.8f}, {0.03f, 0.03f, 3.2f}, side < 0 ? 0xFF4FD8 : 0x3FDDFF);
        Neon(r, {x - side * 0.04f, rampLow + 0.1f, 1.8f}, {0.03f, 0.03f, 3.2f}, side < 0 ? 0xFF4FD8 : 0x3FDDFF);
    }
    Solid("Back", r, {0.0f, 2.2f, 3.42f}, {1.72f, 2.9f, 0.06f}, k_Cabinet, 0x181B3A);
    Solid("Roof", r, {0.0f, 3.69f, 1.8f}, {1.72f, 0.06f, 3.2f}, k_Cabinet, 0x14162E);
    Neon(r, {0.0f, 3.62f, 0.22f}, {1.62f, 0.04f, 0.04f}, 0xFFC93C);
    // Lit edges where the back wall meets the sides, and along the top of the ramp.
    for (int side = -1; side <= 1; side += 2) {
        Neon(r, {side * 0.79f, 2.3f, 3.37f}, {0.03f, 2.3f, 0.03f}, side < 0 ? 0xFF4FD8 : 0x3FDDFF);
        Neon(r, {side * 0.79f, 1.2f, 1.8f}, {0.03f, 0.03f, 3.1f}, 0xFFC93C);
    }
    Neon(r, {0.0f, 1.17f, 3.37f}, {1.56f, 0.03f, 0.03f}, 0xFFC93C);

    // The aim plane at the hoop's depth: the finger points through it, and the ball turns towards
    // the point it meets. Balls pass through it.
    GameObject* aimWall = Trigger("AimWall", r, {0.0f, 2.0f, k_Ring.z}, {6.0f, 6.0f, 0.02f}, Layers::Default);
    // A static pointer, so every build has to set it again; otherwise it would still refer to the
    // collider of an earlier scene.
    ArcadeShooter::aimWall = aimWall->GetComponent<BoxCollider>();

    // The score display, above the hoop on the back wall.
    GameObject* display = Node("Display", r, {0.0f, 3.06f, 3.38f});
    auto* displayValues = display->AddComponent<ArcadeMachineDisplay>();
    arcade_art::DressDisplay(display->transform(), displayValues);

    // The hoop's track, lit behind the basket; turned upright for a basket that moves up and down.
    GameObject* trackHolder = Node("ZoneHolder", r, {k_Ring.x, k_Ring.y + 0.1f, 3.385f});
    // The strip is long in z, so a quarter turn about y lays it across the back wall. The turn is
    // on the holder, which leaves the rotation of the zone inside it free for the controller.
    trackHolder->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* zone = Node("BasketZone", trackHolder->transform(), glm::vec3(0.0f));
    GameObject* zoneArt = Node("Strip", zone->transform(), glm::vec3(0.0f));
    arcade_art::Panel(zoneArt->transform(), {0.012f, 0.05f, 1.1f}, 0x6B4CFF, 0.6f);

    // The basket: board, ring, goal triggers and net move together.
    GameObject* basket = Node("Basket", r, k_Ring);
    // Everything below is parented here in local coordinates with the ring's centre as origin, so
    // moving this one transform moves the whole basket.
    Transform* bt = basket->transform();
    const float boardZ = k_RingRadius + 0.14f;
    Solid("Board", bt, {0.0f, 0.1f, boardZ}, {0.82f, 0.38f, 0.04f}, k_Board, 0xF2F4FF);
    Neon(bt, {0.0f, 0.05f, boardZ - 0.025f}, {0.34f, 0.02f, 0.01f}, 0xFF5A1F);
    Neon(bt, {0.0f, 0.28f, boardZ - 0.025f}, {0.8f, 0.02f, 0.01f}, 0x3FDDFF);
    GameObject* ring = Node("Ring", bt, glm::vec3(0.0f));
    ring->tag = "ring";
    ring->layer = k_MachineLayer;
    auto* ringShape = ring->AddComponent<CompoundCollider>();
    const int segments = 24;
    // Radius of the tube's centre line, 0.222, so the clear opening keeps the full ring radius of
    // 0.21.
    const float rc = k_RingRadius + k_RingTube;
    const float segLength = 2.0f * k_Pi * rc / segments;
    for (int i = 0; i < segments; ++i) {
        // The half step puts each capsule at the middle of its arc, the first at 7.5 degrees.
        const float a = 2.0f * k_Pi * (static_cast<float>(i) + 0.5f) / segments;
        const glm::vec3 pos{rc * std::cos(a), 0.0f, rc * std::sin(a)};
        const glm::vec3 tangent{-std::sin(a), 0.0f, std::cos(a)};
        // The rotation turns the capsule's upright axis along the ring. One tube diameter is added
        // to the arc length of about 0.058, so neighbours overlap and leave no notch for a ball to
        // catch on.
        ringShape->AddCapsule(pos, glm::rotation(glm::vec3(0, 1, 0), tangent), k_RingTube, segLength + 2.0f * k_RingTube);
    }
    ringShape->SetMaterial(k_RingMaterial);
    // Fills the gap between the ring's outer edge (0.234) and the board's front face (0.33): 0.096
    // long, centred at 0.282. It follows by itself when the ring or board distance changes.
    GameObject* bracket = Solid("Bracket", bt, {0.0f, 0.0f, (rc + k_RingTube + boardZ - 0.02f) * 0.5f},
                                {0.16f, 2.0f * k_RingTube, boardZ - 0.02f - rc - k_RingTube}, k_Cabinet, 0xFF5A1F);
    (void)bracket;
    // A ball dropping through meets trigger1 first and trigger2 0.19 lower; both lie above the
    // net's lower end at -0.34.
    Trigger("trigger1", bt, {0.0f, -0.08f, 0.0f}, {0.18f, 0.04f, 0.18f}, Layers::IgnoreRaycast);
    Trigger("trigger2", bt, {0.0f, -0.27f, 0.0f}, {0.14f, 0.06f, 0.14f}, Layers::IgnoreRaycast);
    GameObject* net = Node("Net", bt, glm::vec3(0.0f));
    ClothSettings cs;
    cs.columns = 14;
    cs.rows = 6;
    cs.topRadius = k_RingRadius;
    // Slightly inside the catching cone, yet at 0.115 still wider than the ball's radius of 0.11,
    // so the ball can leave the net.
    cs.bottomRadius = k_NetBottom - 0.005f;
    cs.depth = k_NetDepth;
    // The hoop is on the move for most of a stage: between balls its net rides along with it.
    cs.carrySeconds = 0.4f;
    net->AddComponent<Cloth>()->Configure(cs);
    net->AddComponent<NetCore>();
    GameObject* catcher = Node("NetCatch", bt, glm::vec3(0.0f));
    catcher->layer = Layers::IgnoreRaycast;
    std::vector<glm::vec3> verts;
    std::vector<unsigned> idx;
    // The top is a centimetre wider than the ring's opening, so a ball coming through does not
    // land on the cone's rim. The lower end leaves the ball one centimetre all round.
    Cone(k_RingRadius + 0.01f, k_NetBottom, k_NetDepth, 24, verts, idx);
    auto* cone = catcher->AddComponent<MeshCollider>();
    cone->SetMesh(std::move(verts), std::move(idx));
    cone->SetMaterial(k_NetMaterial);
    arcade_art::DressHoop(bt, k_RingRadius, k_RingTube);

    // The player's eye, and the hand in front of it.
    GameObject* cameraObject = Node("Main Camera", nullptr, k_Eye);
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->LookAt({0.0f, 1.8f, k_Ring.z});

    GameObject* hand = Node("ArcadeShooter", nullptr, k_Eye);
    auto* shooter = hand->AddComponent<ArcadeShooter>();
    shooter->ringTrans = ring->transform();
    shooter->zVelocity = 2.65f;
    shooter->flyTime = 0.9f;
    shooter->ballPosition = {0.0f, -0.22f, 1.0f};
    shooter->damp = 10.0f;
    for (int i = 0; i < k_Balls; ++i) {
        // Scene coordinates minus the eye, because the hand stands at the eye. The balls lie from
        // x = -0.6 to 0.6 in steps of 0.24, two centimetres apart. A seventh would start at 0.84,
        // inside the side wall, so raising the ball count needs a new spacing.
        GameObject* ball = Node("ArcadeBall", hand->transform(),
                                {-0.6f + 0.24f * static_cast<float>(i), rampLow + 0.2f - k_Eye.y, rampFront + 0.3f - k_Eye.z});
        // Off the aim ray's layer: the finger points past the ball it holds.
        ball->layer = k_MachineLayer;
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(k_BallRadius);
        sphere->SetMaterial(k_BallMaterial);
        sphere->SetClothCollision(true);
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->mass = 0.5f;
        // The ring's tube is only 2.4 centimetres thick; with stepwise tests alone a fast ball
        // could jump across it between two steps.
        rb->EnableContinuous(0.05f, 0.1f);
        ball->AddComponent<AudioSource>()->spatial = true;
        GameObject* glow = Node("Glow", ball->transform(), glm::vec3(0.0f));
        arcade_art::Glow(glow->transform(), k_BallRadius * 1.12f);
        // Starts dark; the ball's own component holds it as its effect.
        glow->SetActive(false);
        auto* core = ball->AddComponent<ArcadeBall>();
        core->effect = glow;
        // Looks 1, 2, 3, 1, 2, 3 over the six balls.
        arcade_art::DressBall(ball, 1 + i % 3);
        shooter->balls.push_back(core);
    }

    ArcadeModeUIManager* ui = ArcadeModeUIManager::Create();
    Captions(ui, display->transform());

    auto* controller = GameObject::Create("ArcadeModeController")->AddComponent<ArcadeModeController>();
    controller->shooter = shooter;
    controller->basket = bt;
    // The last goal replays with the basket where it was when the ball went in.
    GoalReplay* replay = GameObject::Create("GoalReplay")->AddComponent<GoalReplay>();
    replay->Track(basket);
    controller->basketZone = zone->transform();
    // The board reaches 0.41 to each side and the walls' inner faces are at 0.81, so the basket
    // has 0.4 of free travel either way. A wider sideways reach would drive the board into the
    // cabinet.
    controller->basketMoves[0].cfg = {BasketMoveType::TYPE_HORIZANTAL, Wave(0.3f, 0.0f, false)};
    controller->basketMoves[1].cfg = {BasketMoveType::TYPE_VERTICAL, Wave(0.0f, 0.12f, false)};
    controller->basketMoves[2].cfg = {BasketMoveType::TYPE_CIRCLE, Wave(0.4f, 0.12f, true)};

    // Tests whether a skill was given, not its size, so a skill of 0 still brings in the bot.
    if (botSkill) GameObject::Create("ArcadeBot")->AddComponent<ArcadeBot>()->skill = *botSkill;
}

}  // namespace swish
