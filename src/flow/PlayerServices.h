// The long-lived services of the player's world on one scene object kept across scene loads: the
// player record, the item registry, energy, courts, game counters, the journey keeper, the player
// manager and the classic versus data. The global scene makes it once; tests make it per run.
#pragma once

#include <string>

namespace swish {

class GameObject;

class PlayerServices {
public:
    // Creates "GlobalData" in the running engine with every service, loading the catalogues first
    // when they are not loaded yet (a broken file throws ConfigError). With `startingMoney`, a
    // fresh install (nothing stored yet) receives the configured starting coins, as the game does.
    static GameObject* Create(bool startingMoney = false);
    // A product as the purchase confirmation names it: its goods and price ("60 Cash — $ 0.99").
    static std::string DescribeProduct(const std::string& productId);
};

}  // namespace swish
