/*
 * Keeps the one UI draw list of the process and the flag for building it.
 */
#include "platform/render/UiDrawList.h"

namespace swish {

namespace {
bool g_wanted = true;
}  // namespace

UiDrawList& FrameUiDrawList() {
    static UiDrawList list;
    return list;
}

void SetUiDrawListWanted(bool wanted) {
    g_wanted = wanted;
    // Batches left in the list would keep their textures alive.
    if (!wanted) FrameUiDrawList().Clear();
}

bool UiDrawListWanted() { return g_wanted; }

}  // namespace swish
