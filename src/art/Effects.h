// The court's particle effects, set up from code: flames on a ball on fire, sparks where a ball
// hits the board, bursts on a goal (one colour per kind of goal), confetti for a win.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace swish

namespace swish::art {

enum class EffectKind { Fire, Sparks, GoalBurst, Confetti };

// The particles' pictures, white with the shape in alpha (the systems tint them): a puff of
// flame, dense at its heart and torn at its edge; a spark's glint, a hot heart with four fading
// rays and a halo.
std::shared_ptr<Image> FlamePicture(int size = 64);
std::shared_ptr<Image> SparkPicture(int size = 64);

// Sets the particle settings of `kind` on `system` (colour: the burst's or sparks' start colour).
void SetupEffect(ParticleSystem& system, EffectKind kind, glm::vec4 color = glm::vec4(1.0f));
// An object with a ParticleSystem of `kind` under `parent` (fire plays as soon as it is shown).
ParticleSystem* MakeEffect(Transform* parent, EffectKind kind, glm::vec4 color = glm::vec4(1.0f));

}  // namespace swish::art
