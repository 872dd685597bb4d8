// The balls' looks: one mesh for every ball, and one material per ball of the catalogue: the
// classic orange ball with black seams first, then varied colours and patterns, fancier as the
// ids climb. Pictures of the balls for the store and the menus are drawn from the same skins.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace swish::art {

constexpr float kBallRadius = 0.12f;  // metres; a size-7 ball

// Shared, low-poly (fine on a software rasteriser even with many balls in view).
std::shared_ptr<Mesh> BallMesh();
// The material of ball `ballId` (1 … N; any id gets a stable look, ids below 1 the classic one).
// The same id always gives the same shared material.
std::shared_ptr<Material> BallMaterial(int ballId);
// The surface picture ball `ballId`'s material is drawn with, painted afresh (or read from the
// picture cache); the material's own copy lets its pixels go once the renderer has them.
std::shared_ptr<Image> BallTexture(int ballId);
// The material for a catalogue path such as "Materials/Ball_7"; nullptr when it names no ball.
std::shared_ptr<Material> BallMaterialByPath(const std::string& path);
// A shaded picture of the ball, `size` pixels square, transparent around it.
std::shared_ptr<Image> BallPicture(int ballId, int size = 128);
// Which look a ball id gets (for tests and the store's descriptions).
enum class BallPattern { Classic, Halves, Quarters, Caps, Dots, Swirl };
BallPattern BallPatternFor(int ballId);

}  // namespace swish::art
