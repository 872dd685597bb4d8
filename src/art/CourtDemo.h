// The court demo scenes: "court-demo" (the schoolyard) and "court-demo-S1" … "court-demo-S5", a
// dressed court with a ball in the hand, balls on the floor, one in flight on fire, sparks and a
// goal burst, seen from the shooter's camera. For looking at the art and for screenshots.
#pragma once

#include <string>

namespace swish {
class Camera;
class GameObject;
}  // namespace swish

namespace swish::art {

void RegisterDemoScenes();
// Builds the demo of court `scene` ("S1" … "S5") in the running engine.
void BuildCourtDemo(const std::string& scene);
// The shooter's camera at rest for a ball held `distance` metres in front of the hoop: behind
// and a little above the ball, the ring in the upper third of the picture.
Camera* MakeShooterCamera(float distance);

}  // namespace swish::art
