/*
 * Gives a built court its visible surface. Dress sets the scene-wide light and sky values, then
 * works through the court: it hangs renderers on objects found by name (floor, board, ring, pole,
 * arm) and creates new child objects for the lines, fence, posts, board markings and net. A part
 * that isn't found is skipped and the rest is still dressed. Last it adds the CourtLook component,
 * which while enabled listens for balls taken from a pool and gives each one a mesh and material
 * if it has no renderer yet.
 */
#include "modes/training/CourtLook.h"

#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "shooting/BallCore.h"
#include "shooting/ShootBase.h"

namespace swish {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec4 Rgb(int hex, float a = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, a};
}

MeshRenderer* Show(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return r;
}

// `at` is in the parent's space, so a piece under the board or the net follows that part when it
// moves.
GameObject* Piece(const char* name, Transform* parent, glm::vec3 at, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    Show(go, std::move(mesh), std::move(material));
    return go;
}

// A painted line on the floor, from a to b (x-z), a few millimetres above it so it never flickers.
void Line(Transform* parent, glm::vec2 a, glm::vec2 b, const std::shared_ptr<Material>& paint) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    // Two equal points give no direction to turn to and a plane without length, so nothing is
    // created.
    if (length <= 0.0f) return;
    // The 0.004 height also lifts the paint over the key, which lies at 0.002; keep that order or
    // the two surfaces flicker.
    GameObject* go = Piece("Line", parent, {(a.x + b.x) * 0.5f, 0.004f, (a.y + b.y) * 0.5f},
                           Mesh::Plane({0.05f, length}), paint);
    // The plane's length runs along z, so it is turned about the vertical by the angle from +z: a
    // line along +x has d = (1, 0), and atan2(1, 0) turns it 90 degrees.
    go->transform()->localRotation = glm::angleAxis(std::atan2(d.x, d.y), glm::vec3(0, 1, 0));
}

// An arc of painted line around the hoop's foot, from angle a0 to a1 (radians, 0 straight out).
void Arc(Transform* parent, glm::vec2 centre, float radius, float a0, float a1, const std::shared_ptr<Material>& paint) {
    // The arc is 28 straight lines, each starting where the one before ended. On the 6.75 m arc a
    // step is about 0.097 radians, a chord of some 0.65 m that strays under a centimetre from the
    // true curve.
    const int steps = 28;
    for (int i = 0; i < steps; ++i) {
        const float u0 = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        const float u1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
        // Angle 0 points to -z, the side the shooter stands on; positive angles swing towards +x.
        Line(parent, centre + radius * glm::vec2(std::sin(u0), -std::cos(u0)),
             centre + radius * glm::vec2(std::sin(u1), -std::cos(u1)), paint);
    }
}

// The classic orange ball until the balls' own skins are drawn.
void DressBall(GameObject* ball) {
    // A pooled ball can come by here many times; the renderer it got the first time, or one it
    // brought along, is kept.
    if (!ball || ball->GetComponent<MeshRenderer>()) return;
    // Mesh and material are built at the first ball and shared by every ball dressed here, so a
    // change to the material shows on all of them.
    static const std::shared_ptr<Mesh> mesh = Mesh::Sphere(0.12f, 8, 14);
    static const std::shared_ptr<Material> leather = [] {
        auto m = Material::Make(Rgb(0xE87A1E), "Ball");
        m->specular = 0.25f;
        return m;
    }();
    MeshRenderer* r = Show(ball, mesh, leather);
    r->castShadow = true;
}

}  // namespace

// `court` must not be null and should be dressed once: each call creates the lines, posts and
// other pieces anew. The court's own frame has the hoop's foot at the origin and the playing side
// towards -z.
CourtLook* CourtLook::Dress(GameObject* court) {
    // Daylight over a schoolyard: a warm sun from above and behind the shooter, a cool sky.
    RenderSettings::ambientSky = {0.50f, 0.56f, 0.68f};
    RenderSettings::ambientGround = {0.26f, 0.25f, 0.24f};
    RenderSettings::skyTop = {0.30f, 0.52f, 0.86f};
    RenderSettings::skyBottom = {0.78f, 0.87f, 0.96f};
    // Fog has the same colour as the bottom of the sky, so distant things fade into the horizon;
    // change both together.
    RenderSettings::fogColor = {0.78f, 0.87f, 0.96f};
    RenderSettings::shadowPlaneY = 0.0f;
    GameObject* sun = GameObject::Create("Sun", court->transform());
    // The forward vector is the way the light travels: down and towards +z, from the shooter's
    // back to the face of the board.
    sun->transform()->SetForward(glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f)));
    auto* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.86f};
    light->intensity = 1.05f;

    Transform* c = court->transform();
    const auto asphalt = Material::Make(Rgb(0x3A5F8F), "Asphalt");
    const auto paint = Material::Make(Rgb(0xF2F2F2), "Line Paint");
    const auto key = Material::Make(Rgb(0x2F4E78), "Key");
    if (Transform* floor = c->Find("Floor")) Show(floor->gameObject(), Mesh::Box({30.0f, 1.0f, 40.0f}), asphalt);

    // The key, the free-throw line and the three-point arc, measured from the hoop's foot.
    Piece("Key", c, {0.0f, 0.002f, -2.9f}, Mesh::Plane({4.9f, 5.8f}), key);
    // The side lines run along the edges of the key: 4.9 m wide gives x = ±2.45, and 5.8 m deep
    // centred on -2.9 reaches from the hoop's foot to z = -5.8.
    Line(c, {-2.45f, 0.0f}, {-2.45f, -5.8f}, paint);
    Line(c, {2.45f, 0.0f}, {2.45f, -5.8f}, paint);
    Line(c, {-2.45f, -5.8f}, {2.45f, -5.8f}, paint);
    // A half circle around the middle of the free-throw line, on the side away from the hoop.
    Arc(c, {0.0f, -5.8f}, 1.8f, -kPi * 0.5f, kPi * 0.5f, paint);
    // It stops at about 77 degrees to either side, near x = ±6.6 and z = -1.5, short of a full
    // half circle.
    Arc(c, {0.0f, 0.0f}, 6.75f, -kPi * 0.43f, kPi * 0.43f, paint);
    Line(c, {-15.0f, 1.2f}, {15.0f, 1.2f}, paint);

    // A chain-link fence around the yard, see-through.
    auto fence = Material::Make(Rgb(0x9AA5B1, 0.45f), "Fence");
    fence->blend = BlendMode::Alpha;
    fence->doubleSided = true;
    GameObject* back = Piece("Fence", c, {0.0f, 2.0f, 6.0f}, Mesh::Quad({30.0f, 4.0f}), fence);
    back->transform()->localRotation = glm::angleAxis(kPi, glm::vec3(0, 1, 0));
    // The side fences are 24 m long and centred on z = -6, so they reach from -18 to 6 and meet
    // the plane of the back fence. The quarter turn lays their width along z, mirrored by `side`.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* f = Piece("Fence", c, {side * 9.0f, 2.0f, -6.0f}, Mesh::Quad({24.0f, 4.0f}), fence);
        f->transform()->localRotation = glm::angleAxis(side * kPi * 0.5f, glm::vec3(0, 1, 0));
    }
    const auto post = Material::Make(Rgb(0x6B7580), "Fence Post");
    for (float x = -14.0f; x <= 14.0f; x += 4.0f) Piece("Post", c, {x, 2.0f, 6.0f}, Mesh::Cylinder(0.04f, 4.0f, 6), post);

    // The basket assembly: white board with its orange target square, orange ring, white net.
    if (Transform* board = c->FindDeep("Board")) {
        // The sizes of board, ring and stand are written out here and not read from the court
        // builder, so a change to the court's geometry has to be repeated in these meshes.
        auto glass = Material::Make(Rgb(0xF7F9FC), "Board");
        glass->specular = 0.4f;
        Show(board->gameObject(), Mesh::Box({1.8f, 1.05f, 0.05f}), glass);
        const auto frame = Material::Make(Rgb(0xF28C28), "Board Square");
        // Half the board is 0.025 thick and a strip is 0.004, so a strip centred on -0.027 lies
        // with its back exactly on the face towards the shooter.
        const float z = -0.027f;
        // Together the four bars make a frame 0.59 wide and 0.45 high on the outside: 0.27 + 0.025
        // to each side, 0.2 + 0.025 up and down.
        Piece("Square", board, {0.0f, -0.2f, z}, Mesh::Box({0.59f, 0.05f, 0.004f}), frame);
        Piece("Square", board, {0.0f, 0.2f, z}, Mesh::Box({0.59f, 0.05f, 0.004f}), frame);
        Piece("Square", board, {-0.27f, 0.0f, z}, Mesh::Box({0.05f, 0.45f, 0.004f}), frame);
        Piece("Square", board, {0.27f, 0.0f, z}, Mesh::Box({0.05f, 0.45f, 0.004f}), frame);
        Piece("Edge", board, {0.0f, 0.51f, z}, Mesh::Box({1.8f, 0.04f, 0.004f}), frame);
        Piece("Edge", board, {0.0f, -0.51f, z}, Mesh::Box({1.8f, 0.04f, 0.004f}), frame);
    }
    if (Transform* ring = c->FindDeep("Ring")) {
        auto steel = Material::Make(Rgb(0xE8591A), "Ring");
        steel->specular = 0.6f;
        steel->glossiness = 0.6f;
        Show(ring->gameObject(), Mesh::Torus(0.2345f, 0.0095f, 32, 6), steel);
    }
    if (Transform* net = c->FindDeep("NetCatch")) {
        auto mesh = Material::Make(Rgb(0xFFFFFF, 0.55f), "Net");
        mesh->blend = BlendMode::Alpha;
        mesh->doubleSided = true;
        // The net gets a child of its own so that it can hang: 0.4 high and centred 0.2 down, its
        // top is level with NetCatch.
        GameObject* look = Piece("NetLook", net, {0.0f, -0.2f, 0.0f}, Mesh::Cylinder(0.19f, 0.4f, 16, false), mesh);
        (void)look;
    }
    const auto stand = Material::Make(Rgb(0x30363D), "Stand");
    if (Transform* pole = c->FindDeep("Pole")) Show(pole->gameObject(), Mesh::Box({0.18f, 3.35f, 0.18f}), stand);
    if (Transform* arm = c->FindDeep("Arm")) {
        Show(arm->gameObject(), Mesh::Box({0.12f, 0.12f, 0.9f}), stand);
    }

    return court->AddComponent<CourtLook>();
}

void CourtLook::OnEnable() {
    // This hears the pool event of every shooter, not just one. Balls taken while the component is
    // disabled stay as they are until they are next taken.
    _poolHandle = ShootBase::EventPoolBall.Add([](ShootBase*, Transform* ball) {
        if (ball) DressBall(ball->gameObject());
    });
}

void CourtLook::OnDisable() { ShootBase::EventPoolBall.Remove(_poolHandle); }

}  // namespace swish
