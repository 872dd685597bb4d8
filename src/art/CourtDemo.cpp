/*
 * Builds a showcase court for each registered scene name: the frame first, then its art, camera,
 * balls and effects. The court must exist before the rest, since the balls hang under its
 * transform and the sparks and the burst look up "Board" and "Basket" in it by name. After that
 * one moving part remains, a behaviour that places the flying ball from the clock and redraws its
 * trail from the same formula.
 */
#include "art/CourtDemo.h"

#include <cmath>

#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/Effects.h"
#include "art/Painting.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace swish::art {

namespace {

// A ball flying a fixed arc to the hoop and round again, on fire, with its trail.
class DemoFlight : public Behaviour {
public:
    // World positions of the two ends of the flight, since Update passes the result to
    // SetPosition; the arc is added on top of the straight line between them.
    glm::vec3 from{0.0f}, to{0.0f};
    float period = 2.4f;
    LineRenderer* trail = nullptr;
    void Update() override {
        // The position comes from the clock and not from a running sum, so a slow frame cannot
        // shift the path. The added second starts the flight under way: at time 0, t is 1.0 / 2.4,
        // about 0.42, with the ball close to the top of its arc.
        const float t = std::fmod(static_cast<float>(Time::time) + 1.0f, period) / period;
        const glm::vec3 p = glm::mix(from, to, t) + glm::vec3(0.0f, 2.2f * std::sin(t * 3.14159f), 0.0f);
        transform()->SetPosition(p);
        transform()->Rotate({-400.0f * Time::deltaTime, 0.0f, 0.0f});
        if (trail) {
            std::vector<glm::vec3> points;
            for (int i = 8; i >= 0; --i) {
                // Nine points run from oldest to newest, up to 0.2 of a period behind the ball.
                // The clamp at 0 stops the tail at `from`, so it grows afresh after each wrap
                // instead of reaching back to the hoop.
                const float s = std::max(0.0f, t - i * 0.025f);
                points.push_back(glm::mix(from, to, s) + glm::vec3(0.0f, 2.2f * std::sin(s * 3.14159f), 0.0f));
            }
            trail->SetPositions(points);
        }
    }
};

GameObject* Ball(Transform* parent, const std::string& name, int id, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    auto* r = go->AddComponent<MeshRenderer>(BallMesh(), BallMaterial(id));
    r->castShadow = true;
    return go;
}

}  // namespace

Camera* MakeShooterCamera(float distance) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    // For a distance of 4.5 this gives z = -6.4, 1.9 m behind the ball. The position is set before
    // LookAt, because the aim depends on where the camera stands.
    go->transform()->SetPosition({0.0f, 2.9f, -distance - 1.9f});
    cam->LookAt({0.0f, 1.6f, 0.0f});
    return cam;
}

void BuildCourtDemo(const std::string& scene) {
    const HoopShape shape;
    GameObject* court = BuildCourtFrame(shape);
    DressCourt(court, scene, shape);
    Transform* r = court->transform();
    const float distance = 4.5f;
    MakeShooterCamera(distance);

    // The ball in the hand, and a few of the catalogue lying about.
    Ball(r, "HeldBall", 1, {0.0f, 2.0f, -distance});
    Ball(r, "Ball 3", 3, {-1.6f, kBallRadius, -3.0f});
    Ball(r, "Ball 5", 5, {1.9f, kBallRadius, -2.2f});
    Ball(r, "Ball 9", 9, {-0.9f, kBallRadius, -1.2f});
    Ball(r, "Ball 18", 18, {2.6f, kBallRadius, -4.4f});

    GameObject* flying = Ball(r, "FlyingBall", 16, {0.0f, 3.0f, -2.0f});
    auto* flight = flying->AddComponent<DemoFlight>();
    flight->from = {1.2f, 2.3f, -distance + 0.4f};
    flight->to = {0.0f, 3.25f, 0.0f};
    MakeEffect(flying->transform(), EffectKind::Fire);
    GameObject* trail = GameObject::Create("Ball Trail", r);
    flight->trail = trail->AddComponent<LineRenderer>();
    flight->trail->useWorldSpace = true;
    flight->trail->lit = false;
    flight->trail->blend = BlendMode::Additive;
    // The trail's points start at the tail, so the start values are the thin, transparent end and
    // the end values the wide, bright one at the ball.
    flight->trail->startWidth = 0.02f;
    flight->trail->endWidth = 0.2f;
    flight->trail->startColor = Hex(0xFF5A1F, 0.0f);
    flight->trail->endColor = Hex(0xFFD23F, 0.6f);

    // Sparks off the board and a burst in the net, repeating.
    if (Transform* board = r->FindDeep("Board")) {
        auto* sparks = MakeEffect(board, EffectKind::Sparks, Hex(0x3FDDFF));
        sparks->transform()->localPosition = {0.35f, 0.1f, -0.05f};
        // MakeEffect sets sparks up as a single burst with no steady emission, so these overrides
        // must follow it. At 30 a second and a life of 0.4 s, about 12 steady sparks are alive at
        // once.
        sparks->loop = true;
        sparks->emissionRate = 30.0f;
        sparks->Play();
    }
    if (Transform* basket = r->FindDeep("Basket")) {
        auto* burst = MakeEffect(basket, EffectKind::GoalBurst, Hex(0xFFC93C));
        burst->transform()->localPosition = {0.0f, -0.1f, 0.0f};
        burst->loop = true;
        burst->emissionRate = 40.0f;
        burst->Play();
    }
}

void RegisterDemoScenes() {
    Engine::RegisterScene("court-demo", [] { BuildCourtDemo("S1"); });
    for (const char* s : {"S1", "S2", "S3", "S4", "S5"})
        Engine::RegisterScene(std::string("court-demo-") + s, [scene = std::string(s)] { BuildCourtDemo(scene); });
}

}  // namespace swish::art
