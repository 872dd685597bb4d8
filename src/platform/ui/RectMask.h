// Clips everything below it to its box (scroll views, masks); boxes nest by intersection.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class RectMask : public Behaviour {};

}  // namespace swish
