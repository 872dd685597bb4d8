// The UI's per-frame work for the running engine: laying out every canvas, building the frame's
// draw list for the renderer, and answering pointer rays. Started by the first canvas or graphic
// of an engine; runs headless (no window needed).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace swish {

class Canvas;
class Graphic;
class GameObject;
class Selectable;
class UiScreen;

struct UiRaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec2 local{0.0f};  // hit point in the graphic's frame
    int sortingOrder = 0;
};

// One visible graphic of the frame, in drawing order.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    glm::mat3 toScreen{1.0f};
    UiRect rect;
    UiRect clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool raycastable = false;  // its canvas has a ray caster
    int sortingOrder = 0;
};

// A control a tap can reach now: shown, not clipped away, and the top-most control under the centre
// of its rect, so a press there goes to it.
struct UiControlInfo {
    Selectable* control = nullptr;
    GameObject* gameObject = nullptr;
    UiRect rect;              // on the screen, design pixels, origin bottom-left
    bool interactable = false;
    std::string text;         // the first non-empty word label inside it (icons skipped)
};

// A text a player can see now.
struct UiTextInfo {
    class Text* text = nullptr;
    UiRect rect;          // its box on the screen as far as it is visible, design pixels
    std::string shown;    // the characters shown (markup read away)
    bool fits = false;    // the laid-out text fits its box
    bool icon = false;    // an icon glyph rather than words
};

// A marked control that a press at its centre would not reach, and the graphic that took the ray.
struct UiCoveredControl {
    Selectable* control = nullptr;
    glm::vec2 at{0.0f};
    Graphic* cover = nullptr;
};

// Where a control stands on the screen, as Controls() finds it, and the sorting order it draws at.
struct UiControlPlace {
    UiRect rect;
    int sortingOrder = 0;
};

class UiSystem {
public:
    // Registers the UI's frame hooks with the running engine (once per engine).
    static void Ensure();

    // Every visible graphic, bottom to top.
    static std::vector<UiDrawItem> Layout();
    // Every graphic under `screen` (design pixels) that catches rays, top-most first.
    static std::vector<UiRaycastResult> RaycastAll(glm::vec2 screen);
    // Every control a tap can reach now, top-most first.
    static std::vector<UiControlInfo> Controls();
    // The same, keeping only the controls `wanted` accepts, and spared the work for the others.
    static std::vector<UiControlInfo> Controls(const std::function<bool(const Selectable&)>& wanted);
    // Every text drawn now with something to show, bottom to top.
    static std::vector<UiTextInfo> Texts();

    // The same, also listing the wanted controls that show but whose centre another graphic takes.
    static std::vector<UiControlInfo> Controls(const std::function<bool(const Selectable&)>& wanted,
                                               std::vector<UiCoveredControl>* covered);
    // A control's box as Controls() works it out, found along its own parents and children only,
    // without laying out the rest; nothing when none of it shows.
    static std::optional<UiControlPlace> ControlPlace(Selectable& control);
    // Whether `graphic` is drawn and catches a ray at `screen`, found along its parents only (and
    // the sorting order it draws at).
    static bool TakesRay(Graphic& graphic, glm::vec2 screen, int* sortingOrder = nullptr);
    // The object a press on `hit` goes to: the nearest pointer handler at or above it.
    static GameObject* PressTaker(GameObject* hit);
    // The top-most visible screen (the one whose own pictures start drawing last), or nullptr.
    static UiScreen* TopScreen();
    // Whether `screen` is over any UI element that catches rays.
    static bool IsPointerOverUi(glm::vec2 screen);
    // Whether the primary pointer is over a UI element now.
    static bool IsPointerOverUi();
    // Fills FrameUiDrawList() from every canvas; the Render hook calls it each frame while the list
    // is wanted (UiDrawListWanted()).
    static void BuildDrawList();

    // Where a world point appears on the screen, in design pixels; set by the camera code.
    static inline std::function<glm::vec2(glm::vec3)> worldToScreen;
};

}  // namespace swish
