// A fresh player on the real preference store in a temporary file, with a frozen clock, the item
// registry, three balls and the player record; reward services are added per test.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "balls/Ball.h"
#include "platform/assets/Config.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "player/GameItemAssistant.h"
#include "player/UserData.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish::test {

class RewardsTest : public ::testing::Test {
protected:
    // 2026-12-21 is a Monday.
    static std::time_t Monday(int hour = 10) { return Clock::MakeLocal(2026, 12, 21, hour); }

    void SetUp() override {
        Clock::Freeze(Monday());
        OpenStore();
        std::vector<GameItem> moneys = {GameItem(GameItemType::MONEY, 0), GameItem(GameItemType::MONEY, 1),
                                        GameItem(GameItemType::MONEY, 2)};
        std::vector<PropBase> props;
        for (int i = 0; i < 7; ++i) {
            PropBase p;
            p.type = static_cast<PropType>(i);
            p.itemID = i;
            props.push_back(p);
        }
        GameItemAssistant::SetConfiguredItems(std::move(moneys), std::move(props));
        Ball::Clear();
        AddBall(1, "ball_1", GameMoney(MoneyType::Coin, 0));
        AddBall(2, "ball_2", GameMoney(MoneyType::Coin, 3000));
        AddBall(3, "ball_3", GameMoney(MoneyType::Cash, 25));
        StartGame();
    }

    void TearDown() override {
        global = nullptr;
        engine.reset();
        store.reset();
        PlayerPrefs::Use(nullptr);
        Ball::Clear();
        Clock::Set(nullptr);
    }

    static void AddBall(int id, const std::string& name, GameMoney price) {
        BallProfile b;
        b.itemID = id;
        b.itemName = name;
        b.price = price;
        Ball::Register(id, b);
    }

    void OpenStore() {
        store = std::make_unique<PrefStore>(dir / "prefs.db");
        PlayerPrefs::Use(store.get());
    }

    // A new run of the game: the engine and every service made anew on the same store file.
    void StartGame() {
        global = nullptr;
        engine.reset();
        engine = std::make_unique<TestEngine>();
        global = GameObject::Create("Global");
        global->AddComponent<GameItemAssistant>();
        global->AddComponent<UserData>();
    }
    // Closing and reopening the game, the store file included.
    void RestartGame() {
        global = nullptr;
        engine.reset();
        PlayerPrefs::Use(nullptr);
        store.reset();
        OpenStore();
        StartGame();
    }

    template <typename T, typename... Args>
    T* Add(Args&&... args) {
        return global->AddComponent<T>(std::forward<Args>(args)...);
    }

    static ConfigFile Text(const std::string& name, const std::string& json) { return ConfigFile::FromText(name, json); }

    UserData& user() { return *UserData::share; }

    TempDir dir;
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<TestEngine> engine;
    GameObject* global = nullptr;
};

}  // namespace swish::test
