#include "platform/render/UiDrawList.h"

namespace swish {

UiDrawList& FrameUiDrawList() {
    static UiDrawList list;
    return list;
}

}  // namespace swish
