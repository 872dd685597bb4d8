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
#include "platform/runtime/Resources.h"
#include "rewards/TreasureBoxAssistant.h"
#include "ui/DisplayItemDialog.h"
#include "ui/PopDialogManager.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish::test {

// Stand-ins for the item display and the box panel, which the menus build: they record what the
// dialogs were given to show.
struct TestItemDisplay : Behaviour, ItemDisplay<GameItemData> {
    GameItemData shown;
    void InitWithInfo(const GameItemData& item) override { shown = item; }
};
struct TestBoxPanel : Behaviour, BoxPanelReceiver<TreasureBoxProfile, std::vector<GameItemData>> {
    static inline int opened = 0;
    static inline TreasureBoxProfile lastLook;
    static inline std::vector<GameItemData> lastRewards;
    void InitPanel(const TreasureBoxProfile& p, const std::vector<GameItemData>& rewards) override {
        ++opened;
        lastLook = p;
        lastRewards = rewards;
    }
};

inline void RegisterTestTemplates() {
    Resources::Register(DisplayItemDialog::k_DefaultItemTemplate, [](Transform* parent) {
        GameObject* go = GameObject::Create("Item Display", parent);
        go->AddComponent<TestItemDisplay>();
        return go;
    });
    Resources::Register("Dialog/Panel_TreasureBox", [](Transform* parent) {
        GameObject* go = GameObject::Create("Panel_TreasureBox", parent);
        go->AddComponent<TestBoxPanel>();
        return go;
    });
}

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
        dialogs = nullptr;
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
        dialogs = nullptr;
        engine.reset();
        engine = std::make_unique<TestEngine>();
        global = GameObject::Create("Global");
        global->AddComponent<GameItemAssistant>();
        global->AddComponent<UserData>();
        RegisterTestTemplates();
        dialogs = GameObject::Create("Dialogs")->AddComponent<PopDialogManager>();
    }

    // Every item shown in item-received dialogs opened in this run, in order.
    std::vector<GameItemData> ShownItems() const {
        std::vector<GameItemData> out;
        for (Transform* d : dialogs->transform()->children())
            if (auto* dialog = d->gameObject()->GetComponentInChildren<DisplayItemDialog>(true); dialog && dialog->itemsParent)
                for (Transform* item : dialog->itemsParent->children())
                    if (auto* display = item->gameObject()->GetComponent<TestItemDisplay>()) out.push_back(display->shown);
        return out;
    }
    // Closing and reopening the game, the store file included.
    void RestartGame() {
        global = nullptr;
        dialogs = nullptr;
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
    PopDialogManager* dialogs = nullptr;
};

}  // namespace swish::test
