#include "flow/UiReport.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"
#include "bridge/DesktopHostScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/PopDialogManager.h"
#include "ui/SafeArea.h"

namespace swish {

namespace {

nlohmann::ordered_json Section() {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    std::string screen;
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
            if (g->activeSelf() && !g->destroyed()) dialogs.push_back(g->name);
        }
    }
    ui["dialogs"] = dialogs;

    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    for (const UiControlInfo& c : UiSystem::Controls()) {
        // The banner's own button is the strip itself, not something put under it.
        if (DesktopHostScreen::IsBannerControl(c.gameObject)) continue;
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
    // The control the keyboard or gamepad has, while its ring shows.
    const std::optional<UiControlInfo> focused = FocusNavigator::Focused();
    ui["focus"] = focused ? nlohmann::ordered_json(focused->gameObject->name) : nlohmann::ordered_json(nullptr);
    // The canvas the rects are measured on: 640 x 960, or that layout grown to a window's shape.
    const glm::vec2 canvas = UiDesign::canvas();
    ui["canvas"] = {{"w", canvas.x}, {"h", canvas.y}};
    // The banner's strip: nothing to read or press may lie under it.
    const UiRect strip = SafeArea::Strip();
    ui["reserved"] = nlohmann::ordered_json::array(
        {{{"name", SafeArea::StripAtTop() ? "banner-top" : "banner-bottom"}, {"x", strip.min.x}, {"y", strip.min.y},
          {"w", strip.size.x}, {"h", strip.size.y}}});
    // Every visible text but the banner's own and the desktop host's placeholders over the game.
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const UiTextInfo& t : UiSystem::Texts()) {
        if (t.icon) continue;
        const Transform* root = t.text->transform();
        while (root->parent()) root = root->parent();
        if (auto* c = root->gameObject()->GetComponent<Canvas>(); c && c->sortingOrder == DesktopHostScreen::kSortingOrder) continue;
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["text"] = t.shown;
        j["x"] = t.rect.min.x;
        j["y"] = t.rect.min.y;
        j["w"] = t.rect.size.x;
        j["h"] = t.rect.size.y;
        j["fits"] = t.fits;
        texts.push_back(std::move(j));
    }
    ui["texts"] = texts;
    return ui;
}

}  // namespace

void UiReport::Register() { StateReport::AddSection("ui", Section); }

}  // namespace swish
