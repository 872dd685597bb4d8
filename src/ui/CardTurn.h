// Turning a two-sided card (a court card and its rules side) about its upright axis.
#pragma once

#include <functional>

namespace swish {

class GameObject;
class Transform;

// A quarter turn, the sides swap, then the rest of the half turn (or back to the front), with the
// page-turn sound; `done` is called once the card has come to rest.
void TurnCard(Transform* card, GameObject* front, GameObject* back, bool toBack, std::function<void()> done);

}  // namespace swish
