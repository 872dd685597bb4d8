// The chips of a versus payment: an amount split over a number of chips, each leaving one label
// and reaching another, and the flight of one chip along a curve on a screen.
#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace swish {

class RectTransform;
class Transform;

struct ChipCount {
    // What one chip carries: the amount over one chip fewer than are thrown, so the last chip
    // empties the source and fills the target exactly (both clamped).
    static int Step(int total, int chips) { return chips > 1 ? total / (chips - 1) : total; }
    static int Leave(int shown, int total, int chips) { return shown - Step(total, chips) < 0 ? 0 : shown - Step(total, chips); }
    static int Arrive(int shown, int total, int chips) {
        return shown + Step(total, chips) > total ? total : shown + Step(total, chips);
    }
};

// A chip (a coin picture) under `parent`, from the centre of `from` to the centre of `to`, in one
// second along a curve through a point halfway across at the start's height + `bend`, shrinking to
// half size; turned about the vertical by a random angle. `arrived` runs as it lands.
void FlyChip(RectTransform* parent, RectTransform* from, RectTransform* to, float bend, std::function<void()> arrived);

}  // namespace swish
