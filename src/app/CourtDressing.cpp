/*
 * Gives the bare objects of a running scene their looks: scenery for the court, a mesh and skin
 * for balls, particles for effects and a ribbon for ball trails. A render-phase hook walks the
 * engine's objects and adds what is missing, so objects created later are picked up too. The added
 * components then follow the game by themselves in LateUpdate, reading the effect's play count or
 * the ball's body. What is already attached serves as the mark that an object is done, which makes
 * repeated passes harmless.
 */
#include "app/CourtDressing.h"

#include <deque>

#include "art/BallArt.h"
#include "art/CourtArt.h"
#include "art/Effects.h"
#include "art/Painting.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/EffectPlayer.h"

namespace swish {

namespace {

// Starts its particles whenever the game plays the effect, follows its start colour, and stops
// with it.
class EffectArt : public Behaviour {
public:
    EffectPlayer* player = nullptr;
    ParticleSystem* particles = nullptr;
    void LateUpdate() override {
        if (!player || !particles) return;
        // Comparing counts catches a replay of an effect that is still playing. Several plays
        // between two updates restart the particles once.
        if (player->playCount() != _seen) {
            _seen = player->playCount();
            // White stands for no colour chosen, so the particles keep the colour they already
            // have.
            if (player->startColor != glm::vec4(1.0f)) particles->startColor = player->startColor;
            particles->Play();
        }
        // Only looping effects are cut off here. The play count test spares flames that burn on
        // awake though the game never played them, and the emitting test avoids repeated stops.
        if (player->loop && player->playCount() > 0 && !player->isPlaying() && particles->isEmitting()) particles->Stop();
    }

private:
    int _seen = 0;
};

// A thin fading ribbon through where the flying ball has been over the last moments. Only a ball
// in flight draws one: a held, rising or landed ball leaves nothing behind it.
class TrailArt : public Behaviour {
public:
    void Start() override {
        _line = gameObject()->AddComponent<LineRenderer>();
        _line->useWorldSpace = true;
        _line->lit = false;
        _line->blend = BlendMode::Additive;
        // Points run from oldest to newest, so the start is the tail: it has no width or opacity,
        // and the ribbon grows towards the ball.
        _line->startWidth = 0.0f;
        _line->endWidth = 0.07f;
        _line->startColor = glm::vec4(1.0f, 0.85f, 0.6f, 0.0f);
        _line->endColor = glm::vec4(1.0f, 0.9f, 0.75f, 0.22f);
    }
    void LateUpdate() override {
        Transform* ball = transform()->parent();
        const BallCore* core = ball ? ball->gameObject()->GetComponent<BallCore>() : nullptr;
        const Rigidbody* body = core ? core->rigidbody() : nullptr;
        const bool flying = body && !body->isKinematic() && !core->dropDown;
        if (!flying) {
            // The empty list still goes to the line below, which takes the old ribbon off the
            // screen.
            _points.clear();
        } else {
            const glm::vec3 p = transform()->position();
            // Points closer than 0.02 are skipped, so a slow ball doesn't fill the list with near
            // duplicates: at 0.015 a frame, every second frame adds one. The list keeps the newest
            // eight.
            if (_points.empty() || glm::distance(_points.back(), p) > 0.02f) _points.push_back(p);
            while (_points.size() > 8) _points.pop_front();
        }
        if (_line) _line->SetPositions(std::vector<glm::vec3>(_points.begin(), _points.end()));
    }
    // Without this, a trail enabled again in flight would join its old place to the new one.
    void OnDisable() override { _points.clear(); }

private:
    LineRenderer* _line = nullptr;
    std::deque<glm::vec3> _points;
};

// Copies the physics court's hoop measures, so the drawn ring, board and net agree with what the
// ball hits.
art::HoopShape ShapeOfCourt() {
    const HoopGeometry& g = CourtBuilder::court().hoop;
    art::HoopShape s;
    s.ringHeight = g.ringHeight;
    s.ringInnerRadius = g.ringInnerRadius;
    s.ringTubeRadius = g.ringTubeRadius;
    s.ringToBoard = g.ringToBoard;
    s.boardWidth = g.boardWidth;
    s.boardHeight = g.boardHeight;
    s.boardThickness = g.boardThickness;
    s.boardBelowRing = g.boardBelowRing;
    s.netDepth = g.netDepth;
    s.netBottomRadius = g.netBottomRadius;
    s.netColumns = g.netColumns;
    s.netRows = g.netRows;
    return s;
}

// Which particles an effect object of the court gets, by its name.
art::EffectKind KindOf(const std::string& name, glm::vec4& colour) {
    colour = glm::vec4(1.0f);
    if (name == "fire" || name == "HoopFire") return art::EffectKind::Fire;
    if (name.rfind("HitEffect", 0) == 0 || name == "HoopHit") {
        colour = name == "HitEffectRival" ? art::Hex(0xE63946) : art::Hex(0x3FDDFF);
        return art::EffectKind::Sparks;
    }
    // Perfect is tested first, so a name holding both words gets the Perfect colour.
    if (name.find("Perfect") != std::string::npos) colour = art::Hex(0xFFC93C);
    else if (name.find("HitBoard") != std::string::npos) colour = art::Hex(0x3FDDFF);
    else colour = art::Hex(0xFFFFFF);
    return art::EffectKind::GoalBurst;
}

}  // namespace

CourtDressing::CourtDressing(Engine& engine) : _engine(engine) {
    // Before the renderer's hook, so nothing is ever drawn bare.
    _hook = engine.AddHook(EnginePhase::Render, [] { DressScene(); }, -200);
}

// The engine is held by reference and must outlive this object.
CourtDressing::~CourtDressing() { _engine.RemoveHook(_hook); }

void CourtDressing::DressScene() {
    Engine* e = Engine::current();
    if (!e) return;
    for (GameObject* go : e->Objects()) {
        if (go->destroyed()) continue;
        // Only a root object qualifies, and a Scenery child marks it as dressed. "Court beach"
        // gives the theme "beach"; a bare "Court" falls back to "schoolyard".
        if (go->transform()->parent() == nullptr && go->name.rfind("Court", 0) == 0 && !go->transform()->Find("Scenery")) {
            // "Court schoolyard": the theme follows the name.
            const std::string theme = go->name.size() > 6 ? go->name.substr(6) : "schoolyard";
            art::DressCourt(go, theme, ShapeOfCourt());
            continue;
        }
        if (auto* ball = go->GetComponent<BallCore>()) {
            auto* r = go->GetComponent<MeshRenderer>();
            if (!r) {
                r = go->AddComponent<MeshRenderer>(art::BallMesh(), nullptr);
                r->castShadow = true;
            }
            // Looked up on each pass, so a ball whose material path changes gets its new skin at
            // the next render. An unknown path falls back to ball material 1.
            auto skin = art::BallMaterialByPath(ball->material());
            r->material = skin ? skin : art::BallMaterial(1);
        }
        // EffectArt doubles as the mark that the particles are set up, so they are added once.
        if (auto* effect = go->GetComponent<EffectPlayer>(); effect && !go->GetComponent<EffectArt>()) {
            glm::vec4 colour;
            const art::EffectKind kind = KindOf(go->name, colour);
            auto* p = go->AddComponent<ParticleSystem>();
            art::SetupEffect(*p, kind, colour);
            // Flames burn whenever they are shown; bursts and sparks wait to be played.
            p->playOnAwake = kind == art::EffectKind::Fire;
            auto* art = go->AddComponent<EffectArt>();
            art->player = effect;
            art->particles = p;
            // An effect may have been started before it was dressed; its particles begin now
            // instead of waiting for the next LateUpdate.
            if (effect->isPlaying()) p->Play();
        }
        if (go->name == "Ball Trail" && !go->GetComponent<TrailArt>()) go->AddComponent<TrailArt>();
    }
}

}  // namespace swish
