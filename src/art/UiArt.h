// Pictures for the UI made in code: icons from the Font Awesome glyphs, rounded panels, the
// balls as the store shows them and a card for each court. RegisterArtSprites puts them in the
// UI's sprite table under the names the screens look up ("Sprite/Ball_3", "Court_S2", "Icon/Coin").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish::art {

// The glyph `codepoint` of the icon font, white (tint it in the UI) or `colour`, centred in a
// square of `size` pixels. An empty picture when the font cannot be read.
std::shared_ptr<Image> IconPicture(std::uint32_t codepoint, int size, glm::vec4 colour = glm::vec4(1.0f));
// A rounded rectangle with an optional outline and a soft shadow under it (`shadow` pixels).
std::shared_ptr<Image> RoundedPanelPicture(int width, int height, float radius, glm::vec4 fill,
                                           glm::vec4 outline = glm::vec4(0.0f), float outlineWidth = 0.0f,
                                           float shadow = 0.0f);
// A card of court `scene` ("S1" … "S5"): its sky, its floor and a hoop.
std::shared_ptr<Image> CourtPicture(const std::string& scene, int width = 256, int height = 160);

// Registers the pictures above as UI sprites (once; later calls do nothing).
void RegisterArtSprites();

}  // namespace swish::art
