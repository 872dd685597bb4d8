// The court's particle effects, set up from code: flames on a ball on fire, sparks where a ball
// hits the board, bursts on a goal (one colour per kind of goal), confetti for a win.
#pragma once

#include <glm/glm.hpp>

namespace swish {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace swish

namespace swish::art {

enum class EffectKind { Fire, Sparks, GoalBurst, Confetti };

// Sets the particle settings of `kind` on `system` (colour: the burst's or sparks' start colour).
void SetupEffect(ParticleSystem& system, EffectKind kind, glm::vec4 color = glm::vec4(1.0f));
// An object with a ParticleSystem of `kind` under `parent` (fire plays as soon as it is shown).
ParticleSystem* MakeEffect(Transform* parent, EffectKind kind, glm::vec4 color = glm::vec4(1.0f));

}  // namespace swish::art
