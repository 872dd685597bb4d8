// A canvas: the root of a UI tree covering the 640 x 960 design layout, drawn over the 3D scene in
// order of `sortingOrder` (then creation). A canvas nested in another with `overrideSorting`
// draws its subtree at its own order instead of its parent's, lifting it above (or below) the
// rest; it is then hit by rays only with its own GraphicRaycaster.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class Transform;

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool isRootCanvas() const;
    // Whether this canvas starts its own drawing slot (a root, or nested with overrideSorting).
    bool startsSlot() const { return isRootCanvas() || overrideSorting; }

    // A root canvas object with a rect transform and a ray caster.
    static Canvas* Create(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);

    void Awake() override;
};

// Makes the graphics of its canvas (not of nested override canvases) hittable by pointer rays.
class GraphicRaycaster : public Behaviour {
public:
    bool blockingAll = true;
};

}  // namespace swish
