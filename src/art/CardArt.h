// Pictures for the menus made in code: a card picture for each way to play (the journey, versus,
// the championship, the arcade, training, the lucky spin and each challenge), the item icons that
// stand for coins, chests, gifts and energy, a badge of its own for each kind of achievement, and
// the journey map's page with its winding path. Courts and balls come from the court and ball art,
// so a card shows the same court the match is played on. All are cached like the other paintings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace swish::art {

enum class CardKind {
    Journey,
    Versus,
    Championship,
    Arcade,
    Training,
    LuckySpin,
    ChallengeLadder,
    TimeAttack,
    NotMiss,
    FreeThrow,
    ThreePoint,
};
inline constexpr int k_CardKindCount = 11;

// The card's picture, `width` × `height` (8 : 5 suits every card), opaque with rounded corners;
// with `fadeLeft` its left third fades out, so it sits on the right of a card of its own colour.
std::shared_ptr<Image> CardPicture(CardKind kind, int width = 320, int height = 200, bool fadeLeft = false);
// Its sprite's name: "Card/Journey", "Card/Versus", "Card/Championship", "Card/Arcade",
// "Card/Training", "Card/LuckySpin", "Card/CHALLENGE", "Card/TIME_ATTACK", "Card/NOT_MISS",
// "Card/FREE_THROW", "Card/THREE_POINT" (the challenges by their mode names).
std::string CardSpriteName(CardKind kind);
// The fading form for the main page's wide cards: "Card/Journey/Wide" and so on, 300 × 130.
std::string WideCardSpriteName(CardKind kind);

enum class ItemIconKind { Coin, Chest, Gift, Energy };
// A painted icon, transparent around it: a gold coin with its rim and star, the closed chest, a
// wrapped gift with its bow, a lightning bolt. Sprites "Item/Coin", "Item/Chest", "Item/Gift",
// "Item/Energy".
std::shared_ptr<Image> ItemIconPicture(ItemIconKind kind, int size = 96);
std::string ItemIconSpriteName(ItemIconKind kind);

// The badge of achievement type `type` (0 … 9, in the order of AchievementType; any other number
// gets a plain medal): each its own shape, colour and emblem. Sprites "Badge/0" … "Badge/9".
std::shared_ptr<Image> AchievementBadgePicture(int type, int size = 128);
inline constexpr int k_BadgeCount = 10;

// A page of the journey map: the court theme of `scene` ("S1" … "S5") seen from above (its floor,
// its lines, a border of its surroundings) and a path winding through `nodes` (design pixels
// from the page's bottom centre, in order), for a page `width` × `height` design pixels painted
// at `scale` of that.
std::shared_ptr<Image> JourneyPagePicture(const std::string& scene, const std::vector<glm::vec2>& nodes, int width,
                                          int height, float scale = 0.5f);

// Registers the cards, item icons and badges as UI sprites (once; later calls do nothing).
void RegisterCardSprites();

}  // namespace swish::art
