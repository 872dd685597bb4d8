// What the UI hands the renderer each frame: batches of 2D triangles in design pixels of the
// 640 x 960 layout (origin bottom-left), each with one texture and a clip rectangle. The UI
// toolkit builds the triangles (rounded panels, images, glyphs); the renderer only draws them,
// scaled and letterboxed to the window.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Image.h"

namespace swish {

struct UiVertex {
    glm::vec2 position;  // design pixels, origin bottom-left
    glm::vec2 uv;        // texture coordinates, (0,0) top-left of the image
    glm::vec4 color;     // multiplied with the texture; straight (not premultiplied) alpha
};

struct UiBatch {
    std::shared_ptr<const Image> texture;  // nullptr: plain colour
    glm::vec4 clip{0.0f, 0.0f, 640.0f, 960.0f};  // x, y, width, height in design pixels
    std::vector<UiVertex> vertices;        // triangle list
};

struct UiDrawList {
    std::vector<UiBatch> batches;  // drawn in order, over the 3D scene
    void Clear() { batches.clear(); }
};

// The frame's list: the UI fills it before the Render hooks run, the renderer draws and clears it.
UiDrawList& FrameUiDrawList();

// Whether anything reads the frame's list. Building it is most of the UI's cost in a frame, so a
// run with nothing to draw it on (headless) turns it off; it is on by default, for the tools and
// tests that read the list without a renderer. Layout and pointer rays do not depend on it.
void SetUiDrawListWanted(bool wanted);
bool UiDrawListWanted();

}  // namespace swish
