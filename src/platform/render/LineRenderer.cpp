/*
 * Counts a renderer's segments: strips of 4, 1 and 0 points give 3. The size check matters because
 * an empty strip's size() - 1 would wrap.
 */
#include "platform/render/LineRenderer.h"

namespace swish {

std::size_t LineRenderer::segmentCount() const {
    std::size_t n = 0;
    for (const auto& s : strips)
        if (s.size() > 1) n += s.size() - 1;
    return n;
}

}  // namespace swish
