// The player's world with the economy's screens reachable as a player reaches them: the real
// services on a temporary store, the desktop host with its simulated purchase and video screens,
// the dialog manager, and a scripted pointer that taps controls by name.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bridge/DesktopHostScreen.h"
#include "bridge/GameSDKManager.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/Native.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "flow/EconomyPages.h"
#include "rewards/RewardCatalogues.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"
#include "ui/PopDialogManager.h"

namespace swish::test {

class EconomyWorld : public PlayerWorld {
public:
    // Videos of the simulated provider last `videoSeconds`.
    explicit EconomyWorld(std::time_t start = 0, float videoSeconds = 1.0f) : PlayerWorld(start) {
        auto owned = std::make_unique<DesktopHost>(dir() / "analytics.jsonl", videoSeconds, 1.0f);
        host = owned.get();
        Native::SetHost(std::move(owned));
        sdk = GameSDKManager::Create();
        DesktopHostScreen::Create();
        pop = PopDialogManager::Ensure();
        // The reward tables name items of the catalogues this run has just loaded.
        RewardCatalogues::Load();
        AddRewardServices(*global());
        EconomyPages::RegisterTemplates();
        Step(2);
    }
    ~EconomyWorld() { Native::SetHost(nullptr); }

    // The first active object of that name anywhere in the scene, or nullptr.
    static GameObject* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    // The first active object named `name` under `root`.
    static GameObject* FindUnder(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (Transform* c : root->transform()->children()) {
            GameObject* go = c->gameObject();
            if (!go->activeInHierarchy()) continue;
            if (go->name == name) return go;
            if (GameObject* inner = FindUnder(go, name)) return inner;
        }
        return nullptr;
    }
    static glm::vec2 Centre(GameObject* go) { return go->GetComponent<RectTransform>()->ScreenRect().center(); }

    // Taps the middle of `go` through the pointer and lets a few frames run.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        pointer.Tap(Centre(go));
        engine().RunFor(0.1);
    }
    void TapAt(glm::vec2 p) {
        pointer.Tap(p);
        engine().RunFor(0.1);
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        pointer.Drag(from, to);
        engine().RunFor(0.4);
    }
    void Back() {
        pointer.Queue("0 back\n");
        engine().RunFor(0.1);
    }
    static bool Interactable(GameObject* go) {
        auto* s = go ? go->GetComponent<Selectable>() : nullptr;
        return s && s->IsInteractable();
    }
    // The dialogs showing, top-most last.
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> names;
        for (Transform* c : pop->transform()->children())
            if (c->gameObject()->activeSelf() && !c->gameObject()->destroyed()) names.push_back(c->gameObject()->name);
        return names;
    }

    DesktopHost* host = nullptr;
    GameSDKManager* sdk = nullptr;
    PopDialogManager* pop = nullptr;
    ScriptedPointer pointer{engine().engine};
};

}  // namespace swish::test
