/*
 * Builds a JSON snapshot of the interface from the live objects: the screen's name, the open
 * dialogs, the controls and the canvas size. Register hands the builder over as a function, so the
 * values are gathered when the report calls it and not at registration.
 */
#include "flow/UiReport.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"
#include "ui/PopDialogManager.h"

namespace swish {

namespace {

nlohmann::ordered_json Section() {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    std::string screen;
    // A top screen without a name of its own goes by its object's name. With no screen at all the
    // active scene's name stands in, and without an engine the text stays empty.
    if (UiScreen* top = UiSystem::TopScreen())
        screen = top->screenName.empty() ? top->gameObject()->name : top->screenName;
    else if (Engine* e = Engine::current())
        screen = e->activeScene();
    ui["screen"] = screen;

    // Top-most first, like the controls.
    nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
    if (PopDialogManager* d = PopDialogManager::share) {
        const auto& children = d->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* g = (*it)->gameObject();
            // An object marked as destroyed can still be among the children, so it is left out
            // along with the hidden ones.
            if (g->activeSelf() && !g->destroyed()) dialogs.push_back(g->name);
        }
    }
    ui["dialogs"] = dialogs;

    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    for (const UiControlInfo& c : UiSystem::Controls()) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["name"] = c.gameObject->name;
        j["text"] = c.text;
        j["x"] = c.rect.min.x;
        j["y"] = c.rect.min.y;
        j["w"] = c.rect.size.x;
        j["h"] = c.rect.size.y;
        j["interactable"] = c.interactable;
        controls.push_back(std::move(j));
    }
    ui["controls"] = controls;
    // The canvas the rects are measured on: 640 x 960, or that layout grown to a window's shape.
    const glm::vec2 canvas = UiDesign::canvas();
    ui["canvas"] = {{"w", canvas.x}, {"h", canvas.y}};
    return ui;
}

}  // namespace

void UiReport::Register() { StateReport::AddSection("ui", Section); }

}  // namespace swish
