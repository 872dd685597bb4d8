// The courts' looks: five themes (S1 schoolyard, S2 gym, S3 beach, S4 rooftop at night, S5
// arena) with their floors, surroundings, sky and light, and the hoop's art (board with frame and
// target square, orange ring, white net) sized like the court's colliders. DressCourt puts the
// art on a court built by name ("Floor", "Backboard", "Board", "Basket", "Net", "Pole", "Arm"), so
// the physics and the looks stay separate and always line up.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace swish {
class GameObject;
class Transform;
}  // namespace swish

namespace swish::art {

// The hoop's measurements (metres), the same as the court's colliders use.
struct HoopShape {
    float ringHeight = 3.05f;
    float ringInnerRadius = 0.225f;
    float ringTubeRadius = 0.0095f;
    float ringToBoard = 0.15f;
    float boardWidth = 1.8f;
    float boardHeight = 1.05f;
    float boardThickness = 0.05f;
    float boardBelowRing = 0.15f;
    float netDepth = 0.4f;
    float netBottomRadius = 0.13f;
    int netColumns = 16;
    int netRows = 7;
};

enum class FloorStyle { Asphalt, Wood, Sand, Rooftop, ArenaWood };

struct CourtLook {
    std::string scene;  // "S1" … "S5"
    std::string theme;  // "schoolyard", "gym", "beach", "rooftop", "arena"
    FloorStyle floor = FloorStyle::Asphalt;
    glm::vec3 floorColor{0.2f, 0.35f, 0.55f};
    glm::vec3 paintColor{0.15f, 0.28f, 0.45f};  // the key and the three-point area
    glm::vec3 lineColor{1.0f};
    glm::vec3 skyTop{0.3f, 0.55f, 0.9f}, skyBottom{0.75f, 0.87f, 0.98f};
    glm::vec3 fogColor{0.75f, 0.87f, 0.98f};
    float fogStart = 25.0f, fogEnd = 90.0f;
    glm::vec3 ambientSky{0.5f, 0.55f, 0.65f}, ambientGround{0.3f, 0.28f, 0.25f};
    glm::vec3 keyColor{1.0f, 0.95f, 0.85f};
    float keyIntensity = 0.9f;
    glm::vec3 keyDirection{0.35f, -0.8f, 0.5f};  // from above and behind the shooter
    glm::vec3 fillColor{0.55f, 0.65f, 0.9f};
    float fillIntensity = 0.25f;
    glm::vec3 boardFrame{0.9f, 0.25f, 0.15f};  // board frame and target square
    glm::vec3 standColor{0.2f, 0.22f, 0.26f};
};

// The look of a court scene ("S1" … "S5") or theme name; S1's for anything else.
const CourtLook& LookFor(const std::string& sceneOrTheme);
// Sky, fog, ambient light and the shadow plane of a look.
void ApplyLook(const CourtLook& look);

// Floor, surroundings and lights of a look, under `parent`.
void AddScenery(Transform* parent, const CourtLook& look);
// The hoop's art on the named parts of a court: board art under "Board", ring and net under
// "Basket", pole and arm under their objects. Parts that are missing are skipped.
void DressHoop(GameObject* court, const CourtLook& look, const HoopShape& shape = {});
// ApplyLook, AddScenery and DressHoop together.
void DressCourt(GameObject* court, const std::string& sceneOrTheme, const HoopShape& shape = {});

// The bare named frame of a court (no physics): what the demo scenes and the screenshot test
// dress. The ring centre is at (0, ringHeight, 0); the shooter stands at negative z.
GameObject* BuildCourtFrame(const HoopShape& shape = {});

// Net cords through a grid of rows × columns nodes (row by row from the top ring, as the cloth
// keeps them): diagonal strips both ways round, one column a row, the diamond mesh of a real net.
std::vector<std::vector<glm::vec3>> NetStrips(const std::vector<glm::vec3>& nodes, int rows, int columns);
// The same into `strips`, reusing its storage: the net is redrawn every frame it swings.
void NetStrips(const std::vector<glm::vec3>& nodes, int rows, int columns, std::vector<std::vector<glm::vec3>>& strips);
std::vector<glm::vec3> NetRestNodes(const HoopShape& shape);

}  // namespace swish::art
