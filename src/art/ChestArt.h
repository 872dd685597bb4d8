// The treasure chest as the game draws it: a wooden chest with gold bands, corners and a lock,
// painted in code. The box screen animates its body and lid apart; the map and the level-up
// screen show it whole, closed or opened with its glow.
#pragma once

#include <memory>

#include "platform/render/Image.h"

namespace swish::art {

enum class ChestPart { Body, Lid, Closed, Opened };

// The chest's part at `width` × `height` pixels (any size; the shapes follow the box given).
std::shared_ptr<Image> ChestPicture(ChestPart part, int width, int height);
// A soft round glow, white at its heart fading out to nothing (tint it in the UI).
std::shared_ptr<Image> GlowPicture(int size);
// A four-pointed sparkle, white (tint it in the UI).
std::shared_ptr<Image> SparklePicture(int size);

// Registers "Chest/Body", "Chest/Lid", "Chest/Closed", "Chest/Opened", "Fx/Glow" and
// "Fx/Sparkle" as UI sprites (once).
void RegisterChestSprites();

}  // namespace swish::art
